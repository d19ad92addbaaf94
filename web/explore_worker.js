// The explore panel's model, in a worker of its own so that neither the animation nor the
// controls wait for a set to be computed (startModelWorker builds it from this function's
// source). The plots' sweeps have their own worker: a set waits for no sweep.
'use strict';

// The worker's whole code: it keeps the panel's ModelExplorer and answers each message, one at
// a time and in order, with the computed set's tables moved to the page.
function tartiniExploreWorker() {
  // createTartiniModule and createOnCompiled are put in front of this function's source by
  // startModelWorker.
  let module = null;
  let explorer = null;

  // The set the explorer holds, for the window ({tables, sourceScale, ratio}), and its summary.
  function computedSet() {
    return { set: explorer.computedWaves(), summary: JSON.parse(explorer.summaryJson()) };
  }

  const commands = {
    compute({ settings }) {
      const problem = explorer.compute(settings);
      return { problem, ...(problem ? {} : computedSet()) };
    },
    scissorsL1({ l2 }) {
      return { l1: module.scissorsL1(l2) };
    },
    rescale() {
      return { status: explorer.rescale(), ...computedSet() };
    },
    waveFileText({ index }) {
      return { text: explorer.waveFileText(index) };
    },
  };

  // The first message is the WebAssembly module, which the page compiled.
  self.onmessage = (first) => createOnCompiled(createTartiniModule, first.data).then((made) => {
    module = made;
    explorer = new module.ModelExplorer();
    self.onmessage = (event) => {
      const answer = commands[event.data.command](event.data);
      const tables = answer.set ? answer.set.tables.map((table) => table.buffer) : [];
      self.postMessage(answer, tables);
    };
    self.postMessage({ offered: module.modelSettings(), plotSweeps: module.plotSweeps() });
  }, () => self.postMessage({ failed: true }));
}

// The page's side of the panel's worker. Messages go one at a time; a set asked for while
// another computes waits, and a later set takes the place of one still waiting, whose answer is
// then null: a control dragged across its range leaves no queue of settings behind, and the set
// on screen is never more than one computation behind the control.
class ExploreRunner {
  constructor() {
    this.worker = null;
    this.asking = null;  // {message, resolve} of the message in the worker
    this.waiting = [];  // the same of those after it, in order
  }

  // Starts the worker; resolves with what the model offers ({offered, plotSweeps}: the
  // settings' ranges and defaults, the plots' sweeps), rejects when it cannot be made.
  async start() {
    this.worker = await startModelWorker(tartiniExploreWorker);
    return new Promise((resolve, reject) => {
      this.worker.onerror = reject;
      this.worker.onmessage = (event) => {
        if (event.data.failed) {
          reject(new Error('the model could not be made'));
          return;
        }
        this.worker.onmessage = (answer) => this.answered(answer.data);
        resolve(event.data);
      };
    });
  }

  // The set of settings: {problem} and, when it could be computed, {set, summary}.
  compute(settings) {
    const last = this.waiting.at(-1);
    if (last?.message.command === 'compute') {
      last.resolve(null);
      last.message.settings = settings;
      return new Promise((resolve) => { last.resolve = resolve; });
    }
    return this.ask({ command: 'compute', settings });
  }

  // L1 by the scissors rule at L2.
  async scissorsL1(l2) {
    return (await this.ask({ command: 'scissorsL1', l2 })).l1;
  }

  // The current set with its own display factors: {status, set, summary}.
  rescale() {
    return this.ask({ command: 'rescale' });
  }

  // The text of the current set's wave file by its index (Velo1, Velo2, VeloDP).
  async waveFileText(index) {
    return (await this.ask({ command: 'waveFileText', index })).text;
  }

  ask(message) {
    return new Promise((resolve) => {
      this.waiting.push({ message, resolve });
      this.sendNext();
    });
  }

  sendNext() {
    if (this.asking !== null || this.waiting.length === 0) return;
    this.asking = this.waiting.shift();
    this.worker.postMessage(this.asking.message);
  }

  answered(answer) {
    const { resolve } = this.asking;
    this.asking = null;
    this.sendNext();
    resolve(answer);
  }
}
