// The sweeps behind the page's plots, in the page's own worker in headless Chromium:
//   node bench/web/sweep_bench.mjs [RUNS]
// For the DP-gram (65 points, 16 to the octave from 0.5 to 8 kHz) and the ratio function (46
// points), with the passive model and with the active one at 65/55 dB SPL, for the I/O function
// (31 points of L2, the scissors rule) with the active model, and for a fine passive DP-gram of
// 256 points (64 to the octave from 0.5 to 7.95 kHz): the time the worker computes and the time
// from the request to the answer on the page, the first sweep (the worker starting, its module
// compiled, the active model's tables built) apart from the median and the range of RUNS more;
// and tartini-waves sweep of the same points, the process included, whose emission the
// worker's must equal within the page's tolerance.
// Needs build-web (the page), build/tools/tartini-waves and the npm packages of tests/web;
// TARTINI_PAGE_DIR opens another build of the page, to compare two.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fileUrl, launch } from '../../tests/web/browser.mjs';

// This file's folder (node 18, Debian 12's, has no import.meta.dirname).
const HERE = path.dirname(fileURLToPath(import.meta.url));

const TARTINI_WAVES = process.env.TARTINI_WAVES ??
    path.resolve(HERE, '../../build/tools/tartini-waves/tartini-waves');
const RUNS = Number(process.argv[2] ?? 20);

// The page's own first sweeps, of the default setting, as it asked its worker for them, and the
// same sweep as tartini-waves options.
async function pageSweeps(page) {
  const asked = await page.evaluate(() => Object.fromEntries(['dpgram', 'ratio', 'io'].map((kind) => {
    const sweep = TartiniApp.plots.sweep(kind);
    return [kind, { ...sweep.settings, points: sweep.points.length }];
  })));
  const model = (s) => ['--damping', String(s.damping), '--roughness', String(s.roughness), '--seed', String(s.seed),
    '--model', s.model];
  const levels = (s) => (s.model === 'active' ? ['--l1', String(s.l1), '--l2', String(s.l2)] : []);
  const { dpgram: { points: dpgramPoints, ...dpgram }, ratio: { points: ratioPoints, ...ratio },
    io: { points: ioPoints, ...io } } = asked;
  const sweeps = [];
  for (const name of ['passive', 'active']) {
    const f2 = { ...dpgram, model: name };
    const r = { ...ratio, model: name };
    sweeps.push(
      { name: `${name} DP-gram, ${dpgramPoints} points`, kind: 'f2', settings: f2,
        native: ['--f2', `${f2.from}:${f2.to}`, '--per-octave', String(f2.perOctave),
          '--ratio', String(f2.ratio), ...model(f2), ...levels(f2)] },
      { name: `${name} ratio fn, ${ratioPoints} points`, kind: 'ratio', settings: r,
        native: ['--ratio', `${r.from}:${r.to}:${r.step}`, '--f2', String(r.f2), ...model(r), ...levels(r)] });
  }
  const level = { ...io, model: 'active', scissors: true };
  sweeps.push({ name: `active I/O fn, ${ioPoints} points`, kind: 'level', settings: level,
    native: ['--l2', `${level.from}:${level.to}:${level.step}`, '--f2', String(level.f2),
      '--ratio', String(level.ratio), '--l1-rule', 'scissors', ...model(level)] });
  const fine = { ...dpgram, model: 'passive', to: 7950, perOctave: 64 };
  sweeps.push({ name: 'passive DP-gram, 256 points', kind: 'f2', settings: fine, points: 256,
    native: ['--f2', `${fine.from}:${fine.to}`, '--per-octave', String(fine.perOctave),
      '--ratio', String(fine.ratio), ...model(fine)] });
  return sweeps;
}

