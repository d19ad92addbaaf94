// The page's WebAssembly module, compiled once. Served, the page fetches the .wasm file, which
// the browser compiles while it arrives and which is smaller on the wire than the same bytes in
// a script; opened from the file system, where nothing can be fetched, it takes it from a script
// holding it as base64 text (tartini.wasm.js, made by embed_wasm.py). Only one of the two forms
// is loaded. The compiled module also goes to the workers of the model, which then compile
// nothing.
'use strict';

// Makes an emscripten module (its factory, createTartiniModule) on an already compiled
// WebAssembly module; rejects when it cannot be instantiated. A function of its own so that the
// model's workers, which are built from source, can carry it.
function createOnCompiled(factory, compiled) {
  return new Promise((resolve, reject) => {
    factory({
      instantiateWasm(imports, receiveInstance) {
        WebAssembly.instantiate(compiled, imports).then(
          (instance) => receiveInstance(instance, compiled), reject);
        return {};  // the exports come later, through receiveInstance
      },
    }).then(resolve, reject);
  });
}

const TartiniWasm = (function () {
  const fromFileSystem = location.protocol === 'file:';
  const compiled = new Map();  // by file name: the promise of its WebAssembly.Module

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.head.append(script);
    });
  }

  // The browser's own decoder where it has one: the loop below, run once on cold code, took
  // tens of milliseconds on the way to the window.
  function decodeBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function compileEmbedded(name) {
    await loadScript(name + '.js');
    const bytes = decodeBase64(TARTINI_WASM[name]);
    delete TARTINI_WASM[name];  // the text is no longer needed
    return WebAssembly.compile(bytes);
  }

  // Streaming needs the server to say application/wasm; any other server's bytes compile too.
  async function compileFetched(name) {
    try {
      return await WebAssembly.compileStreaming(fetch(name));
    } catch {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ' could not be loaded');
      return WebAssembly.compile(await response.arrayBuffer());
    }
  }

  // The compiled module of the page's file name ('tartini.wasm').
  function compile(name) {
    if (!compiled.has(name)) {
      compiled.set(name, fromFileSystem ? compileEmbedded(name) : compileFetched(name));
    }
    return compiled.get(name);
  }

  // The emscripten module of a factory and its file name.
  async function create(factory, name) {
    return createOnCompiled(factory, await compile(name));
  }

  // The window's module is the first thing the page waits for: its fetch (or its script) and
  // its compiling start here, while the page's other scripts run.
  compile('tartini.wasm');

  return { compile, create };
})();
