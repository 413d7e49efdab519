// What the browser benchmarks trace, and the rendering phases they sum: the
// trace event of each phase of a frame's lifecycle, with the name a table
// prints for it.
export const TRACE_CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline"];

export const RENDER_PHASES = [
  ["UpdateLayoutTree", "style"],
  ["Layout", "layout"],
  ["PrePaint", "pre-paint"],
  ["Paint", "paint"],
  ["Layerize", "layerize"],
  ["Commit", "commit"],
];
