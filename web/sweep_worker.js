// The sweeps behind the plots, in a worker of their own so that the animation never waits for
// them. The page cannot load a worker from a file when it is opened from the file system, so it
// builds the worker from this function's source and the module's factory (SweepRunner).
'use strict';

// The worker's whole code: each message asks for one sweep, answered in order with its id.
function tartiniSweepWorker() {
  // eslint-disable-next-line no-undef -- put in front of this function's source by SweepRunner
  const moduleReady = createTartiniModule();
  self.onmessage = async (event) => {
    const { id, kind, settings } = event.data;
    const module = await moduleReady;
    const started = performance.now();
    const sweep = kind === 'ratio'
      ? module.ratioSweep(settings.f2, 1.05, 1.5, 0.01, settings.damping, settings.roughness,
        settings.seed)
      : module.f2Sweep(settings.ratio, 500, 8000, settings.perOctave, settings.damping,
        settings.roughness, settings.seed);
    self.postMessage({ id, kind, settings, ...sweep, milliseconds: performance.now() - started });
  };
}

// Runs sweeps in the worker; a new request while one is computing ends that worker and starts
// afresh, so that a moved control never waits for a sweep of a setting it has left.
class SweepRunner {
  constructor(onResult) {
    this.onResult = onResult;
    // The factory is the module's inner function: the wrapper it comes from also gives it the
    // script's address, which a worker made from a Blob has not.
    this.source = URL.createObjectURL(new Blob([
      'const _scriptDir = undefined;\n' +
      'const createTartiniModule = ' + createTartiniModule.toString() + ';\n' +
      '(' + tartiniSweepWorker.toString() + ')();\n',
    ], { type: 'text/javascript' }));
    this.worker = null;
    this.pending = new Set();
    this.nextId = 1;
  }

  busy() {
    return this.pending.size > 0;
  }

  // Computes the sweeps, each {kind, settings}, replacing any still computing.
  run(requests) {
    if (this.busy() || this.worker === null) this.restart();
    for (const request of requests) {
      const id = this.nextId++;
      this.pending.add(id);
      this.worker.postMessage({ id, ...request });
    }
  }

  restart() {
    if (this.worker !== null) this.worker.terminate();
    this.pending.clear();
    this.worker = new Worker(this.source);
    this.worker.onmessage = (event) => {
      if (!this.pending.delete(event.data.id)) return;
      this.onResult(event.data);
    };
  }
}
