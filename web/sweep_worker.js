// The sweeps behind the plots, in a worker of their own so that the animation never waits for
// them (startModelWorker builds it from this function's source).
'use strict';

// The worker's whole code: each message after the first asks for one sweep, answered in order
// with its id.
function tartiniSweepWorker() {
  // createTartiniModule and createOnCompiled are put in front of this function's source by
  // startModelWorker. The first message is the WebAssembly module, which the page compiled.
  let moduleReady = null;
  // settings: the sweep's whole request, its range, its fixed primary and the model's settings.
  self.onmessage = async (event) => {
    if (moduleReady === null) {
      moduleReady = createOnCompiled(createTartiniModule, event.data);
      return;
    }
    const { id, kind, settings } = event.data;
    const module = await moduleReady;
    const started = performance.now();
    const sweeps = { ratio: module.ratioSweep, f2: module.f2Sweep, level: module.levelSweep };
    const sweep = sweeps[kind](settings);
    self.postMessage({ id, kind, settings, ...sweep, milliseconds: performance.now() - started });
  };
}

// Runs sweeps in one worker, a batch at a time. A batch asked for while another computes waits
// for it, replacing any batch that was waiting, and the answers of the one computing are
// dropped: a sweep takes a few tens of milliseconds, less than starting a new worker would,
// and a control dragged across its range leaves no queue behind. The first batch starts the
// worker.
class SweepRunner {
  constructor(onResult) {
    this.onResult = onResult;
    this.worker = null;
    this.starting = false;
    this.computing = new Set();  // the ids of the batch in the worker
    this.current = true;  // whether its answers are still wanted
    this.waiting = null;
    this.nextId = 1;
  }

  async startWorker() {
    this.starting = true;
    this.worker = await startModelWorker(tartiniSweepWorker);
    this.worker.onmessage = (event) => this.answered(event.data);
    if (this.waiting !== null) {
      const requests = this.waiting;
      this.waiting = null;
      this.send(requests);
    }
  }

  // Computes the sweeps, each {kind, settings}, in place of any asked for before.
  run(requests) {
    if (this.worker === null) {
      this.waiting = requests;
      if (!this.starting) this.startWorker();
      return;
    }
    if (this.computing.size > 0) {
      this.current = false;
      this.waiting = requests;
      return;
    }
    this.send(requests);
  }

  send(requests) {
    this.current = true;
    for (const request of requests) {
      const id = this.nextId++;
      this.computing.add(id);
      this.worker.postMessage({ id, ...request });
    }
  }

  answered(answer) {
    this.computing.delete(answer.id);
    if (this.current) this.onResult(answer);
    if (this.computing.size === 0 && this.waiting !== null) {
      const requests = this.waiting;
      this.waiting = null;
      this.send(requests);
    }
  }
}
