// The two modal boxes of the window: the Timer dialog and the error box. Neither stops the
// page's clock, so the animation goes on behind them as it does on the desktop.
'use strict';

const TartiniDialogs = (function () {
  const timerDialog = document.getElementById('timer-dialog');
  const timerValue = document.getElementById('timer-value');
  const errorBox = document.getElementById('error-box');
  let prefilled = '';

  // The dialogs' texts, from the window's face.
  function useFace(timerFace, errorBoxTitle) {
    document.getElementById('timer-title').textContent = timerFace.title;
    document.querySelector('label[for="timer-value"]').textContent = timerFace.prompt;
    document.getElementById('timer-ok').textContent = timerFace.ok;
    document.getElementById('timer-cancel').textContent = timerFace.cancel;
    prefilled = timerFace.prefilled;
    // Said, not shown: the dialog's visible texts stay as designed.
    TartiniLanguage.show(document.getElementById('timer-help'), 'timerHelp',
                         { min: timerFace.minMs, max: timerFace.maxMs });
    document.getElementById('error-title').textContent = errorBoxTitle;
  }

  // Resolves with the line's text on OK, and with null on Abbrechen or Esc: the core then
  // sets the value the line was prefilled with.
  function askForInterval() {
    return new Promise((resolve) => {
      timerValue.value = prefilled;
      timerDialog.returnValue = '';
      timerDialog.addEventListener('close', () => {
        resolve(timerDialog.returnValue === 'ok' ? timerValue.value : null);
      }, { once: true });
      timerDialog.showModal();
      timerValue.focus();
      timerValue.select();
    });
  }

  document.getElementById('timer-cancel').addEventListener('click', () => {
    timerDialog.close('cancel');
  });

  // Resolves when the box is closed (OK, Enter or Esc).
  function showError(text) {
    return new Promise((resolve) => {
      document.getElementById('error-text').textContent = text;
      errorBox.addEventListener('close', () => resolve(), { once: true });
      errorBox.showModal();
      errorBox.querySelector('button').focus();
    });
  }

  return { askForInterval, showError, useFace };
})();
