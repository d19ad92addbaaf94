// Where a first visit's time goes: one first visit in a fresh browser context, the page
// clicking Read and | F1 > as soon as it is ready (as first_band.mjs has it), recorded as a
// Chromium trace. Prints the renderer main thread's work of 3 ms or more from navigation start
// to the first band: parsing, scripts, compiling, microtasks, style and layout, in order and in
// ms after navigation start, beside the marks DOMContentLoaded, ready and band. The whole trace
// goes to TRACE_FILE when given (chrome://tracing and the DevTools performance panel read it).
//   node bench/web/first_visit_trace.mjs [served|file] [PAGE_DIR] [TRACE_FILE]
// Needs build-web (the page) and the npm packages of tests/web.
import fs from 'node:fs';
import path from 'node:path';
import { PAGE_DIR, fileUrl, launch } from '../../tests/web/browser.mjs';
import { clickWhenReady, serve } from './first_band.mjs';

const kCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute',
  'v8', 'disabled-by-default-v8.cpu_profiler', 'blink.user_timing', 'loading', 'toplevel'];
// The main thread's work worth naming, and what of each event tells where it comes from.
const kShown = new Set(['ParseHTML', 'EvaluateScript', 'v8.compile', 'v8.compileModule',
  'FunctionCall', 'RunMicrotasks', 'Layout', 'UpdateLayoutTree', 'Paint', 'TimerFire',
  'EventDispatch', 'FireAnimationFrame', 'v8.wasm.compileLazy', 'V8.GCFinalizeMC',
  'MajorGC', 'MinorGC', 'ParseAuthorStyleSheet', 'XHRLoad']);
const kMinMs = 3;

function whereFrom(event) {
  const data = event.args?.data ?? event.args?.beginData ?? {};
  const url = data.url ?? data.stackTrace?.[0]?.url ?? '';
  const name = url ? path.basename(url) : '';
  return [name, data.functionName, data.type].filter(Boolean).join(' ');
}

// The main thread's events of interest and the marks, in ms after navigation start.
function timeline(events, band) {
  const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain' &&
      events.some((n) => n.pid === e.pid && n.name === 'navigationStart'));
  const start = events.find((e) => e.pid === main.pid && e.name === 'navigationStart').ts;
  const ms = (ts) => (ts - start) / 1000;
  const lines = [];
  for (const e of events) {
    if (e.pid !== main.pid || e.tid !== main.tid || e.ph !== 'X' || !kShown.has(e.name)) continue;
    if (e.dur / 1000 < kMinMs || ms(e.ts) > band) continue;
    lines.push({ at: ms(e.ts), text: `${e.name} ${(e.dur / 1000).toFixed(1)} ms ${whereFrom(e)}` });
  }
  for (const e of events) {
    if (e.pid !== main.pid) continue;
    if (e.name === 'MarkDOMContent') lines.push({ at: ms(e.ts), text: '-- DOMContentLoaded' });
    if (e.name === 'tartini-ready') lines.push({ at: ms(e.ts), text: '-- ready' });
  }
  lines.push({ at: band, text: '-- first band' });
  lines.sort((a, b) => a.at - b.at);
  return lines.map(({ at, text }) => `${at.toFixed(1).padStart(7)}  ${text}`).join('\n');
}

const how = process.argv[2] ?? 'file';
const dir = path.resolve(process.argv[3] ?? PAGE_DIR);
const traceFile = process.argv[4];
const server = how === 'served' ? await serve(dir) : null;
const chromium = await launch();
try {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(clickWhenReady);
  const file = traceFile ?? path.join(fs.mkdtempSync('/tmp/tartini-trace-'), 'trace.json');
  await page.tracing.start({ path: file, categories: kCategories });
  await page.goto(server ? server.url : fileUrl(dir), { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.firstBandMs !== undefined, { timeout: 60000 });
  const band = await page.evaluate(() => window.firstBandMs);
  await page.tracing.stop();
  const { traceEvents } = JSON.parse(fs.readFileSync(file, 'utf8'));
  console.log(`${how} ${dir}, load average ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]}`);
  console.log(timeline(traceEvents, band));
  if (!traceFile) fs.rmSync(path.dirname(file), { recursive: true, force: true });
} finally {
  await chromium.close();
  await server?.close();
}
