// The renderer's memory after large chosen sets: the page is opened, Read, a view started; then,
// twice, three files just under the page's limit are chosen, then the bundled set, the area
// cleared and a view started again, and garbage collected. Each stage prints the renderer's
// resident memory (/proc, the largest renderer process), the page's JavaScript heap (CDP) and the
// window's module memory (where the page tells it).
//   node bench/web/page_memory.mjs [FILE_MIB] [PAGE_DIR...]
// With several page folders (builds of the page to compare), each is measured in a browser of
// its own. Needs build-web (the page) and the npm packages of tests/web; Linux (/proc).
import fs from 'node:fs';
import path from 'node:path';
import { PAGE_DIR, launch, serve } from '../../tests/web/browser.mjs';

const MiB = 1 << 20;
const FILE_MIB = Number(process.argv[2] ?? 127.9);
const DIRS = process.argv.length > 3 ? process.argv.slice(3).map((dir) => path.resolve(dir)) : [PAGE_DIR];
const BUNDLED_DIR = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../data/default');
const WAVE_FILES = ['Velo1.Dat', 'Velo2.Dat', 'VeloDP.Dat'];

function residentBytes(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024;
}

// The renderer processes' ids, by the browser's own list.
async function rendererIds(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((process) => process.type === 'renderer').map((process) => process.id);
}

// The bundled set, each file padding bytes long in all.
async function drop(page, padding) {
  const texts = Object.fromEntries(WAVE_FILES.map((name) => [name, fs.readFileSync(path.join(BUNDLED_DIR, name), 'utf8')]));
  await page.evaluate((files, padding) => {
    const transfer = new DataTransfer();
    for (const [name, text] of Object.entries(files)) {
      // Before the file's first line, which is a label: that label made longer.
      const label = 'x'.repeat(Math.max(0, padding - text.length));
      transfer.items.add(new File([label, text], name));
    }
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, texts, padding);
  await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'), { timeout: 120000 });
}

async function measure(browser, page, session, stage) {
  await session.send('HeapProfiler.collectGarbage');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await session.send('HeapProfiler.collectGarbage');
  const ids = await rendererIds(browser);
  const resident = Math.max(...ids.map(residentBytes));
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  const module = await page.evaluate(() => TartiniApp.shell?.memoryBytes?.() ?? null);
  const mb = (bytes) => (bytes === null ? '-' : (bytes / 1e6).toFixed(0).padStart(6));
  console.log(`  ${stage.padEnd(34)} renderer ${mb(resident)} MB   JS heap ${mb(usedSize)} MB   module ${mb(module)} MB`);
}

for (const dir of DIRS) {
  console.log(`${dir}: three files of ${FILE_MIB} MiB`);
  const chromium = await launch();
  const server = await serve(dir);
  try {
    const page = await chromium.browser.newPage();
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 120000 });
    await page.waitForSelector('#explore:not([aria-busy])', { timeout: 120000 });
    const session = await page.createCDPSession();
    await page.click('#read');
    await page.click('#sum');
    await measure(chromium.browser, page, session, 'opened, Read, a view');
    for (const round of [1, 2]) {
      await drop(page, Math.floor(FILE_MIB * MiB));
      await measure(chromium.browser, page, session, `round ${round}: the large set`);
      await drop(page, 0);
      await page.click('#clear');
      await page.click('#f1');
      await measure(chromium.browser, page, session, `round ${round}: the bundled set, a view`);
    }
  } finally {
    await server.close();
    await chromium.close();
  }
}
