// Starts the calculator, and says so in a line of text when it cannot:
// without WebAssembly, when the module cannot be fetched, compiled (a
// policy that forbids it counts) or started, and while a slow first load
// is still on its way. The page's state ends as data-state "ready" or
// "failed"; data-reason on the message tells which failure it was.
"use strict";
(() => {
  const root = document.documentElement;
  const status = document.getElementById("status");
  const messages = {
    loading: "Loading Korvane…",
    slow: "Korvane is still loading. A slow connection can take a while.",
    unsupported: "Korvane could not start in this browser.",
    unreachable: "Korvane could not be loaded. Check the connection and reload the page.",
    crashed: "Korvane stopped while starting. Reload the page to try again.",
  };
  const say = (reason) => {
    status.textContent = messages[reason];
    status.dataset.reason = reason;
    status.hidden = false;
  };
  const timers = [setTimeout(() => say("loading"), 500), setTimeout(() => say("slow"), 6000)];
  let settled = false;
  let ended;
  const startEnded = new Promise((done) => (ended = done));
  const settle = (reason) => {
    if (settled) return;
    settled = true;
    ended();
    timers.forEach(clearTimeout);
    root.dataset.state = reason ? "failed" : "ready";
    if (reason) say(reason);
    else status.hidden = true;
  };
  const failure = (reason) => Object.assign(new Error(reason), { reason });

  let app = null;
  // Updates wait while something is keyed; a page that did not start has
  // nothing to lose.
  if (typeof watchForUpdates === "function") watchForUpdates(() => !app || app.entry_is_empty(), startEnded);

  // The page's first look into its storage waits for the browser to hand
  // the storage over; looking now, while the module is on its way, takes
  // that wait off the start. A refusal is the module's to meet.
  try {
    localStorage.getItem("korvane_dat.txt");
  } catch {}

  if (typeof WebAssembly !== "object") return settle("unsupported");

  // The module is the one the page preloads. It is fetched and compiled
  // here, at once, while the module's script (the next one in the page) is
  // still on its way, so that the compiling, on the browser's other threads,
  // is done or nearly so by the time that script has run; fetching and
  // compiling it here also tells a network failure from a browser that
  // cannot run it.
  const moduleUrl = document.querySelector('link[rel="preload"][as="fetch"]').href;
  const compiled = fetch(moduleUrl, { credentials: "same-origin" })
    .catch(() => {
      throw failure("unreachable");
    })
    .then((response) => {
      if (!response.ok) throw failure("unreachable");
      return WebAssembly.compileStreaming(response).catch(() => {
        throw failure("unsupported");
      });
    });
  compiled.catch((error) => settle(error.reason));
  const instantiateWasm = (imports, receive) => {
    compiled
      .then((module) =>
        WebAssembly.instantiate(module, imports).then(
          (instance) => receive(instance, module),
          () => {
            throw failure("unsupported");
          }))
      .catch((error) => settle(error.reason ?? "crashed"));
    return {};
  };

  const start = () => {
    if (settled) return;
    if (typeof createKorvane !== "function") return settle("unreachable");
    createKorvane({ instantiateWasm, onAbort: () => settle("crashed") }).then(
      (module) => {
        // The page runs main, which builds the screen, itself: the module's own
        // run of it ends, even without a fault, in a thrown exit status.
        try {
          module._main(0, 0);
        } catch {
          return settle("crashed");
        }
        app = module;
        settle(null);
      },
      () => settle("crashed"));
  };
  // The module's script has run when its load event fires, just after it,
  // and failed to come at its error event; both are seen on the way down to
  // it. This script's own load event comes first.
  const own = document.currentScript;
  const scriptCame = (event) => {
    const script = event.target;
    if (script === own || !(script instanceof HTMLScriptElement)) return;
    document.removeEventListener("load", scriptCame, true);
    document.removeEventListener("error", scriptCame, true);
    if (event.type === "error") settle("unreachable");
    else start();
  };
  document.addEventListener("load", scriptCame, true);
  document.addEventListener("error", scriptCame, true);
})();
