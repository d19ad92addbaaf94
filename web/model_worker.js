// A worker that runs the model's module, for the plots' sweeps. The page cannot load a worker
// from a file when it is opened from the file system, so the worker is built from the model
// module's factory and the source of the worker's function.
'use strict';

// Starts a worker running body, a function that finds createTartiniModelModule and
// createOnCompiled defined and takes its first message as the model's compiled WebAssembly
// module, which the page compiles once for every worker; waits for the page to have loaded the
// model's script (TartiniModelScript).
async function startModelWorker(body) {
  await TartiniModelScript.loaded;
  const compiled = await TartiniWasm.compile('tartini_model.wasm');
  // The factory is the module's inner function: the wrapper it comes from also gives it the
  // script's address, which a worker made from a Blob has not.
  const source = URL.createObjectURL(new Blob([
    'const _scriptDir = undefined;\n' +
    'const createTartiniModelModule = ' + createTartiniModelModule.toString() + ';\n' +
    createOnCompiled.toString() + '\n' +
    '(' + body.toString() + ')();\n',
  ], { type: 'text/javascript' }));
  const worker = new Worker(source);
  worker.postMessage(compiled);
  return worker;
}
