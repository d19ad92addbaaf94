// What each plot shows of the explored setting: the sweep the worker is asked for, the series
// drawn from its points, the setting's mark, and the I/O function's slope.
'use strict';

const TartiniPlotData = (function () {
  // The level a plot shows: in the ear canal when the sweep has it, re F1 at the stapes when
  // not.
  function levelOf(point) {
    return point.level_db_spl ?? point.level_db;
  }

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

  // Each plot by its kind: the name of its files, the worker's kind of sweep, the sweep's whole
  // request for settings (its range, its fixed primary and the model's settings, in one
  // object), the x of a point and of the setting's mark. sweeps: the ranges the model offers
  // ({ratioFunction, dpGram, ioFunction}); requests: modelRequests.
  function kinds(sweeps, requests) {
    return {
      ratio: {
        file: 'ratio-function',
        sweep: 'ratio',
        request: (s) => ({ ...sweeps.ratioFunction, f2: s.f1 * s.ratio, ...requests.model(s) }),
        x: (point) => point.f2 / point.f1,
        mark: (s) => s.ratio,
      },
      dpgram: {
        file: 'dp-gram',
        sweep: 'f2',
        request: (s) => ({ ...sweeps.dpGram, ratio: s.ratio, ...requests.model(s) }),
        x: (point) => point.f2,
        mark: (s) => s.f1 * s.ratio,
      },
      io: {
        file: 'io-function',
        sweep: 'level',
        request: (s) => ({ ...sweeps.ioFunction, f2: s.f1 * s.ratio, ratio: s.ratio,
          scissors: s.scissors, ...requests.model(s) }),
        x: (point) => point.l2,
        mark: (s) => s.l2,
      },
    };
  }

  // The series a plot of the kind draws from the sweep's points: x, the levels and (the
  // DP-gram) the unwrapped phases.
  function series(kind, x, points) {
    const levels = points.map(levelOf);
    if (kind !== 'dpgram') return [points.map(x), levels];
    return [points.map(x), levels, unwrap(points.map((point) => point.phase_cycles))];
  }

  // The key of the unit of the emission's levels: dB SPL in the ear canal with the amplifier
  // on (and always in the I/O function), dB re the F1 stapes velocity without.
  function levelUnit(kind, settings) {
    return kind === 'io' || settings.model === 'active' ? 'unitDbSpl' : 'unitDbReF1';
  }

  // The growth of the emission at l2: the slope over the swept points on either side of it,
  // in dB per dB; null with fewer than two points.
  function slopeAt(points, l2) {
    if (points.length < 2) return null;
    let i = points.findIndex((point) => point.l2 >= l2);
    if (i < 0) i = points.length - 1;
    const below = points[Math.max(0, i - 1)];
    const above = points[Math.min(points.length - 1, Math.max(i, 1))];
    return (levelOf(above) - levelOf(below)) / (above.l2 - below.l2);
  }

  return { kinds, series, levelUnit, slopeAt };
})();
