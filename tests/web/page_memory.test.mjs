// The memory of a large chosen set goes back: WebAssembly memory never shrinks, so a small set
// chosen after a large one is shown by a window made again on a fresh instance of the module,
// which goes on as the old window would have, as the desktop draws.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { browserAndServer, canvasPixels, openPage, runningClocks } from './browser.mjs';
import { errorBoxText, perform, read } from './actions.mjs';
import { BUNDLED_DIR, UNUSUAL_TABLES, WAVE_FILES, differences, renderReference, writeWaveFiles } from './reference.mjs';

const MiB = 1 << 20;

function textsOf(dir) {
  return Object.fromEntries(WAVE_FILES.map((name) => [name, fs.readFileSync(path.join(dir, name), 'utf8')]));
}

// Drops the files onto the page, each text after a label line of padding bytes: the files are
// made in the page, as tens of megabytes sent to it would take long.
async function drop(page, texts, padding = 0) {
  await page.evaluate((files, padding) => {
    const label = 'x'.repeat(padding);
    const transfer = new DataTransfer();
    for (const [name, text] of Object.entries(files)) transfer.items.add(new File([label, text], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, texts, padding);
  await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'));
  assert.equal(await errorBoxText(page), null);
}

// The bundled set with a label of 24 MB in each file: 72 MB, read as the bundled set.
async function dropLargeSet(page) {
  await drop(page, textsOf(BUNDLED_DIR), 24 * MiB);
}

async function expectPicture(page, dir, actions) {
  const diff = differences(await canvasPixels(page), renderReference(dir, actions).rgb);
  assert.equal(diff.count, 0, `${actions.join(' ')}: ${diff.first.join('; ')}`);
}

describe('the memory of a large chosen set', () => {
  const shared = browserAndServer();
  const small = writeWaveFiles(31, UNUSUAL_TABLES.mixed);
  let page;
  let problems;
  let startBytes;
  const memoryBytes = () => page.evaluate(() => TartiniApp.shell.memoryBytes());
  beforeEach(async () => {
    ({ page, problems } = await openPage(shared.chromium.browser, shared.server.url));
    startBytes = await memoryBytes();
  });

  // After Read the view restarts on each set; the old picture keeps what lay outside the new
  // band until Clear, and the fresh window takes over at the next view.
  test('after Read: back near the start once a view starts, each time, the picture as the desktop\'s', async () => {
    await read(page);
    await perform(page, ['sum', 'tick:3']);
    for (const round of [1, 2]) {
      await dropLargeSet(page);
      assert.ok(await memoryBytes() > startBytes + 64 * MiB, `round ${round}: the large set grew the memory`);
      await drop(page, textsOf(small));
      await perform(page, ['tick:2', 'clear', 'f1', 'tick:6']);
      assert.ok(await memoryBytes() < startBytes + 8 * MiB,
        `round ${round}: ${await memoryBytes()} bytes, ${startBytes} at the start`);
      assert.deepEqual(await runningClocks(page), [100]);
      await expectPicture(page, small, ['f1', 'tick:6']);
    }
    assert.deepEqual(problems, []);
  });

  test('before Read: back near the start at once, and Read reads the small set', async () => {
    await dropLargeSet(page);
    await drop(page, textsOf(small));
    assert.ok(await memoryBytes() < startBytes + 8 * MiB, `${await memoryBytes()} bytes, ${startBytes} at the start`);
    await read(page);
    await perform(page, ['dp', 'tick:4']);
    await expectPicture(page, small, ['dp', 'tick:4']);
    assert.deepEqual(problems, []);
  });
});
