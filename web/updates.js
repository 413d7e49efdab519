// The service worker keeps the app for use without a network, and brings
// each new release: the browser looks for a new service worker at every
// launch (and the page asks again whenever it is shown); a new release that
// has installed takes over at once when nothing is keyed, else when the page
// is next hidden, and a page still running the old release reloads when
// nothing is keyed. The settings and the history are written whenever the
// page is hidden or left, so a reload loses nothing.
// The worker is registered once the page has loaded and the app's start has
// ended (`startEnded` settles then, started or failed), when the page is next
// idle: its install, a score of requests and cache writes, does not compete
// with the start for the machine.
"use strict";
function watchForUpdates(isIdle, startEnded) {
  if (!("serviceWorker" in navigator)) return;
  const workers = navigator.serviceWorker;
  // A page served by an earlier release; the first release takes over on
  // its own and needs no reload.
  const updating = Boolean(workers.controller);
  let reloadWhenIdle = false;
  let waiting = null;

  const hidden = () => document.visibilityState === "hidden";
  const offer = (worker) => {
    waiting = worker;
    if (isIdle() || hidden()) worker.postMessage("take-over");
  };
  document.addEventListener("visibilitychange", () => {
    if (hidden()) waiting?.postMessage("take-over");
    else if (reloadWhenIdle && isIdle()) location.reload();
  });
  workers.addEventListener("controllerchange", () => {
    waiting = null;
    if (!updating) return;
    if (isIdle()) location.reload();
    else reloadWhenIdle = true;
  });

  const loaded = new Promise((done) =>
    document.readyState === "complete" ? done() : addEventListener("load", done, { once: true }));
  // A worker that answers the page from its cache without running (sw.js)
  // fetches the page's newest copy when asked, for the next launch.
  loaded.then(() => workers.controller?.postMessage("refresh"));
  const whenIdle = (fn) =>
    typeof requestIdleCallback === "function" ? requestIdleCallback(fn, { timeout: 2000 }) : setTimeout(fn, 200);
  Promise.all([loaded, startEnded]).then(() => whenIdle(() => {
    workers
      .register("sw.js")
      .then((registration) => {
        // A worker that has installed while a release runs waits for it.
        const watch = (worker) => {
          if (!worker) return;
          const installed = () => worker.state === "installed" && workers.controller;
          if (installed()) offer(worker);
          else worker.addEventListener("statechange", () => installed() && offer(worker));
        };
        watch(registration.waiting);
        watch(registration.installing);
        registration.addEventListener("updatefound", () => watch(registration.installing));
        document.addEventListener("visibilitychange", () => {
          if (!hidden()) registration.update().catch(() => {});
        });
      })
      .catch(() => {});
  }));
}
