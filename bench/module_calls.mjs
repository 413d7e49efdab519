// Installed before the page's scripts: every function the module imports
// and exports is wrapped in a counter, and the counts wait in
// window.__moduleCalls.
export function countModuleCalls() {
  const calls = (window.__moduleCalls = { imports: {}, exports: {} });
  const wrap = (table, name, fn) =>
    function (...args) {
      table[name] = (table[name] ?? 0) + 1;
      return fn.apply(this, args);
    };
  const counting = (imports) => {
    const counted = {};
    for (const [space, members] of Object.entries(imports)) {
      counted[space] = {};
      for (const [name, member] of Object.entries(members)) {
        counted[space][name] = typeof member === "function" ? wrap(calls.imports, member.name || name, member) : member;
      }
    }
    return counted;
  };
  const counted = (instance) => {
    const exports = {};
    for (const [name, member] of Object.entries(instance.exports)) {
      exports[name] = typeof member === "function" ? wrap(calls.exports, name, member) : member;
    }
    return { exports };
  };
  const instantiateStreaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async (source, imports) => {
    const result = await instantiateStreaming(source, counting(imports));
    return { module: result.module, instance: counted(result.instance) };
  };
  // The page's boot compiles the module first and instantiates the
  // compiled module, which gives the instance alone.
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (source, imports) => {
    const result = await instantiate(source, counting(imports));
    return result instanceof WebAssembly.Instance
      ? counted(result)
      : { module: result.module, instance: counted(result.instance) };
  };
}


// Prints the counts of both sides, the most frequent first (at most `top` of
// each): per `each` (visits or taps), named by `unit`, with `digits` decimals.
export function printModuleCalls(calls, { each, unit, top, digits }) {
  for (const [side, title] of [
    ["imports", "the module calling the page"],
    ["exports", "the page calling the module"],
  ]) {
    const rows = Object.entries(calls[side]).sort((a, b) => b[1] - a[1]);
    const total = rows.reduce((sum, [, n]) => sum + n, 0);
    console.log(`  ${title}: ${(total / each).toFixed(digits)} calls per ${unit}`);
    for (const [fn, n] of rows.slice(0, top)) console.log(`${(n / each).toFixed(digits + 1).padStart(9)}  ${fn}`);
  }
}
