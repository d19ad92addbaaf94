// A picture of the Measure section: the healthy active ear's screening in a clinic room,
// finished, with its spectrum, results and verdict, written to docs/web-measure.png.
//   node tests/web/measure_screenshot.mjs [OUTPUT] [CONDITION]
// Needs build-web and the npm packages of tests/web.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fileUrl, launch } from './browser.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const OUTPUT = process.argv[2] ?? path.resolve(HERE, '../../docs/web-measure.png');
const CONDITION = process.argv[3] ?? 'clinic';

const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 960, height: 2400 });
  await page.goto(fileUrl());
  await page.waitForSelector('#measure-start:not([disabled])', { timeout: 60000 });
  await page.click('#explore-model-active');
  await page.waitForFunction(() => TartiniApp.measure.settings().model === 'active');
  await page.select('#measure-condition', CONDITION);
  await page.select('#measure-speed', 'fastest');
  await page.click('#measure-start');
  await page.waitForSelector('#measure[data-measure="done"]', { timeout: 60000 });
  const section = await page.$('#measure');
  await section.scrollIntoView();
  await section.screenshot({ path: OUTPUT });
  console.log(OUTPUT);
} finally {
  await chromium.close();
}
