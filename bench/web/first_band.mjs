// The first band after navigation: each visit in a fresh browser context (nothing cached, a new
// renderer), the page clicking Read and | F1 > itself as soon as it says it is ready, timed from
// navigation start to the frame after the one that shows the band. Served by python's static
// server on 127.0.0.1 (as scripts/run --web serves it) and opened from the file system, the
// visits of the two alternating so that both meet the same moments of a shared machine. Given
// another build's page folder, its visits alternate with this build's, for a paired comparison.
//   node bench/web/first_band.mjs [VISITS] [OTHER_PAGE_DIR]
// Needs build-web (the page) and the npm packages of tests/web.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PAGE_DIR, fileUrl, launch } from '../../tests/web/browser.mjs';

// Runs in the page before its own scripts: once the page is ready, Read and | F1 > are clicked
// in the same task, and the time is taken when the frame after the band's begins.
export function clickWhenReady() {
  new MutationObserver((changes, observer) => {
    if (document.body?.dataset.ready !== 'true') return;
    observer.disconnect();
    document.getElementById('read').click();
    document.getElementById('f1').click();
    requestAnimationFrame(() => requestAnimationFrame(() => {
      window.firstBandMs = performance.now();
    }));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
}

// One first visit: the first band and the page ready, in ms after navigation start.
async function visit(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(clickWhenReady);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.firstBandMs !== undefined, { timeout: 60000 });
    return await page.evaluate(() => ({
      band: window.firstBandMs,
      ready: performance.getEntriesByName('tartini-ready')[0].startTime,
    }));
  } finally {
    await context.close();
  }
}

// The page served as scripts/run --web serves it: python's static server, in its own process,
// on a port that nothing else answers on. The server counts as ours only when it has not
// exited and serves this build's index.html byte for byte: a random port can belong to another
// program, whose page would be measured instead.
export async function serve(dir = PAGE_DIR) {
  const page = fs.readFileSync(path.join(dir, 'index.html'));
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = 8000 + Math.floor(Math.random() * 1000);
    const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
      '--directory', dir], { stdio: 'ignore' });
    let exited = false;
    server.on('exit', () => { exited = true; });
    const url = `http://127.0.0.1:${port}/`;
    for (let tries = 0; tries < 100 && !exited; ++tries) {
      try {
        const answer = Buffer.from(await (await fetch(url + 'index.html')).arrayBuffer());
        // A server that could not take the port exits at once: give it the time to.
        await new Promise((resolve) => setTimeout(resolve, 200));
        if (!exited && answer.equals(page)) return { url, close: async () => server.kill() };
        break;  // another program's server: try another port
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    server.kill();
  }
  throw new Error('no port on which our own server answered');
}

function summary(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], min: sorted[0], max: sorted.at(-1) };
}

// The first bands of the given number of first visits of each way, alternating: for each page
// folder, {served, 'file://'}, each {band, ready} with their median, min and max.
export async function firstBands(browser, visits, dirs = [PAGE_DIR]) {
  const servers = [];
  const ways = [];
  try {
    for (const dir of dirs) {
      const server = await serve(dir);
      servers.push(server);
      ways.push({ dir, how: 'served', url: server.url, times: [] });
      ways.push({ dir, how: 'file://', url: fileUrl(dir), times: [] });
    }
    for (let i = 0; i < visits; ++i) {
      for (const way of ways) way.times.push(await visit(browser, way.url));
    }
  } finally {
    for (const server of servers) await server.close();
  }
  const result = {};
  for (const { dir, how, times } of ways) {
    result[dir] ??= {};
    result[dir][how] = {
      band: summary(times.map((t) => t.band)), ready: summary(times.map((t) => t.ready)),
    };
  }
  return result;
}

export function describe(how, figures, visits) {
  const { band, ready } = figures;
  return `first band, ${how}: median ${band.median.toFixed(0)} ms (${band.min.toFixed(0)} to` +
    ` ${band.max.toFixed(0)}, ${visits} first visits); the page ready after ${ready.median.toFixed(0)} ms`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const visits = Number(process.argv[2] ?? 15);
  const dirs = [PAGE_DIR, ...process.argv.slice(3).map((dir) => path.resolve(dir))];
  const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  console.log(`load average before: ${load()}`);
  const chromium = await launch();
  try {
    for (const [dir, ways] of Object.entries(await firstBands(chromium.browser, visits, dirs))) {
      if (dirs.length > 1) console.log(dir);
      for (const [how, figures] of Object.entries(ways)) console.log(describe(how, figures, visits));
    }
  } finally {
    await chromium.close();
  }
  console.log(`load average after: ${load()}`);
}
