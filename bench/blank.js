// The least a page can do for a tap: show that it was taken. A file of its
// own, as the app's scripts are, so that it runs under the same policy.
"use strict";
const shown = document.getElementById("shown");
document.getElementById("key").addEventListener("pointerup", () => {
  shown.textContent = (shown.textContent === "0" ? "" : shown.textContent.slice(-15)) + "5";
});
