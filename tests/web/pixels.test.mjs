// The canvas after the same actions is, pixel for pixel, the desktop's picture as
// tartini-waves render draws it: on the bundled data and on unusual tables, served and opened
// from the file system.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  browserAndServer, canvasPixels, fileUrl, openPage,
} from './browser.mjs';
import { perform, read } from './actions.mjs';
import { BUNDLED_DIR, UNUSUAL_TABLES, differences, renderReference, writeWaveFiles } from './reference.mjs';

// Each sequence is compared after every step: the six views after ticks of different counts
// (every view's period comes round), and Clear, Pause and view switches in between.
const SEQUENCES = [
  [['f1', 'tick:3'], ['f2', 'tick:5'], ['sum', 'tick:7'], ['sum3', 'tick:11'], ['source', 'tick:13'],
    ['dp', 'tick:33']],
  [['sum', 'tick:2', 'pause', 'tick:4'], ['pause', 'tick:1'], ['clear', 'tick:3'], ['pause', 'tick:2'],
    ['dp', 'f1', 'tick:2'], ['clear', 'f2', 'pause', 'pause', 'tick:9']],
];

async function checkSequences(page, dir) {
  for (const sequence of SEQUENCES) {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await read(page, dir === BUNDLED_DIR ? undefined : dir);
    const done = [];
    const errors = [];
    for (const step of sequence) {
      errors.push(...await perform(page, step));
      done.push(...step);
      const reference = renderReference(dir, done);
      const expectedErrors = reference.stderr.split('\n').filter(Boolean);
      assert.deepEqual(errors, expectedErrors, `error boxes after ${done.join(' ')}`);
      const diff = differences(await canvasPixels(page), reference.rgb);
      assert.equal(diff.count, 0, `after ${done.join(' ')}: ${diff.first.join('; ')}`);
    }
  }
}

describe('the canvas equals the desktop picture', () => {
  const shared = browserAndServer();

  for (const how of ['served', 'file']) {
    test(`bundled data, ${how}`, async () => {
      const { page, problems } = await openPage(shared.chromium.browser, how === 'served' ? shared.server.url : fileUrl());
      await checkSequences(page, BUNDLED_DIR);
      assert.deepEqual(problems, []);
    });
  }

  for (const [name, value] of Object.entries(UNUSUAL_TABLES)) {
    test(`unusual tables: ${name}`, async () => {
      const dir = writeWaveFiles(name.length * 7919, value);
      const { page, problems } = await openPage(shared.chromium.browser, shared.server.url);
      await checkSequences(page, dir);
      assert.deepEqual(problems, []);
    });
  }
});