// Each run's [computing in the worker, request to answer] in ms, the first the cold one, and
// the last answer's CSV and error.
async function browserSweeps(page, sweep) {
  return page.evaluate((request, runs) => new Promise((resolve) => {
    const times = [];
    let sent = 0;
    const runner = new SweepRunner((answer) => {
      times.push([answer.milliseconds, performance.now() - sent]);
      if (times.length === runs + 1) resolve({ times, csv: answer.csv, error: answer.error });
      else ask();
    });
    const ask = () => {
      sent = performance.now();
      runner.run([request]);
    };
    ask();
  }), { kind: sweep.kind, settings: sweep.settings }, RUNS);
}

// The worker's WebAssembly libm rounds differently from the native one in the last digits; the
// page's plots are held to this tolerance of tartini-waves sweep (dB and cycles).
const TOLERANCE = 1e-6;

// The largest difference of level or phase between two sweeps' CSV at the same points, by the
// columns their header names (the levelled sweeps have more).
function largestDifference(csv, nativeCsv) {
  const table = (text) => {
    const [header, ...rows] = text.trim().split('\n');
    return { columns: header.split(','), rows: rows.map((row) => row.split(',').map(Number)) };
  };
  const [ours, theirs] = [table(csv), table(nativeCsv)];
  if (ours.rows.length !== theirs.rows.length || ours.columns.join() !== theirs.columns.join()) return Infinity;
  const levels = ours.columns.flatMap((name, i) => (name.startsWith('level_db') ? [i] : []));
  const phase = ours.columns.indexOf('phase_cycles');
  return Math.max(...ours.rows.flatMap((row, r) => {
    const turns = row[phase] - theirs.rows[r][phase];
    return [...levels.map((i) => Math.abs(row[i] - theirs.rows[r][i])), Math.abs(turns - Math.round(turns))];
  }));
}

// The median time of 5 runs of the command and its CSV.
function nativeSweep(sweep) {
  const times = [];
  let csv = '';
  for (let run = 0; run < 5; ++run) {
    const started = process.hrtime.bigint();
    const result = spawnSync(TARTINI_WAVES, ['sweep', ...sweep.native], { encoding: 'utf8' });
    if (result.status !== 0) throw new Error(result.stderr);
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
    csv = result.stdout;
  }
  return { milliseconds: median(times), csv };
}

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  await page.goto(fileUrl(process.env.TARTINI_PAGE_DIR));
  await page.waitForSelector('body[data-ready="true"]');
  await page.$eval('#plots', (plots) => plots.scrollIntoView());  // in view, the plots sweep
  await page.waitForSelector('#plots[data-sweep="done"]');  // the page's own sweeps are over
  console.log(`load average: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
  console.log('sweep (ms)                  worker: first  median   min   max | answer: first  median | native process');
  for (const sweep of await pageSweeps(page)) {
    const { times: [first, ...warm], csv, error } = await browserSweeps(page, sweep);
    if (error) throw new Error(`${sweep.name}: ${error}`);
    const native = nativeSweep(sweep);
    const difference = largestDifference(csv, native.csv);
    if (!(difference <= TOLERANCE)) throw new Error(`${sweep.name}: the worker's emission differs from tartini-waves sweep by ${difference}`);
    const rows = csv.trim().split('\n').length - 1;
    if (sweep.points !== undefined && rows !== sweep.points) throw new Error(`${sweep.name}: ${rows} points`);
    const computing = warm.map(([worker]) => worker);
    const answering = warm.map(([, answer]) => answer);
    console.log(`${sweep.name.padEnd(26)} ${first[0].toFixed(1).padStart(13)} ${median(computing).toFixed(1).padStart(7)}` +
      ` ${Math.min(...computing).toFixed(1).padStart(5)} ${Math.max(...computing).toFixed(1).padStart(5)} |` +
      ` ${first[1].toFixed(1).padStart(13)} ${median(answering).toFixed(1).padStart(7)} |` +
      ` ${native.milliseconds.toFixed(1).padStart(14)}`);
  }
} finally {
  await chromium.close();
}
