// The wave files chooser: before a successful Read a chosen set is what Read reads; after one,
// a set that reads replaces the tables at once and the view restarts on it, and a set that
// fails changes nothing and shows the reader's message.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  browserAndServer, canvasPixels, openPage, runningClocks,
} from './browser.mjs';
import { errorBoxText, perform, read } from './actions.mjs';
import { BUNDLED_DIR, UNUSUAL_TABLES, WAVE_FILES, differences, renderReference, writeWaveFiles } from './reference.mjs';

// A copy of the bundled set with one file's text changed by edit.
function bundledWith(name, edit) {
  const dir = fs.mkdtempSync(path.join(fs.realpathSync('/tmp'), 'tartini-set-'));
  for (const file of WAVE_FILES) {
    const text = fs.readFileSync(path.join(BUNDLED_DIR, file), 'utf8');
    fs.writeFileSync(path.join(dir, file), file === name ? edit(text) : text);
  }
  return dir;
}

// The texts of the named files of a folder, by name.
function textsOf(dir, names = WAVE_FILES) {
  return Object.fromEntries(names.map((name) => [name, fs.readFileSync(path.join(dir, name), 'utf8')]));
}

// A folder of the named files, each taken from its own folder: { name: dir }.
function folderOf(sources) {
  const dir = fs.mkdtempSync(path.join(fs.realpathSync('/tmp'), 'tartini-set-'));
  for (const [name, from] of Object.entries(sources)) fs.copyFileSync(path.join(from, name), path.join(dir, name));
  return dir;
}

