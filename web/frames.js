// When the page's work runs relative to the browser's frames: a change is shown in the frame it
// came in, and what is no part of that frame waits until it has been painted.
'use strict';

// callback runs once the next frame has been painted: a task queued from the frame's start
// runs after its paint.
function afterThePaint(callback) {
  requestAnimationFrame(() => setTimeout(callback, 0));
}

// Runs job at most once a frame. The first ask of a frame runs it at once, to be painted with
// that frame; asks after it in the same frame wait for the next frame's start, where job runs
// once, for them all: asks faster than the frames leave no queue behind. An ask may wait for
// the frame to be painted first (afterPaint), as a job that takes the page's thread for long
// should. pending(true) says an ask waits; pending(false) once none does.
function onceAFrame(job, pending) {
  let ranThisFrame = false;
  let waiting = false;

  function runNow() {
    if (!ranThisFrame) requestAnimationFrame(() => { ranThisFrame = false; });
    ranThisFrame = true;
    job();
    if (!waiting) pending(false);
  }

  function runWaiting() {
    if (!waiting) return;
    waiting = false;
    runNow();
  }

  function ask(afterPaint = false) {
    if (!ranThisFrame && !afterPaint) {
      runNow();
      return;
    }
    pending(true);
    if (waiting) return;
    waiting = true;
    if (afterPaint) afterThePaint(runWaiting);
    else requestAnimationFrame(runWaiting);
  }

  return { ask };
}
