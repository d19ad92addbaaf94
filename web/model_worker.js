// A worker that runs the model, for the plots' sweeps. The page cannot load a worker from a
// file when it is opened from the file system, so the worker is built from the
// module's factory and the source of the worker's function.
'use strict';

// Starts a worker running body, a function that finds createTartiniModule and createOnCompiled
// defined and takes its first message as the compiled WebAssembly module, which the page
// compiled once for the window and every worker; waits for the page to have loaded the
// workers' scripts (TartiniModelScript).
async function startModelWorker(body) {
  await TartiniModelScript.loaded;
  const compiled = await TartiniWasm.compile('tartini.wasm');
  // The factory is the module's inner function: the wrapper it comes from also gives it the
  // script's address, which a worker made from a Blob has not.
  const source = URL.createObjectURL(new Blob([
    'const _scriptDir = undefined;\n' +
    'const createTartiniModule = ' + createTartiniModule.toString() + ';\n' +
    createOnCompiled.toString() + '\n' +
    '(' + body.toString() + ')();\n',
  ], { type: 'text/javascript' }));
  const worker = new Worker(source);
  worker.postMessage(compiled);
  return worker;
}
