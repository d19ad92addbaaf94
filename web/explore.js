// The explore panel: the model's settings as controls, the computed set shown in the window,
// its numbers, its wave files and its tones.
'use strict';

const TartiniExplore = (function () {
  // The panel's controls; the table of texts holds each one's label and one-line explanation
  // (textKey). Their ranges and defaults (low, high, initial) come with the model
  // (connectModel). A logarithmic slider has a fixed number of positions; a linear one moves by
  // its positionStep.
  const kControls = [
    { key: 'f1', unit: 'Hz', log: true, positions: 480, typedStep: 1, digits: 0 },
    { key: 'ratio', unit: '', positionStep: 0.01, typedStep: 0.001, digits: 3 },
    { key: 'damping', unit: '', log: true, positions: 230, typedStep: 0.01, digits: 3 },
    { key: 'roughness', unit: '%', positionStep: 0.5, typedStep: 0.1, digits: 1 },
    { key: 'seed', unit: '', positionStep: 1, typedStep: 1, digits: 0 },
    // The active model's: the primaries' levels and the outer hair cells' loss, from a
    // characteristic frequency to the top of the cochlea.
    { key: 'l1', setting: 'l1', unit: 'dB SPL', positionStep: 1, typedStep: 0.1, digits: 1,
      active: true },
    { key: 'l2', setting: 'l2', unit: 'dB SPL', positionStep: 1, typedStep: 0.1, digits: 1,
      active: true },
    { key: 'lossFrom', setting: 'ohcLossFrom', unit: 'Hz', log: true, positions: 300, typedStep: 1,
      digits: 0, active: true },
    { key: 'lossPercent', setting: 'ohcLossPercent', unit: '%', positionStep: 5, typedStep: 1,
      digits: 0, active: true },
  ];

  // The key of a control's text of the given kind ('control' for its label, 'hint' for its
  // explanation): controlDamping, hintLossFrom.
  function textKey(kind, control) {
    return kind + control.key[0].toUpperCase() + control.key.slice(1);
  }

  const kFade = 0.02;  // seconds of the tones' fades in and out

  let core = null;
  let finish = null;
  const values = {};
  const inputs = {};
  let tones = null;  // { context, graph, which }
  let model = null;  // the model, on the page's thread (ExploreModel)
  let offered = null;  // the model's settings: their ranges and defaults, the starting model
  let lossTo = 0;  // where every loss ends: the top of the cochlea
  // The model ('passive' or 'active') and whether L1 follows L2 by the scissors rule.
  const choices = { model: 'passive', scissors: false };

  // ---- values and slider positions -------------------------------------------------------

  function clamp(control, value) {
    return Math.min(control.high, Math.max(control.low, value));
  }

  function rounded(control, value) {
    const factor = 10 ** control.digits;
    return Math.round(value * factor) / factor;
  }

  function positionOf(control, value) {
    const part = control.log
      ? Math.log(value / control.low) / Math.log(control.high / control.low)
      : (value - control.low) / (control.high - control.low);
    return Math.round(part * control.positions);
  }

  function valueAt(control, position) {
    const part = position / control.positions;
    const value = control.log
      ? control.low * (control.high / control.low) ** part
      : control.low + part * (control.high - control.low);
    return rounded(control, value);
  }

  // ---- the controls ---------------------------------------------------------------------------

  function makeControl(control) {
    const row = document.createElement('div');
    row.className = 'explore-control';
    const id = 'explore-' + control.key;
    const label = document.createElement('label');
    label.htmlFor = id;
    TartiniLanguage.show(label, textKey('control', control));
    const slider = document.createElement('input');
    slider.type = 'range';
    slider.id = id;
    slider.min = '0';
    slider.step = '1';
    const typed = document.createElement('input');
    typed.type = 'number';
    typed.id = id + '-value';
    typed.step = String(control.typedStep);
    TartiniLanguage.show(typed, 'controlValue', { control: { text: textKey('control', control) } },
                         'aria-label');
    const hint = document.createElement('p');
    hint.className = 'explore-hint';
    hint.id = id + '-hint';
    TartiniLanguage.show(hint, textKey('hint', control));
    slider.setAttribute('aria-describedby', hint.id);
    typed.setAttribute('aria-describedby', hint.id);
    slider.addEventListener('input', () => {
      setValues({ [control.key]: valueAt(control, Number(slider.value)) });
    });
    typed.addEventListener('change', () => {
      const value = Number(typed.value);
      if (typed.value === '' || !Number.isFinite(value)) showValue(control);
      else setValues({ [control.key]: value });
    });
    row.append(label, slider, typed, hint);
    inputs[control.key] = { slider, typed };
    return row;
  }

  // The control takes what the model offers for its setting: {min, max, default}.
  function offer(control, setting) {
    control.low = setting.min;
    control.high = setting.max;
    control.initial = setting.default;
    if (!control.log) control.positions = Math.round((control.high - control.low) / control.positionStep);
    inputs[control.key].slider.max = String(control.positions);
    inputs[control.key].typed.min = String(control.low);
    inputs[control.key].typed.max = String(control.high);
  }

  function showValue(control) {
    const value = values[control.key];
    inputs[control.key].slider.value = String(positionOf(control, value));
    inputs[control.key].slider.setAttribute(
      'aria-valuetext', value.toFixed(control.digits) + (control.unit ? ' ' + control.unit : ''));
    inputs[control.key].typed.value = value.toFixed(control.digits);
  }

  function controlOf(key) {
    return kControls.find((control) => control.key === key);
  }

  function setValue(control, value) {
    values[control.key] = rounded(control, clamp(control, value));
    showValue(control);
  }

  // Sets the given values and choices as the user would, computes the set and announces the
  // change once it is shown.
  function setValues(changes) {
    for (const control of kControls) {
      if (!(control.key in changes)) continue;
      const value = Number(changes[control.key]);
      if (Number.isFinite(value)) setValue(control, value);
    }
    if (changes.model === 'passive' || changes.model === 'active') choices.model = changes.model;
    if ('scissors' in changes) choices.scissors = Boolean(changes.scissors);
    showChoices();
    computeAndShow();
  }

  // What the panel explores, as the plots and the page are told of it.
  function explored() {
    return { ...values, ...choices };
  }

  // The switch, the rule and the controls they enable: the levels and the loss are the active
  // model's, and L1 is the rule's while it holds.
  function showChoices() {
    document.getElementById('explore-model-' + choices.model).checked = true;
    document.getElementById('explore-scissors').checked = choices.scissors;
    const ready = offered !== null;
    const active = choices.model === 'active';
    for (const control of kControls.filter((c) => c.active)) {
      const off = !ready || !active || (control.key === 'l1' && choices.scissors);
      inputs[control.key].slider.disabled = off;
      inputs[control.key].typed.disabled = off;
    }
    document.getElementById('explore-scissors').disabled = !ready || !active;
  }

  // ---- the model ------------------------------------------------------------------------------

  // The set of the current values and choices: {problem} and, when it could be computed,
  // {set, summary}.
  function compute() {
    const { l1, l2, lossFrom, lossPercent, ...primaries } = values;
    return model.compute({
      ...primaries, model: choices.model, l1, l2,
      ohcLoss: { fromHz: lossFrom, toHz: lossTo, percent: lossPercent },
    });
  }

  // Wave files chosen after a change was asked for win over the set it computes: they are
  // what the user did last. Changes are counted; the files note the count when they come.
  let changesAsked = 0;
  let changesBeforeChosenFiles = 0;

  // A set is computed on the page's thread at most once a frame. The first change of a frame
  // is computed at once and painted with that frame; those after it in the same frame wait for
  // the next frame's start, where only the latest is computed: keys repeated faster than the
  // frames leave no queue of settings behind. The active model's first set, which builds its
  // tables (a few hundred ms), waits for one frame, so that the switch and the busy readouts
  // are painted before the page's thread is taken.
  let setInThisFrame = false;
  let waiting = false;  // a change waits for the next frame
  let activeTablesBuilt = false;

  // Until the set of the latest change is shown, the readouts are about to change: they say so
  // (aria-busy), and the tests wait for them.
  function showBusy(busy) {
    if (busy) readoutList().setAttribute('aria-busy', 'true');
    else readoutList().removeAttribute('aria-busy');
  }

  function computeAndShow() {
    ++changesAsked;
    const firstActive = choices.model === 'active' && !activeTablesBuilt;
    if (!setInThisFrame && !firstActive) {
      computeNow();
      return;
    }
    showBusy(true);
    if (waiting) return;
    waiting = true;
    if (firstActive) requestAnimationFrame(() => setTimeout(computeWaiting, 0));
    else requestAnimationFrame(computeWaiting);
  }

  function computeWaiting() {
    if (!waiting) return;
    waiting = false;
    computeNow();
  }

  function nextFrameStarts() {
    setInThisFrame = false;
  }

  // Computes the set of the current values, puts it into the window and announces it. When the
  // model refuses the values the message says why and the window keeps its set.
  function computeNow() {
    if (!setInThisFrame) requestAnimationFrame(nextFrameStarts);
    setInThisFrame = true;
    // The rule is the model's; L1 is computed as its control shows it.
    if (choices.scissors) setValue(controlOf('l1'), model.scissorsL1(values.l2));
    const asked = explored();
    const answer = compute();
    if (choices.model === 'active') activeTablesBuilt = true;
    if (!waiting) showBusy(false);
    const filesSince = changesAsked <= changesBeforeChosenFiles;
    if (!filesSince) setStatus(answer.problem);
    if (answer.problem) return;
    if (!filesSince) {
      showComputedWaves(answer.set);
      showSummary(answer.summary);
      retune();
      if (chosenOnScreen !== null) {
        // Asked nothing, but said plainly: the computed set is what the window shows now.
        sayStatus('chosenReplaced', { names: chosenOnScreen });
        chosenOnScreen = null;
        document.dispatchEvent(new CustomEvent('explore-replaced-chosen'));
      }
    }
    document.dispatchEvent(new CustomEvent('explore-changed', { detail: asked }));
  }

  // The wave files the window shows when the user chose them (their names), else null: the
  // readouts describe the panel's computed set, which those files need not be.
  let chosenOnScreen = null;

  // The window shows wave files the user chose: the readouts say that they do not describe
  // them, until a control shows a computed set again.
  function showChosenFiles(names) {
    chosenOnScreen = names;
    changesBeforeChosenFiles = changesAsked;
    for (const [id] of kReadouts) {
      const element = document.getElementById('readout-' + id);
      TartiniLanguage.showPlain(element, '\u2014');
      element.dataset.value = '';
    }
    sayStatus('chosenShown', { names });
  }

  // Puts a computed set into the window, through its tables: the window is another module.
  function showComputedWaves(set) {
    finish(core.showComputedWaves(set.tables, set.sourceScale, set.ratio));
  }

  // A message of the model, in its own words.
  function setStatus(text) {
    TartiniLanguage.showPlain(document.getElementById('explore-status'), text);
  }

  // A message of the panel's, by its key in the table of texts.
  function sayStatus(key, values = null) {
    TartiniLanguage.show(document.getElementById('explore-status'), key, values);
  }

  // Each readout: its id, the keys of its name, its unit and its one-line explanation, the
  // value it picks from the summary and its digits.
  const kReadouts = [
    ['f1', 'readoutF1', (s) => s.f1, 'unitHz', 1, 'readoutHintF1'],
    ['f2', 'readoutF2', (s) => s.f2, 'unitHz', 1, 'readoutHintF2'],
    ['fdp', 'readoutFdp', (s) => s.fdp, 'unitHz', 1, 'readoutHintFdp'],
    ['cf-f1', 'readoutCfF1', (s) => s.cf_mm.f1, 'unitMm', 2, 'readoutHintCf'],
    ['cf-f2', 'readoutCfF2', (s) => s.cf_mm.f2, 'unitMm', 2, 'readoutHintCf'],
    ['cf-fdp', 'readoutCfFdp', (s) => s.cf_mm.fdp, 'unitMm', 2, 'readoutHintCf'],
    ['peak-v1', 'readoutPeakV1', (s) => s.peak_mm.v1, 'unitMm', 2, 'readoutHintPeak'],
    ['peak-v2', 'readoutPeakV2', (s) => s.peak_mm.v2, 'unitMm', 2, 'readoutHintPeak'],
    ['peak-source', 'readoutPeakSource', (s) => s.peak_mm.source, 'unitMm', 2, 'readoutHintPeak'],
    ['peak-dp', 'readoutPeakDp', (s) => s.peak_mm.dp, 'unitMm', 2, 'readoutHintPeak'],
    ['level', 'readoutLevel', (s) => s.emission.level_db, 'unitDb', 2, 'readoutHintLevel'],
    ['phase', 'readoutPhase', (s) => s.emission.phase_cycles, 'unitCycles', 3, 'readoutHintPhase'],
    ['level-spl', 'readoutLevelSpl', (s) => s.emission.level_db_spl, 'unitDbSpl', 1,
      'readoutHintLevelSpl'],
  ];

  function readoutList() {
    return document.getElementById('explore-readouts');
  }

  function makeReadouts() {
    const list = readoutList();
    for (const [id, name, , , , hint] of kReadouts) {
      const term = document.createElement('dt');
      TartiniLanguage.show(term, name);
      const value = document.createElement('dd');
      value.id = 'readout-' + id;
      const explanation = document.createElement('dd');
      explanation.className = 'explore-hint';
      TartiniLanguage.show(explanation, hint);
      list.append(term, value, explanation);
    }
  }

  // summary: the set's, as generate --json prints it.
  function showSummary(summary) {
    for (const [id, , pick, unit, digits] of kReadouts) {
      const value = pick(summary);
      const element = document.getElementById('readout-' + id);
      // The passive model has no sound level: it is driven at a fixed pressure.
      if (value === undefined) TartiniLanguage.show(element, 'readoutNone');
      else TartiniLanguage.show(element, 'readoutValue', { value: value.toFixed(digits), unit: { text: unit } });
      element.dataset.value = value === undefined ? '' : String(value);
    }
    showAnimation();
  }

  // What the window animates: the classic steps for wave files, the ratio's for a computed set.
  // The page calls it after every command, ticks included: the text changes only with the set.
  function showAnimation() {
    if (!core) return;
    const steps = core.steps();
    TartiniLanguage.show(document.getElementById('explore-animation'), 'animation',
        { f1: steps.f1, f2: steps.f2, dp: steps.dp, ratio: steps.ratio.toFixed(3) });
  }

  function download(index) {
    const name = ['Velo1.Dat', 'Velo2.Dat', 'VeloDP.Dat'][index];
    const blob = new Blob([model.waveFileText(index)], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // ---- the tones ------------------------------------------------------------------------------

  // The tones as an audio graph in context: steady sines at the frequencies, each of amplitude
  // 10^(levelDb/20), through one gain that fades in over 20 ms from startTime. stop(time) fades
  // out over 20 ms; setLevel and setFrequencies change a sounding graph smoothly.
  function buildToneGraph(context, frequencies, levelDb, startTime) {
    const gain = context.createGain();
    gain.gain.setValueAtTime(0, startTime);
    gain.gain.linearRampToValueAtTime(10 ** (levelDb / 20), startTime + kFade);
    gain.connect(context.destination);
    const oscillators = frequencies.map((frequency) => {
      const oscillator = context.createOscillator();
      oscillator.frequency.value = frequency;
      oscillator.connect(gain);
      oscillator.start(startTime);
      return oscillator;
    });
    return {
      setLevel(db, time) {
        gain.gain.cancelScheduledValues(time);
        gain.gain.setValueAtTime(gain.gain.value, time);
        gain.gain.linearRampToValueAtTime(10 ** (db / 20), time + kFade);
      },
      setFrequencies(list, time) {
        oscillators.forEach((oscillator, i) =>
          oscillator.frequency.setTargetAtTime(list[i], time, kFade / 3));
      },
      stop(time) {
        gain.gain.cancelScheduledValues(time);
        gain.gain.setValueAtTime(gain.gain.value, time);
        gain.gain.linearRampToValueAtTime(0, time + kFade);
        for (const oscillator of oscillators) oscillator.stop(time + kFade);
      },
    };
  }

  function toneFrequencies(which) {
    const f2 = values.f1 * values.ratio;
    return which === 'dp' ? [2 * values.f1 - f2] : [values.f1, f2];
  }

  function volumeDb() {
    return Number(document.getElementById('listen-volume').value);
  }

  const listenButtons = { primaries: 'listen-primaries', dp: 'listen-dp' };

  function showListening() {
    for (const [which, id] of Object.entries(listenButtons)) {
      document.getElementById(id).setAttribute('aria-pressed', String(tones?.which === which));
    }
  }

  function stopTones() {
    if (!tones) return;
    tones.graph.stop(tones.context.currentTime);
    tones = null;
    showListening();
  }

  // A press plays its tones, a second press stops them; the audio context is made on the first
  // press, as browsers allow sound only after a gesture.
  let audioContext = null;
  function toggleTones(which) {
    const wasPlaying = tones?.which;
    stopTones();
    if (wasPlaying === which) return;
    audioContext ??= new AudioContext();
    audioContext.resume();
    const graph = buildToneGraph(audioContext, toneFrequencies(which), volumeDb(),
                                 audioContext.currentTime);
    tones = { context: audioContext, graph, which };
    showListening();
  }

  function retune() {
    if (tones) tones.graph.setFrequencies(toneFrequencies(tones.which), tones.context.currentTime);
  }

  function connectListening() {
    for (const [which, id] of Object.entries(listenButtons)) {
      document.getElementById(id).addEventListener('click', () => toggleTones(which));
    }
    const volume = document.getElementById('listen-volume');
    volume.addEventListener('input', () => {
      document.getElementById('listen-volume-value').textContent = volume.value + ' dBFS';
      if (tones) tones.graph.setLevel(volumeDb(), tones.context.currentTime);
    });
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) stopTones();
    });
  }

  // ---- start ----------------------------------------------------------------------------------

  function defaults() {
    return {
      ...Object.fromEntries(kControls.map((control) => [control.key, control.initial])),
      model: offered.model, scissors: false,
    };
  }

  // The panel's controls, what is needed at once: they wait, disabled, for the model, which
  // brings their ranges and defaults (connectModel).
  function start(theCore, theFinish) {
    core = theCore;
    finish = theFinish;
    const container = document.getElementById('explore-controls');
    const activeContainer = document.getElementById('explore-active-controls');
    for (const control of kControls) {
      (control.active ? activeContainer : container).append(makeControl(control));
    }
    for (const name of ['passive', 'active']) {
      document.getElementById('explore-model-' + name).addEventListener('change', (event) => {
        if (event.target.checked) setValues({ model: name });
      });
    }
    document.getElementById('explore-scissors').addEventListener('change', (event) => {
      setValues({ scissors: event.target.checked });
    });
    makeReadouts();
    setEnabled(false);
    sayStatus('loadingModel');

    document.getElementById('explore-reset').addEventListener('click', () => setValues(defaults()));
    document.getElementById('explore-rescale').addEventListener('click', () => {
      const answer = model.rescale();
      setStatus(answer.status);
      showComputedWaves(answer.set);
      showSummary(answer.summary);
    });
    for (const button of document.querySelectorAll('.explore-download')) {
      button.addEventListener('click', () => download(Number(button.dataset.index)));
    }
    connectListening();
  }

  // What needs the model: the controls, Reset, Rescale and the downloads.
  function setEnabled(enabled) {
    const panel = document.getElementById('explore');
    const needing = panel.querySelectorAll(
      '#explore-controls input, .explore-model input, #explore-reset, #explore-rescale, .explore-download');
    for (const element of needing) element.disabled = !enabled;
    showChoices();
    if (enabled) panel.removeAttribute('aria-busy');
    else panel.setAttribute('aria-busy', 'true');
  }

  // The model's script has come: the model brings the controls' ranges and defaults, and the
  // window keeps the bundled set until the user moves a control; the defaults are computed at
  // once for the numbers and for the display factors the session keeps. Then the panel tells
  // the page that the model is there, with which setting and the plots' sweeps (explore-ready).
  async function connectModel() {
    model = new ExploreModel();
    let plotSweeps;
    try {
      ({ offered, plotSweeps } = await model.start());
    } catch {
      modelFailed();
      return;
    }
    lossTo = offered.ohcLossTo;
    choices.model = offered.model;
    for (const control of kControls) {
      offer(control, offered[control.setting ?? control.key]);
      setValue(control, control.initial);
    }
    const answer = compute();
    setStatus(answer.problem);
    showSummary(answer.summary);
    document.addEventListener('explore-set', (event) => {
      const detail = event.detail || {};
      const changes = {};
      if ('f1' in detail) changes.f1 = detail.f1;
      if ('ratio' in detail) changes.ratio = detail.ratio;
      if ('l2' in detail) changes.l2 = detail.l2;
      setValues(changes);
    });
    document.dispatchEvent(new CustomEvent('explore-ready', {
      detail: { offered, plotSweeps, settings: explored() },
    }));
    setEnabled(true);
  }

  // The model could not be made: the panel says so and stays disabled.
  function modelFailed() {
    sayStatus('modelFailed');
    document.getElementById('explore').removeAttribute('aria-busy');
  }

  function end() {
    stopTones();
    document.getElementById('explore').hidden = true;
  }

  return {
    start, connectModel, modelFailed, end, refresh: showAnimation, buildToneGraph, showChosenFiles,
  };
})();
