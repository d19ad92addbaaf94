// The render command's actions as a user makes them on the page: clicks on the buttons and
// ticks of the timer. An error box that a click opens is read and closed with its OK button.
// And the explore panel's: a value typed into a control, and the wait for the set it computes.
import { tick } from './browser.mjs';

const BUTTONS = {
  f1: '#f1', f2: '#f2', sum: '#sum', sum3: '#sum3', source: '#source', dp: '#dp',
  pause: '#pause', clear: '#clear',
};

export async function errorBoxText(page) {
  return page.evaluate(() => {
    const box = document.getElementById('error-box');
    return box.open ? document.getElementById('error-text').textContent : null;
  });
}

// Applies the actions; returns the texts of the error boxes they opened.
export async function perform(page, actions) {
  const errors = [];
  for (const action of actions) {
    const ticks = /^tick(?::(\d+))?$/.exec(action);
    if (ticks) {
      await tick(page, Number(ticks[1] ?? 1));
      continue;
    }
    await page.click(BUTTONS[action]);
    const text = await errorBoxText(page);
    if (text !== null) {
      errors.push(text);
      await page.click('#error-box button');
    }
  }
  return errors;
}

// Read, with the wave files chosen beforehand when dir is given.
export async function read(page, dir) {
  if (dir) {
    const input = await page.$('#wave-file-input');
    await input.uploadFile(...['Velo1.Dat', 'Velo2.Dat', 'VeloDP.Dat'].map((name) => `${dir}/${name}`));
    await page.waitForFunction(() => !document.getElementById('wave-files').hasAttribute('aria-busy'));
  }
  await page.click('#read');
}

// Waits until the panel has shown the set of its latest values: a change that waits for the
// next frame leaves the readouts busy until then.
export async function computed(page) {
  await page.waitForSelector('#explore-readouts:not([aria-busy])');
}

// Types the value into a control's number field and commits it, as a user does.
export async function typeValue(page, key, value) {
  const field = `#explore-${key}-value`;
  await page.click(field, { clickCount: 3 });
  await page.type(field, String(value));
  await page.keyboard.press('Tab');
  await computed(page);
}