// Files dropped onto the page, each with its text; the one named unreadable fails to read as a
// file deleted after it was chosen.
async function dropTexts(page, texts, unreadable = null) {
  await page.evaluate((files, failing) => {
    const readBytes = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function () {
      return this.name === failing ? Promise.reject(new DOMException('gone', 'NotFoundError')) : readBytes.call(this);
    };
    window.restoreReading = () => { Blob.prototype.arrayBuffer = readBytes; };
    const transfer = new DataTransfer();
    for (const [name, text] of Object.entries(files)) transfer.items.add(new File([text], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, texts, unreadable);
  await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'));
  await page.evaluate(() => window.restoreReading());
}

async function choose(page, files) {
  const input = await page.$('#wave-file-input');
  await input.uploadFile(...files);
  await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'));
}

async function enabled(page, id) {
  return page.$eval(`#${id}`, (button) => !button.disabled);
}

async function expectPicture(page, dir, actions) {
  const diff = differences(await canvasPixels(page), renderReference(dir, actions).rgb);
  assert.equal(diff.count, 0, `${actions.join(' ')}: ${diff.first.join('; ')}`);
}

describe('the wave files chooser', () => {
  const shared = browserAndServer();
  let page;
  let problems;
  const badNumber = bundledWith('Velo2.Dat', (text) => text.replace(/\n-?\d\.\d+e-\d+\n/, '\n1,5\n'));
  const overflow = bundledWith('VeloDP.Dat', (text) => text.replace(/\n-?\d\.\d+e-\d+\n/, '\n1e400\n'));
  beforeEach(async () => {
    ({ page, problems } = await openPage(shared.chromium.browser, shared.server.url));
  });

  test('before Read: a failing set fails Read with the reader\'s message, Read stays', async () => {
    const cases = [
      { texts: textsOf(badNumber), message: 'Ungültige numerische Eingabe.' },
      { texts: textsOf(BUNDLED_DIR), unreadable: 'Velo2.Dat', message: 'Datei nicht gefunden.' },
    ];
    for (const c of cases) {
      await dropTexts(page, c.texts, c.unreadable);
      await page.click('#read');
      assert.equal(await errorBoxText(page), c.message);
      await page.click('#error-box button');
      assert.deepEqual([await enabled(page, 'read'), await enabled(page, 'f1')], [true, false]);
    }
    // A good set chosen then is read by Read.
    const tiny = writeWaveFiles(3, UNUSUAL_TABLES.tiny);
    await read(page, tiny);
    assert.deepEqual([await enabled(page, 'read'), await enabled(page, 'f1')], [false, true]);
    await perform(page, ['dp', 'tick:4']);
    await expectPicture(page, tiny, ['dp', 'tick:4']);
    assert.deepEqual(problems, []);
  });

  test('after Read: a failing set changes nothing', async () => {
    await read(page);
    await perform(page, ['sum', 'tick:3']);
    await choose(page, WAVE_FILES.map((name) => path.join(overflow, name)));
    assert.equal(await errorBoxText(page), 'Gleitkommaüberlauf.');
    await page.click('#error-box button');
    await perform(page, ['tick:5']);
    await expectPicture(page, BUNDLED_DIR, ['sum', 'tick:8']);
    assert.deepEqual(problems, []);
  });

  test('after Read: a good set, chosen or dropped, replaces the tables and restarts the view', async () => {
    const mixed = writeWaveFiles(11, UNUSUAL_TABLES.mixed);
    await read(page);
    await perform(page, ['f2', 'tick:3', 'pause']);
    await choose(page, WAVE_FILES.map((name) => path.join(mixed, name)));
    assert.equal(await errorBoxText(page), null);
    assert.deepEqual(await runningClocks(page), [100], 'the view restarted');
    await perform(page, ['clear', 'f1', 'tick:6']);
    await expectPicture(page, mixed, ['f1', 'tick:6']);

    // Dropped onto the page: the bundled set again.
    const texts = Object.fromEntries(WAVE_FILES.map((name) => [name, fs.readFileSync(path.join(BUNDLED_DIR, name), 'utf8')]));
    await page.evaluate((files) => {
      const transfer = new DataTransfer();
      for (const [name, text] of Object.entries(files)) transfer.items.add(new File([text], name));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, texts);
    await page.waitForFunction(() => /Showing/.test(document.getElementById('wave-files-status').textContent));
    await perform(page, ['clear', 'source', 'tick:2']);
    await expectPicture(page, BUNDLED_DIR, ['source', 'tick:2']);
    assert.deepEqual(problems, []);
  });

  test('two quick choices: the later one wins, also when the earlier takes longer to read', async () => {
    await read(page);
    await perform(page, ['f1']);
    const tiny = writeWaveFiles(5, UNUSUAL_TABLES.tiny);
    // The earlier choice: the bundled set with a long label line in each file.
    const texts = (dir, padding) => Object.fromEntries(WAVE_FILES.map((name) => [name,
      padding + fs.readFileSync(path.join(dir, name), 'utf8')]));
    await page.evaluate((earlier, later) => {
      // The earlier choice's big files are read only once the test lets them: after the later
      // choice is shown. slowReads.read counts those read since.
      const readBytes = Blob.prototype.arrayBuffer;
      let letGo;
      const letGoOf = new Promise((resolve) => { letGo = resolve; });
      window.slowReads = { letGo, read: 0, restore: () => { Blob.prototype.arrayBuffer = readBytes; } };
      Blob.prototype.arrayBuffer = function () {
        if (this.size < 1e6) return readBytes.call(this);
        return letGoOf.then(() => readBytes.call(this)).then((bytes) => {
          ++window.slowReads.read;
          return bytes;
        });
      };
      for (const files of [earlier, later]) {
        const transfer = new DataTransfer();
        for (const [name, text] of Object.entries(files)) transfer.items.add(new File([text], name));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, texts(BUNDLED_DIR, 'x'.repeat(1 << 20)), texts(tiny, ''));
    await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'));
    // The earlier choice read to its end: the page has handled it in the same task as the last
    // read, before the test's next look.
    await page.evaluate(() => window.slowReads.letGo());
    await page.waitForFunction((count) => window.slowReads.read === count, {}, WAVE_FILES.length);
    await page.evaluate(() => window.slowReads.restore());
    await perform(page, ['clear', 'dp', 'tick:3']);
    await expectPicture(page, tiny, ['dp', 'tick:3']);
    assert.deepEqual(problems, []);
  });

  test('files of many megabytes read as on the desktop; an unreadable file is a missing one', async () => {
    // The bundled set with a label line of 8 MB in each file: 24 MB, beyond the first heap.
    const padding = 'x'.repeat(8 << 20);
    const big = Object.fromEntries(WAVE_FILES.map((name) => [name,
      padding + fs.readFileSync(path.join(BUNDLED_DIR, name), 'utf8')]));
    await read(page);
    await perform(page, ['f2']);
    await dropTexts(page, big);
    assert.equal(await errorBoxText(page), null);
    await perform(page, ['clear', 'dp', 'tick:2']);
    await expectPicture(page, BUNDLED_DIR, ['dp', 'tick:2']);

    await dropTexts(page, textsOf(BUNDLED_DIR), 'Velo2.Dat');
    assert.equal(await errorBoxText(page), 'Datei nicht gefunden.');
    await page.click('#error-box button');
    assert.deepEqual(problems, []);
  });

  // Each step chooses some files, from the folders given, and finds the status line (and the
  // error box, if any) as expected; the window then shows the set expected, Read first where
  // the scenario has not read yet.
  test('choices complete the set chosen so far; till it is whole the set in use stays', async () => {
    const x = writeWaveFiles(21, UNUSUAL_TABLES.tiny);
    const y = writeWaveFiles(22, UNUSUAL_TABLES.tiny);
    const files = (dir, ...names) => Object.fromEntries(names.map((name) => [name, dir]));
    const wholeSet = /^(Read takes|Showing) Velo1\.Dat, Velo2\.Dat, VeloDP\.Dat\.$/;
    const scenarios = [
      { name: 'two, then the third, before Read', steps: [
        { files: files(x, 'Velo1.Dat', 'Velo2.Dat'),
          status: 'Still to choose: VeloDP.Dat. Until the set is whole, Read takes the bundled files.' },
        { files: files(x, 'VeloDP.Dat'), status: 'Read takes Velo1.Dat, Velo2.Dat, VeloDP.Dat.' },
      ], shows: x },
      { name: 'one file before Read: Read takes the bundled set', steps: [
        { files: files(x, 'Velo2.Dat'),
          status: 'Still to choose: Velo1.Dat and VeloDP.Dat. Until the set is whole, Read takes the bundled files.' },
      ], shows: BUNDLED_DIR },
      { name: 'one, then two, after Read', readFirst: true, steps: [
        { files: files(x, 'Velo1.Dat'),
          status: 'Still to choose: Velo2.Dat and VeloDP.Dat. Until the set is whole, the window keeps the set it shows.',
          shows: BUNDLED_DIR },
        { files: files(x, 'Velo2.Dat', 'VeloDP.Dat'), status: 'Showing Velo1.Dat, Velo2.Dat, VeloDP.Dat.' },
      ], shows: x },
      { name: 'a repeated name replaces only that file; a failing file changes nothing', readFirst: true, steps: [
        { files: files(x, ...WAVE_FILES), status: wholeSet },
        { files: files(y, 'Velo2.Dat'), status: wholeSet },
        { files: files(bundledWith('VeloDP.Dat', (text) => text.replace(/\n-?\d\.\d+e-\d+\n/, '\n1,5\n')), 'VeloDP.Dat'),
          status: wholeSet, error: 'Ungültige numerische Eingabe.' },
      ], shows: folderOf({ 'Velo1.Dat': x, 'Velo2.Dat': y, 'VeloDP.Dat': x }) },
    ];
    // The set the window shows, seen in views of each of its files.
    async function expectShown(page, dir, where) {
      for (const view of ['sum', 'dp']) {
        await perform(page, ['clear', view, 'tick:2']);
        const diff = differences(await canvasPixels(page), renderReference(dir, [view, 'tick:2']).rgb);
        assert.equal(diff.count, 0, `${where}, ${view}: ${diff.first.join('; ')}`);
      }
    }
    for (const scenario of scenarios) {
      if (scenario.readFirst) await read(page);
      for (const [i, step] of scenario.steps.entries()) {
        const where = `${scenario.name}, step ${i + 1}`;
        const chosen = Object.entries(step.files).map(([name, dir]) => path.join(dir, name));
        await choose(page, chosen);
        assert.equal(await errorBoxText(page), step.error ?? null, where);
        if (step.error) await page.click('#error-box button');
        const status = await page.$eval('#wave-files-status', (element) => element.textContent);
        if (step.status instanceof RegExp) assert.match(status, step.status, where);
        else assert.equal(status, step.status, where);
        if (step.shows) await expectShown(page, step.shows, where);
      }
      if (!scenario.readFirst) await page.click('#read');
      await expectShown(page, scenario.shows, scenario.name);
      await page.reload();
      await page.waitForSelector('#explore:not([aria-busy])');
    }
    assert.deepEqual(problems, []);
  });

  // The page carries the bundled files packed; unpacked, each is its file in data/default with
  // the label lines, which the reader skips, left empty.
  test('the bundled files unpack to the files without their label lines', async () => {
    const unpacked = await page.evaluate(async () => {
      const module = await TartiniWasm.create(createTartiniModule, 'tartini.wasm');
      const encoder = new TextEncoder();
      return Object.fromEntries(Object.entries(TARTINI_BUNDLED_FILES).map(([name, file]) => [name,
        module.unpackWaveText({ outline: encoder.encode(file.outline), packed: encoder.encode(file.packed) })]));
    });
    assert.deepEqual(Object.keys(unpacked), WAVE_FILES);
    for (const name of WAVE_FILES) {
      const text = fs.readFileSync(path.join(BUNDLED_DIR, name), 'utf8');
      assert.equal(unpacked[name], text.replace(/^place .*$/gm, ''), name);
    }
  });
});
