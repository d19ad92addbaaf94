// The render command's actions as a user makes them on the page: clicks on the buttons and
// ticks of the timer. An error box that a click opens is read and closed with its OK button.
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
