// The panel's tones: f1 and f2 together, or 2f1-f2 alone, played by the browser's audio at the
// volume the slider sets, following the explored primaries.
'use strict';

const TartiniTones = (function () {
  const kFade = 0.02;  // seconds of the tones' fades in and out

  // The tones as an audio graph in context: steady sines at the frequencies, each of amplitude
  // 10^(levelDb/20), through one gain that fades in over 20 ms from startTime. stop(time) fades
  // out over 20 ms; setLevel and setFrequencies change a sounding graph smoothly.
  function buildToneGraph(context, frequencies, levelDb, startTime) {
    const gain = context.createGain();
    gain.gain.setValueAtTime(0, startTime);
    gain.gain.linearRampToValueAtTime(10 ** (levelDb / 20), startTime + kFade);
    gain.connect(context.destination);
    const oscillators = frequencies.map((frequency) => {
      const oscillator = context.createOscillator();
      oscillator.frequency.value = frequency;
      oscillator.connect(gain);
      oscillator.start(startTime);
      return oscillator;
    });
    return {
      setLevel(db, time) {
        gain.gain.cancelScheduledValues(time);
        gain.gain.setValueAtTime(gain.gain.value, time);
        gain.gain.linearRampToValueAtTime(10 ** (db / 20), time + kFade);
      },
      setFrequencies(list, time) {
        oscillators.forEach((oscillator, i) =>
          oscillator.frequency.setTargetAtTime(list[i], time, kFade / 3));
      },
      stop(time) {
        gain.gain.cancelScheduledValues(time);
        gain.gain.setValueAtTime(gain.gain.value, time);
        gain.gain.linearRampToValueAtTime(0, time + kFade);
        for (const oscillator of oscillators) oscillator.stop(time + kFade);
      },
    };
  }

  // The listen buttons and the volume; primaries() gives the explored {f1, ratio}. A press
  // plays its tones, a second press stops them, as does hiding the page.
  function create(primaries) {
    const buttons = {
      primaries: document.getElementById('listen-primaries'),
      dp: document.getElementById('listen-dp'),
    };
    const volume = document.getElementById('listen-volume');
    const volumeShown = document.getElementById('listen-volume-value');
    let audioContext = null;  // made on the first press: browsers allow sound only after a gesture
    let tones = null;  // what sounds: { graph, which }

    function frequencies(which) {
      const { f1, ratio } = primaries();
      const f2 = f1 * ratio;
      return which === 'dp' ? [2 * f1 - f2] : [f1, f2];
    }

    function volumeDb() {
      return Number(volume.value);
    }

    function showListening() {
      for (const [which, button] of Object.entries(buttons)) {
        button.setAttribute('aria-pressed', String(tones?.which === which));
      }
    }

    function stop() {
      if (!tones) return;
      tones.graph.stop(audioContext.currentTime);
      tones = null;
      showListening();
    }

    function toggle(which) {
      const wasPlaying = tones?.which;
      stop();
      if (wasPlaying === which) return;
      audioContext ??= new AudioContext();
      audioContext.resume();
      const graph = buildToneGraph(audioContext, frequencies(which), volumeDb(),
                                   audioContext.currentTime);
      tones = { graph, which };
      showListening();
    }

    // The primaries changed: sounding tones glide to them.
    function retune() {
      if (tones) tones.graph.setFrequencies(frequencies(tones.which), audioContext.currentTime);
    }

    for (const [which, button] of Object.entries(buttons)) {
      button.addEventListener('click', () => toggle(which));
    }
    volume.addEventListener('input', () => {
      TartiniLanguage.show(volumeShown, 'volumeValue', { level: volumeDb() });
      if (tones) tones.graph.setLevel(volumeDb(), audioContext.currentTime);
    });
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) stop();
    });

    return { retune, stop };
  }

  return { buildToneGraph, create };
})();
