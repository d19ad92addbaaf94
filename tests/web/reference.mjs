// The desktop's pictures: tartini-waves render of the same actions on the same files, and
// wave files of unusual tables to render.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// This file's folder (node 18, Debian 12's, has no import.meta.dirname).
const HERE = path.dirname(fileURLToPath(import.meta.url));

const ROOT = path.resolve(HERE, '../..');
export const TARTINI_WAVES = process.env.TARTINI_WAVES ??
    path.join(ROOT, 'build/tools/tartini-waves/tartini-waves');
export const BUNDLED_DIR = path.join(ROOT, 'data/default');
export const WAVE_FILES = ['Velo1.Dat', 'Velo2.Dat', 'VeloDP.Dat'];

// The RGB bytes of the drawing area after the actions (render's words), 854 x 494.
export function renderReference(dir, actions) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tartini-render-')), 'picture.ppm');
  const result = spawnSync(TARTINI_WAVES,
      ['render', '--dir', dir, '--size', '854x494', '-o', out, ...actions], { encoding: 'utf8' });
  if (result.status !== 0 && !fs.existsSync(out)) throw new Error(result.stderr);
  const ppm = fs.readFileSync(out);
  fs.rmSync(path.dirname(out), { recursive: true });
  // "P6\n854 494\n255\n" then the pixels.
  let offset = 0;
  for (let fields = 0; fields < 4; ++offset) if (/\s/.test(String.fromCharCode(ppm[offset]))) ++fields;
  return { rgb: ppm.subarray(offset), stderr: result.stderr };
}

// Pixels where the canvas (RGBA) and the reference (RGB) differ, with the first few of them.
export function differences(rgba, rgb, width = 854) {
  let count = 0;
  const first = [];
  for (let pixel = 0; pixel * 3 < rgb.length; ++pixel) {
    const a = rgba.subarray(4 * pixel, 4 * pixel + 3);
    const b = rgb.subarray(3 * pixel, 3 * pixel + 3);
    if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) {
      if (++count <= 5) first.push(`(${pixel % width},${Math.floor(pixel / width)}) ${[...a]} vs ${[...b]}`);
    }
  }
  return { count, first };
}

// A small deterministic generator, so that the unusual tables are the same on every run.
function generator(seed) {
  let state = BigInt(seed);
  return () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xFFFFFFFFFFFFFFFFn;
    return Number(state >> 11n) / 2 ** 53;
  };
}

// Writes a set of wave files whose values come from value(random, place, part) into a new
// folder; part 0 is the real part, 1 the imaginary.
export function writeWaveFiles(seed, value) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tartini-waves-'));
  const random = generator(seed);
  for (const name of WAVE_FILES) {
    const lines = [];
    for (let place = 0; place < 633; ++place) {
      lines.push(`place ${place}`, value(random, place, 0), value(random, place, 1));
    }
    fs.writeFileSync(path.join(dir, name), lines.join('\n') + '\n');
  }
  return dir;
}

const pick = (random, list) => list[Math.floor(random() * list.length)];
const signed = (random, text) => (random() < 0.5 ? '-' : '') + text;
const ordinary = (random) => ((random() - 0.5) * 60).toPrecision(17);

// Values whose products at F1's phase after one tick (10 of 64) cancel to near a half pixel:
// the x87 rounds each product to 64 bits first, and a wider format draws them a row off.
const CANCELLING = [
  [4946046865298853, 3304842857540421.5], [21369568512240648, 14278689181432108],
  [5657150875399215, 3779987366428205.5], [19552458377108740, 13064535006390304],
  [19432073060282428, 12984096109367824], [30194301080246224, 20175186968724144],
  [32325687334772348, 21599333733153336], [21312571197713284, 14240604793446160],
];

// Unusual tables: each value is extreme with probability one in three, else ordinary.
export const UNUSUAL_TABLES = {
  // Rows far beyond the raster, moduli and products near the double's limits.
  huge: (random) => random() < 1 / 3
    ? signed(random, pick(random, ['1e300', '1.7976931348623157e308', '3e102', '2.7e8', '5.4e10', '1e154']))
    : ordinary(random),
  // Values at and below the smallest normal double, and both zeros.
  tiny: (random) => random() < 1 / 3
    ? signed(random, pick(random, ['2.2250738585072014e-308', '4.9e-324', '1e-310', '1e-300', '0', '0.0']))
    : ordinary(random),
  // Every other place a pair that cancels.
  cancelling: (random, place, part) => place % 2 === 0
    ? String(CANCELLING[(place / 2) % CANCELLING.length][part])
    : ordinary(random),
  // Every sign and size: mantissas from 1 to 10 over 40 decades.
  mixed: (random) => signed(random, `${(1 + 9 * random()).toPrecision(17)}e${Math.floor(random() * 40) - 20}`),
};
