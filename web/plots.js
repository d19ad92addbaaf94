// The ratio function, the DP-gram and the I/O function of the explored setting: swept in the
// worker whenever a control changes what they show, drawn with uPlot, each marking the current
// setting; a click (or Enter on a point chosen with the arrow keys) sets the controls to that
// point. With the amplifier on, the levels are those in the ear canal, in dB SPL.
'use strict';

const TartiniPlots = (function () {
  // The explored setting, as the panel announces it, and the ranges of the two sweeps
  // ({ratioFunction, dpGram}); both come with the model (explore-ready).
  let settings = null;
  let sweeps = null;
  let lossTo = 0;  // where every loss of outer hair cells ends: the top of the cochlea
  let f1Range = null;  // the panel's f1, {min, max}: a point outside it cannot be set
  const section = document.getElementById('plots');

  // A typical noise floor of a DPOAE measurement in the ear canal: an emission below it is not
  // detected.
  const kNoiseFloorDbSpl = -10;

  // The model's part of every request: the passive model ignores the levels and the loss in
  // the ratio function and the DP-gram.
  function modelOf(s) {
    return { damping: s.damping, roughness: s.roughness, seed: s.seed, model: s.model, l1: s.l1,
      l2: s.l2, ohcLoss: { fromHz: s.lossFrom, toHz: lossTo, percent: s.lossPercent } };
  }

  // The level a plot shows: in the ear canal when the sweep has it, re F1 at the stapes when not.
  function levelOf(point) {
    return point.level_db_spl ?? point.level_db;
  }

  // What each plot shows, and the worker's request for its sweep of the setting: the sweep's
  // range, its fixed primary and the model's settings, in one object.
  const kinds = {
    ratio: {
      figure: document.getElementById('ratio-plot'),
      file: 'ratio-function',
      sweepSettings: (s) => ({ ...sweeps.ratioFunction, f2: s.f1 * s.ratio, ...modelOf(s) }),
      x: (point) => point.f2 / point.f1,
      mark: (s) => s.ratio,
    },
    dpgram: {
      figure: document.getElementById('dpgram-plot'),
      file: 'dp-gram',
      sweepSettings: (s) => ({ ...sweeps.dpGram, ratio: s.ratio, ...modelOf(s) }),
      x: (point) => point.f2,
      mark: (s) => s.f1 * s.ratio,
    },
    io: {
      figure: document.getElementById('io-plot'),
      file: 'io-function',
      sweepSettings: (s) => ({ ...sweeps.ioFunction, f2: s.f1 * s.ratio, ratio: s.ratio,
        scissors: s.scissors, ...modelOf(s) }),
      x: (point) => point.l2,
      mark: (s) => s.l2,
    },
  };
  const workerKind = { ratio: 'ratio', dpgram: 'f2', io: 'level' };
  const plotOfWorkerKind = { ratio: 'ratio', f2: 'dpgram', level: 'io' };

  // The phase as a continuous curve: its gradient, the emission's delay, is what a reader looks
  // for, and the wrapped values jump by a cycle.
  function unwrap(phases) {
    const out = [];
    let turns = 0;
    phases.forEach((phase, i) => {
      if (i > 0) turns += Math.round(out[i - 1] - turns - phase);
      out.push(phase + turns);
    });
    return out;
  }

  // The current setting: a dashed line across the plot.
  function drawMark(kind) {
    return (u) => {
      const value = kinds[kind].mark(settings);
      const [min, max] = [u.scales.x.min, u.scales.x.max];
      if (!(value >= min && value <= max)) return;
      const x = Math.round(u.valToPos(value, 'x', true)) + 0.5;
      const ctx = u.ctx;
      ctx.save();
      ctx.strokeStyle = '#c00000';
      ctx.lineWidth = devicePixelRatio;
      ctx.setLineDash([4 * devicePixelRatio, 3 * devicePixelRatio]);
      ctx.beginPath();
      ctx.moveTo(x, u.bbox.top);
      ctx.lineTo(x, u.bbox.top + u.bbox.height);
      ctx.stroke();
      ctx.restore();
    };
  }

  // The emission's series and axis label in the unit of the model: dB SPL in the ear canal
  // with the amplifier on, dB re the F1 stapes velocity without.
  function levelUnit(kind) {
    return kind === 'io' || settings.model === 'active' ? 'dB SPL' : 'dB re F1';
  }

  function levelSeries(kind) {
    const unit = levelUnit(kind);
    return { label: TartiniLanguage.text('plotLevel', { unit }), stroke: '#0a246a', width: 2, scale: 'dB',
      points: { size: 4 }, value: (u, v) => v == null ? '' : v.toFixed(2) + ' ' + unit };
  }

  // The noise floor across the I/O function: a grey dashed line, named at its left end.
  function drawNoiseFloor(u) {
    const y = Math.round(u.valToPos(kNoiseFloorDbSpl, 'dB', true)) + 0.5;
    if (!(y >= u.bbox.top && y <= u.bbox.top + u.bbox.height)) return;
    const ctx = u.ctx;
    ctx.save();
    ctx.strokeStyle = '#808080';
    ctx.fillStyle = '#606060';
    ctx.lineWidth = devicePixelRatio;
    ctx.setLineDash([6 * devicePixelRatio, 4 * devicePixelRatio]);
    ctx.beginPath();
    ctx.moveTo(u.bbox.left, y);
    ctx.lineTo(u.bbox.left + u.bbox.width, y);
    ctx.stroke();
    ctx.font = `${11 * devicePixelRatio}px "Liberation Sans", Arial, sans-serif`;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'bottom';
    ctx.fillText(TartiniLanguage.text('plotNoiseFloor', { level: kNoiseFloorDbSpl }), u.bbox.left + 4 * devicePixelRatio,
      y - 4 * devicePixelRatio);
    ctx.restore();
  }

  // The plots are as wide as the window's drawing area, which the page sizes from the window's
  // face before the plots are made, or narrower where their column is.
  function plotWidth() {
    return Math.min(document.getElementById('image').width, section.clientWidth - 8);
  }

  // The plots follow their column's width as the page reflows (hidden, it has none).
  function followColumnWidth() {
    new ResizeObserver(() => {
      const width = plotWidth();
      if (width <= 0) return;
      for (const u of Object.values(plots)) {
        if (u.width !== width) u.setSize({ width, height: u.height });
      }
    }).observe(section);
  }

  function ratioOptions() {
    const { from, to } = sweeps.ratioFunction;
    return {
      width: plotWidth(), height: 240,
      scales: { x: { time: false, range: [from, to] } },
      axes: [{ label: 'f2/f1' }, { label: TartiniLanguage.text('plotLevel', { unit: levelUnit('ratio') }), scale: 'dB' }],
      series: [{ label: 'f2/f1', value: (u, v) => v == null ? '' : v.toFixed(2) }, levelSeries('ratio')],
      cursor: { drag: { x: false, y: false } },
      hooks: { draw: [drawMark('ratio')] },
    };
  }

  function dpgramOptions() {
    const { from, to } = sweeps.dpGram;
    const octaves = [];
    for (let f2 = from; f2 <= to; f2 *= 2) octaves.push(f2);
    return {
      width: plotWidth(), height: 260,
      scales: { x: { time: false, distr: 3, log: 2, range: [from, to] }, ...inEarCanal('dpgram') },
      axes: [
        { label: 'f2 (Hz)', splits: () => octaves },
        { label: TartiniLanguage.text('plotLevel', { unit: levelUnit('dpgram') }), scale: 'dB' },
        { label: TartiniLanguage.text('plotPhase'), scale: 'cycles', side: 1, grid: { show: false } },
      ],
      series: [
        { label: 'f2', value: (u, v) => v == null ? '' : v.toFixed(0) + ' Hz' },
        levelSeries('dpgram'),
        { label: TartiniLanguage.text('plotPhaseUnwrapped'), stroke: '#2a8a2a', width: 1.5, scale: 'cycles',
          points: { size: 3 }, value: (u, v) => v == null ? '' : v.toFixed(3) },
      ],
      cursor: { drag: { x: false, y: false } },
      hooks: { draw: [...(levelUnit('dpgram') === 'dB SPL' ? [drawNoiseFloor] : []), drawMark('dpgram')] },
    };
  }

  // In dB SPL the DP-gram shows the noise floor, and a notch far below it only down to a
  // depth that leaves the rest readable.
  function inEarCanal(kind) {
    if (levelUnit(kind) !== 'dB SPL') return {};
    const deepest = kNoiseFloorDbSpl - 30;
    return { dB: { range: (u, min, max) => [Math.max(min ?? deepest, deepest) - 5, (max ?? 0) + 5] } };
  }

  // The I/O function against L2, the noise floor always in view.
  function ioOptions() {
    const { from, to } = sweeps.ioFunction;
    return {
      width: plotWidth(), height: 240,
      scales: {
        x: { time: false, range: [from, to] },
        dB: { range: (u, min, max) => [Math.min(min ?? 0, kNoiseFloorDbSpl) - 5, Math.max(max ?? 0, 0) + 5] },
      },
      axes: [{ label: 'L2 (dB SPL)' }, { label: TartiniLanguage.text('plotLevel', { unit: 'dB SPL' }), scale: 'dB' }],
      series: [{ label: 'L2', value: (u, v) => v == null ? '' : v.toFixed(1) + ' dB SPL' }, levelSeries('io')],
      cursor: { drag: { x: false, y: false } },
      hooks: { draw: [drawNoiseFloor, drawMark('io')] },
    };
  }

  const optionsOf = { ratio: ratioOptions, dpgram: dpgramOptions, io: ioOptions };
  const plots = {};

  function dataOf(kind, points) {
    const x = points.map(kinds[kind].x);
    const levels = points.map(levelOf);
    if (kind !== 'dpgram') return [x, levels];
    return [x, levels, unwrap(points.map((point) => point.phase_cycles))];
  }

  // A message of the plots', by its key in the table of texts.
  function showStatus(kind, key, values = null) {
    TartiniLanguage.show(kinds[kind].figure.querySelector('.plot-status'), key, values);
  }

  // A message of the sweep's, in its own words ('' for none).
  function showSweepMessage(kind, text) {
    TartiniLanguage.showPlain(kinds[kind].figure.querySelector('.plot-status'), text);
  }

  function showCaption() {
    const f2 = (settings.f1 * settings.ratio).toFixed(0);
    document.getElementById('ratio-plot-f2').textContent = f2;
    document.getElementById('dpgram-plot-ratio').textContent = settings.ratio.toFixed(3);
    document.getElementById('io-plot-f2').textContent = f2;
    document.getElementById('io-plot-ratio').textContent = settings.ratio.toFixed(3);
    TartiniLanguage.show(document.getElementById('io-plot-model'),
        settings.model === 'active' ? 'amplifierIsOn' : 'amplifierIsOff');
    document.getElementById('io-plot-l1').textContent =
      settings.scissors ? 'L1 = 0.4 L2 + 39 dB' : 'L1 = ' + settings.l1.toFixed(1) + ' dB SPL';
  }

  // The growth of the emission at the current L2: the slope over the swept points on either
  // side of it, in dB per dB.
  function slopeAt(points, l2) {
    if (points.length < 2) return null;
    let i = points.findIndex((point) => point.l2 >= l2);
    if (i < 0) i = points.length - 1;
    const below = points[Math.max(0, i - 1)];
    const above = points[Math.min(points.length - 1, Math.max(i, 1))];
    return (levelOf(above) - levelOf(below)) / (above.l2 - below.l2);
  }

  function showSlope() {
    const sweep = shown.io.sweep;
    const slope = sweep && sweep.error === '' ? slopeAt(sweep.points, settings.l2) : null;
    const element = document.getElementById('io-slope');
    if (slope === null) TartiniLanguage.showPlain(element, '');
    else TartiniLanguage.show(element, 'slope', { l2: settings.l2.toFixed(1), slope: slope.toFixed(2) });
    element.dataset.value = slope === null ? '' : String(slope);
  }

  // Each plot's sweep: the settings it was asked for, and the answer once it came.
  const shown = {
    ratio: { key: '', sweep: null }, dpgram: { key: '', sweep: null }, io: { key: '', sweep: null },
  };

  function updateBusy() {
    const running = waitingChange !== null || Object.values(shown).some((entry) => entry.sweep === null);
    section.dataset.sweep = running ? 'running' : 'done';
    if (running) section.setAttribute('aria-busy', 'true');
    else section.removeAttribute('aria-busy');
  }

  const runner = new SweepRunner((answer) => {
    const kind = plotOfWorkerKind[answer.kind];
    if (JSON.stringify(answer.settings) !== shown[kind].key) return;
    shown[kind].sweep = answer;
    plots[kind].setData(dataOf(kind, answer.points), true);
    showSweepMessage(kind, answer.error);
    if (kind === 'io') showSlope();
    kinds[kind].figure.querySelectorAll('.plot-actions button').forEach((button) => {
      button.disabled = answer.error !== '';
    });
    updateBusy();
  });

  // A change of the controls is swept once the frame that shows its set has been painted: the
  // sweeps, the captions and the marks are no part of that frame, and changes that come before
  // then are gathered into one. The plots are busy from the change on.
  let waitingChange = null;
  function exploreAfterTheFrame(next) {
    if (waitingChange === null) {
      requestAnimationFrame(() => setTimeout(() => {
        const change = waitingChange;
        waitingChange = null;
        explore(change);
      }, 0));
    }
    waitingChange = { ...waitingChange, ...next };
    updateBusy();
  }

  // Sweeps what changed; the answer of a sweep still computing for an older setting is dropped.
  function explore(next) {
    const unitsBefore = Object.keys(kinds).map(levelUnit).join();
    settings = { ...settings, ...next };
    if (Object.keys(kinds).map(levelUnit).join() !== unitsBefore) {
      for (const kind of Object.keys(kinds)) makePlot(kind);
    }
    showCaption();
    showSlope();
    const wanted = {};
    for (const kind of Object.keys(kinds)) wanted[kind] = kinds[kind].sweepSettings(settings);
    const changed = Object.keys(kinds).filter((kind) => JSON.stringify(wanted[kind]) !== shown[kind].key);
    if (changed.length > 0) {
      // The new batch takes the place of the sweeps still computing: those are asked for again.
      const requests = Object.keys(kinds).filter((kind) => changed.includes(kind) || shown[kind].sweep === null);
      for (const kind of requests) {
        shown[kind] = { key: JSON.stringify(wanted[kind]), sweep: null };
        showStatus(kind, 'computing');
      }
      runner.run(requests.map((kind) => ({ kind: workerKind[kind], settings: wanted[kind] })));
    }
    redrawMarks();
    updateBusy();
  }

  // The marks move with every change of the controls. Plots out of view are drawn again only
  // when they come into view: a control dragged far from them would otherwise hold up the
  // page's thread, and the window's ticks, for three redraws a frame that nobody sees.
  let inView = false;
  let marksMoved = false;
  function redrawMarks() {
    marksMoved = !inView;
    if (inView) for (const kind of Object.keys(kinds)) plots[kind].redraw(false, false);
  }

  function followView() {
    new IntersectionObserver((entries) => {
      inView = entries.at(-1).isIntersecting;
      if (inView && marksMoved) redrawMarks();
    }).observe(section);
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The plot's canvas on white, under its caption.
  function exportPng(kind) {
    const u = plots[kind];
    const source = u.ctx.canvas;
    const captionHeight = Math.round(24 * devicePixelRatio);
    const canvas = document.createElement('canvas');
    canvas.width = source.width;
    canvas.height = source.height + captionHeight;
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = '#000';
    ctx.font = `${14 * devicePixelRatio}px "Liberation Sans", Arial, sans-serif`;
    ctx.fillText(kinds[kind].figure.querySelector('figcaption').textContent, 8 * devicePixelRatio,
      17 * devicePixelRatio);
    // The legend, which uPlot keeps out of its canvas: each series' colour and name on the right.
    ctx.textAlign = 'right';
    let right = canvas.width - 8 * devicePixelRatio;
    for (const series of u.series.slice(1).reverse()) {
      ctx.fillStyle = '#000';
      ctx.fillText(series.label, right, 17 * devicePixelRatio);
      right -= ctx.measureText(series.label).width + 6 * devicePixelRatio;
      ctx.fillStyle = series.stroke();
      ctx.fillRect(right - 14 * devicePixelRatio, 11 * devicePixelRatio, 14 * devicePixelRatio, 3 * devicePixelRatio);
      right -= 30 * devicePixelRatio;
    }
    ctx.drawImage(source, 0, captionHeight);
    canvas.toBlob((blob) => download(blob, kinds[kind].file + '.png'), 'image/png');
  }

  function exportCsv(kind) {
    download(new Blob([shown[kind].sweep.csv], { type: 'text/csv' }), kinds[kind].file + '.csv');
  }

  // The controls go to the point: its f1 and ratio. The ratio is the one the sweep planned, as
  // typed: f2 / f1 may differ from it in the last bit (the sweep keeps f2 exact), and the ratio
  // function's ratios have at most 12 significant digits.
  function choose(kind, index) {
    const sweep = shown[kind].sweep;
    if (sweep === null || index == null || !sweep.points[index]) return;
    const point = sweep.points[index];
    if (kind !== 'io' && (point.f1 < f1Range.min || point.f1 > f1Range.max)) {
      // The panel would clamp f1 and show another setting than the one chosen: say why not.
      showStatus(kind, 'f1OutsidePanel', { f1: point.f1.toFixed(1), min: f1Range.min, max: f1Range.max });
      return;
    }
    const ratio = kind === 'ratio' ? Number((point.f2 / point.f1).toPrecision(12)) : sweep.settings.ratio;
    const detail = kind === 'io' ? { l2: point.l2 } : { f1: point.f1, ratio };
    document.dispatchEvent(new CustomEvent('explore-set', { detail }));
  }

  // Arrow keys walk the points (the legend shows each), Enter or Space chooses one.
  function onKey(kind, event) {
    const u = plots[kind];
    const count = u.data[0].length;
    if (count === 0) return;
    const step = { ArrowLeft: -1, ArrowRight: 1, Home: -count, End: count }[event.key];
    if (step !== undefined) {
      event.preventDefault();
      const current = u.cursor.idx ?? (step > 0 ? -1 : count);
      const index = Math.min(count - 1, Math.max(0, current + step));
      u.setCursor({ left: u.valToPos(u.data[0][index], 'x'), top: u.valToPos(u.data[1][index], 'dB') });
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      choose(kind, u.cursor.idx);
    }
  }

  // The plot, made again, empty until its sweep comes, when the unit of its levels changes
  // with the model.
  function makePlot(kind) {
    const area = kinds[kind].figure.querySelector('.plot-area');
    const empty = kind === 'dpgram' ? [[], [], []] : [[], []];
    plots[kind]?.destroy();
    const u = plots[kind] = new uPlot(optionsOf[kind](), empty, area);
    u.over.addEventListener('click', () => choose(kind, u.cursor.idx));
  }

  function connect(kind) {
    const figure = kinds[kind].figure;
    const area = figure.querySelector('.plot-area');
    makePlot(kind);
    area.addEventListener('keydown', (event) => onKey(kind, event));
    figure.querySelector('[data-export="png"]').addEventListener('click', () => exportPng(kind));
    figure.querySelector('[data-export="csv"]').addEventListener('click', () => exportCsv(kind));
  }

  // The plots drawn again with the page's new language: their axes and legends are uPlot's.
  function relabel() {
    for (const kind of Object.keys(kinds)) {
      makePlot(kind);
      if (shown[kind].sweep) plots[kind].setData(dataOf(kind, shown[kind].sweep.points), true);
    }
  }

  // The plots are drawn once the model has come with the ranges of their sweeps. The
  // first sweeps wait until the plots come into view: at load they would compete with the
  // window's own start for the processor. A change of the controls sweeps at once.
  document.addEventListener('explore-ready', (event) => {
    sweeps = event.detail.plotSweeps;
    lossTo = event.detail.offered.ohcLossTo;
    f1Range = event.detail.offered.f1;
    settings = event.detail.settings;
    for (const kind of Object.keys(kinds)) connect(kind);
    followColumnWidth();
    followView();
    document.addEventListener('explore-changed', (changed) => exploreAfterTheFrame(changed.detail));
    document.addEventListener('language-changed', relabel);
    const firstView = new IntersectionObserver((entries) => {
      if (!entries.some((entry) => entry.isIntersecting)) return;
      firstView.disconnect();
      explore({});
    });
    firstView.observe(section);
  }, { once: true });

  return {
    // What the plots draw: for each, its x values, the levels and (the DP-gram) the phases.
    noiseFloorDbSpl: kNoiseFloorDbSpl,
    data: (kind) => plots[kind].data,
    plot: (kind) => plots[kind],
    sweep: (kind) => shown[kind].sweep,
  };
})();
