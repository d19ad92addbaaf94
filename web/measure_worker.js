// The Measure section's recording, in a worker of its own so that neither the window's ticks
// nor the plots' sweeps wait for it (startModelWorker builds it from this function's source).
'use strict';

// The worker's whole code: a message {start, f2} begins a test of the ear (the model's
// emissions are computed then), a message {buffers} records that many more buffers of it; each
// is answered in order with its id.
function tartiniMeasureWorker() {
  let moduleReady = null;
  let session = null;
  self.onmessage = async (event) => {
    if (moduleReady === null) {
      moduleReady = createOnCompiled(createTartiniModule, event.data);
      return;
    }
    const module = await moduleReady;
    const { id, start, f2, buffers } = event.data;
    if (start) {
      session?.delete();
      session = new module.MeasureSession(start, f2);
      self.postMessage({ id, error: session.error(), bufferSeconds: session.bufferSeconds(),
        presentSnrDb: session.presentSnrDb() });
      return;
    }
    const step = session.record(buffers);
    if (step.done) {
      step.json = session.resultJson();
      step.csv = session.resultCsv();
    }
    self.postMessage({ id, ...step });
  };
}

// The page's side of the worker: each request a promise of its answer. The worker starts with
// the first request.
class MeasureWorker {
  constructor() {
    this.worker = null;
    this.answers = new Map();
    this.nextId = 1;
  }

  async ask(message) {
    if (this.worker === null) {
      this.worker = startModelWorker(tartiniMeasureWorker).then((worker) => {
        worker.onmessage = (event) => {
          this.answers.get(event.data.id)(event.data);
          this.answers.delete(event.data.id);
        };
        return worker;
      });
    }
    const worker = await this.worker;
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.answers.set(id, resolve);
      worker.postMessage({ id, ...message });
    });
  }

  // request: MeasureRequest (the model's settings, ratio, condition, noiseSeed, buffers); f2:
  // the list in Hz. Resolves with {error, bufferSeconds, presentSnrDb}.
  start(request, f2) {
    return this.ask({ start: request, f2 });
  }

  // Resolves with {done, index, current, spectrum, spectrumCsv, finished} and, once done,
  // {json, csv}, as the command prints them.
  record(buffers) {
    return this.ask({ buffers });
  }
}
