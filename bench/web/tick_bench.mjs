// The page's tick in headless Chromium: from the timer's callback to the canvas updated, at
// Timer 5 ms while a view runs, with the core's frame inside the same ticks (paired figures);
// then the share of the ticks that run while the f1 slider is dragged for 5 s.
//   node bench/web/tick_bench.mjs [SECONDS] [ROUNDS] [PAGE_DIR...]
// With several page folders (builds of the page to compare), each round opens each page in
// turn, so that their figures are paired and interleaved in one run. Needs build-web (the page)
// and the npm packages of tests/web.
import fs from 'node:fs';
import path from 'node:path';
import { PAGE_DIR, fileUrl, launch } from '../../tests/web/browser.mjs';

const SECONDS = Number(process.argv[2] ?? 5);
const ROUNDS = Number(process.argv[3] ?? 1);
const DIRS = process.argv.length > 4 ? process.argv.slice(4).map((dir) => path.resolve(dir)) : [PAGE_DIR];

// Before the page's scripts: every interval callback is timed, and so is the core's tick inside
// it, once the window's module is made.
function instrument() {
  window.__ticks = { whole: [], core: [], starts: [] };
  const setIntervalOfPage = window.setInterval;
  window.setInterval = (callback, delay, ...rest) => setIntervalOfPage(() => {
    const start = performance.now();
    callback(...rest);
    const end = performance.now();
    if (delay === 5) {
      window.__ticks.whole.push(end - start);
      window.__ticks.starts.push(start);
    }
  }, delay);
  let factory;
  Object.defineProperty(window, 'createTartiniModule', {
    configurable: true,
    get: () => factory,
    set: (made) => {
      factory = (...args) => made(...args).then((module) => {
        const tick = module.WebWindow.prototype.tick;
        module.WebWindow.prototype.tick = function () {
          const start = performance.now();
          const text = tick.call(this);
          window.__ticks.core.push(performance.now() - start);
          return text;
        };
        return module;
      });
      // The model's workers are built from the factory's source: they get the page's own.
      factory.toString = () => made.toString();
    },
  });
}

// The page's clock is coarse (0.1 ms without cross-origin isolation, with jitter): the figures
// are taken over batches of consecutive ticks, whose mean the jitter does not bias.
const BATCH = 25;
function batchMeans(values) {
  const means = [];
  for (let i = 0; i + BATCH <= values.length; i += BATCH) {
    means.push(values.slice(i, i + BATCH).reduce((sum, value) => sum + value, 0) / BATCH);
  }
  return means;
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function setTimer(page, milliseconds) {
  await page.click('#timer');
  await page.keyboard.type(String(milliseconds));
  await page.keyboard.press('Enter');
}

function loadAverage() {
  return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

// The ticks of each view, then the drag, on a fresh page of dir; returns the drag's share of
// ticks that ran, in %.
async function measure(browser, dir, label) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(fileUrl(dir));
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForSelector('#explore:not([aria-busy])');
  for (const view of ['#f1', '#sum3', '#dp']) {
    await page.click('#read').catch(() => {});
    await page.click(view);
    await setTimer(page, 5);
    await page.evaluate(() => { window.__ticks = { whole: [], core: [], starts: [] }; });
    await new Promise((resolve) => setTimeout(resolve, SECONDS * 1000));
    const ticks = await page.evaluate(() => window.__ticks);
    const pairs = ticks.core.length === ticks.whole.length;
    const whole = batchMeans(ticks.whole);
    const core = batchMeans(ticks.core);
    console.log(`${label} ${view.slice(1).padEnd(5)} whole tick median ${median(whole).toFixed(3)} ms ` +
        `(batches of ${BATCH}: p5 ${percentile(whole, 0.05).toFixed(3)}, p95 ${percentile(whole, 0.95).toFixed(3)}), ` +
        `core frame ${median(core).toFixed(3)} ms in the same ${ticks.whole.length} ticks` +
        (pairs ? '' : ' (unpaired)'));
  }

  // Dragging the f1 slider for SECONDS while the 2F1-F2 view runs at 5 ms.
  const slider = await page.$('#explore-f1');
  await slider.scrollIntoView();
  const box = await slider.boundingBox();
  await page.evaluate(() => { window.__ticks = { whole: [], core: [], starts: [] }; });
  const begin = await page.evaluate(() => performance.now());
  await page.mouse.move(box.x + 4, box.y + box.height / 2);
  await page.mouse.down();
  const moves = SECONDS * 60;
  for (let i = 1; i <= moves; ++i) {
    const x = box.x + 4 + (box.width - 8) * (0.5 + 0.5 * Math.sin(i / 20));
    await page.mouse.move(x, box.y + box.height / 2);
    await new Promise((resolve) => setTimeout(resolve, 1000 / 60));
  }
  await page.mouse.up();
  const ticks = await page.evaluate(() => window.__ticks);
  const end = await page.evaluate(() => performance.now());
  const expected = (end - begin) / 5;
  let gap = 0;
  for (let i = 1; i < ticks.starts.length; ++i) gap = Math.max(gap, ticks.starts[i] - ticks.starts[i - 1]);
  const share = 100 * ticks.starts.length / expected;
  console.log(`${label} f1 slider dragged for ${((end - begin) / 1000).toFixed(1)} s at Timer 5 ms: ` +
      `${ticks.starts.length} of ${expected.toFixed(0)} ticks ran (${share.toFixed(1)} %), ` +
      `largest gap ${gap.toFixed(1)} ms; whole tick median ${median(batchMeans(ticks.whole)).toFixed(3)} ms; ` +
      `load ${loadAverage()}`);
  await page.close();
  return share;
}

console.log(`load average before: ${loadAverage()}`);
const chromium = await launch();
const shares = DIRS.map(() => []);
try {
  for (let round = 1; round <= ROUNDS; ++round) {
    for (const [index, dir] of DIRS.entries()) {
      shares[index].push(await measure(chromium.browser, dir, `round ${round}, page ${index + 1}:`));
    }
  }
} finally {
  await chromium.close();
}
for (const [index, dir] of DIRS.entries()) {
  const sorted = shares[index].slice().sort((a, b) => a - b);
  console.log(`page ${index + 1} (${dir}): ticks that ran while dragging, median ${median(sorted).toFixed(1)} % ` +
      `(${sorted[0].toFixed(1)} to ${sorted.at(-1).toFixed(1)}) over ${sorted.length} round(s)`);
}
