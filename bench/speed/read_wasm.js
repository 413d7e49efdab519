// The module's bytes read from its file: this Emscripten's node loader
// would hand a file path to node's fetch, which takes only URLs.
Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "korvane_speed.wasm"));
