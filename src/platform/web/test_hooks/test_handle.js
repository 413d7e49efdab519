// Browser-test module only: the module is the page's window.korvane, so
// the tests can reach the test hooks.
window.korvane = Module;
