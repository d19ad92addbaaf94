// The window's size on screen: the same pixels, at a scale that shows each of them sharply.
// In the page the window keeps its design size where it fits and shrinks as a whole where it
// does not; in a presentation it is shown alone, as large as the screen allows. The panel and
// the plots sit beside the window where there is room, else under it.
'use strict';

const TartiniLayout = (function () {
  const windowElement = document.getElementById('window');
  const canvas = document.getElementById('image');
  const stage = document.querySelector('.stage');
  const side = document.querySelector('.side');
  const presentationButton = document.getElementById('presentation-button');
  const fullscreenButton = document.getElementById('fullscreen-button');
  let presenting = false;
  let focusBeforePresenting = null;

  // Every raster pixel covers the same whole number of device pixels, k, so that a 1-pixel
  // curve stays an even line: the window's scale is k / devicePixelRatio. k is the one wanted
  // or the largest below it that fits; where not even one device pixel per raster pixel fits,
  // the window shrinks to the room there is.
  function sharpScale(wantedDevicePixels, fit) {
    const ratio = window.devicePixelRatio;
    let k = Math.max(1, wantedDevicePixels);
    while (k > 1 && k / ratio > fit) --k;
    return k / ratio <= fit ? k / ratio : fit;
  }

  // In the page: the design size, or the nearest sharp scale to it (at 125 % display scaling,
  // one device pixel per raster pixel), no wider than the page.
  function pageScale(width) {
    const body = getComputedStyle(document.body);
    const room = document.documentElement.clientWidth - parseFloat(body.marginLeft) -
        parseFloat(body.marginRight);
    return sharpScale(Math.ceil(window.devicePixelRatio - 0.5), room / width);
  }

  // In a presentation: the largest whole number of device pixels per raster pixel that fits.
  function presentationScale(width, height) {
    const viewport = document.documentElement;
    const fit = Math.min(viewport.clientWidth / width, viewport.clientHeight / height);
    return sharpScale(Math.floor(fit * window.devicePixelRatio + 1e-9), fit);
  }

  // x moved to the nearest device pixel's edge, in CSS pixels.
  function onDevicePixel(x) {
    return Math.round(x * window.devicePixelRatio) / window.devicePixelRatio;
  }

  // The CSS pixels that take x to the nearest device pixel's edge.
  function towardsDevicePixelEdge(x) {
    return onDevicePixel(x) - x;
  }

  // The window is scaled from its top left corner; its margins give the page the room the
  // scaled window takes.
  function place() {
    const width = windowElement.offsetWidth;
    const height = windowElement.offsetHeight;
    // Not built yet, or ended: an ended demo leaves the presentation, so that its notice shows.
    if (width === 0) {
      setPresenting(false);
      return;
    }
    const scale = presenting ? presentationScale(width, height) : pageScale(width);
    const style = windowElement.style;
    if (presenting) {
      // Centred by the transform: a position in the layout would be rounded to 1/64 pixel.
      const viewport = document.documentElement;
      const left = onDevicePixel((viewport.clientWidth - width * scale) / 2);
      const top = onDevicePixel((viewport.clientHeight - height * scale) / 2);
      style.margin = '';
      style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
      // Where the window is, for what the presentation shows under it (its view's caption).
      const body = document.body.style;
      body.setProperty('--presented-left', left + 'px');
      body.setProperty('--presented-bottom', top + height * scale + 'px');
      body.setProperty('--presented-width', width * scale + 'px');
    } else {
      style.marginRight = width * (scale - 1) + 'px';
      style.marginBottom = height * (scale - 1) + 'px';
      style.transform = `scale(${scale})`;
      const box = windowElement.getBoundingClientRect();
      const dx = towardsDevicePixelEdge(box.left + window.scrollX);
      const dy = towardsDevicePixelEdge(box.top + window.scrollY);
      style.transform = `translate(${dx}px, ${dy}px) scale(${scale})`;
    }
    // Shrunk below one device pixel per raster pixel, nearest-neighbour would drop rows.
    canvas.classList.toggle('downscaled', scale * window.devicePixelRatio < 1 - 1e-9);
    placeSide();
  }

  // The window stays in view while the panel and the plots beside it scroll, where it fits
  // the viewport's height; what is under it comes back into view as the page scrolls back up.
  // (Sticking moves the window down, never sideways, and keeps its height.)
  function placeSide() {
    const windowHeight = windowElement.getBoundingClientRect().height;  // as scaled
    const beside = !presenting && side.offsetLeft > stage.offsetLeft &&
        windowHeight + parseFloat(getComputedStyle(document.body).marginTop) <=
            document.documentElement.clientHeight;
    document.body.classList.toggle('beside', beside);
  }

  function setPresenting(on) {
    if (on === presenting) return false;
    presenting = on;
    if (on) focusBeforePresenting = document.activeElement;
    document.body.classList.toggle('presenting', on);
    presentationButton.setAttribute('aria-pressed', String(on));
    place();
    if (!on) focusBeforePresenting?.focus();
    return true;
  }

  // A browser may refuse full screen (a page in a frame that does not allow it): the page
  // then stays as it is, and the button unpressed.
  function toggleFullscreen() {
    const change = document.fullscreenElement
        ? document.exitFullscreen()
        : document.documentElement.requestFullscreen?.();
    change?.catch(() => {});
  }

  // A change of the display's pixel ratio (the browser's zoom, another screen) comes as a
  // change of the resolution media query, which must then be asked again for the new ratio.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
        'change', () => {
          place();
          watchPixelRatio();
        }, { once: true });
  }

  presentationButton.addEventListener('click', () => setPresenting(!presenting));
  fullscreenButton.addEventListener('click', toggleFullscreen);
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
  });
  TartiniKeyboard.define('presentation', () => setPresenting(!presenting));
  TartiniKeyboard.define('fullscreen', toggleFullscreen);
  TartiniKeyboard.define('leave-presentation', () => setPresenting(false));
  // A button that does what a key does shows the key and tells it to assistive technology.
  for (const button of document.querySelectorAll('[data-shortcut]')) {
    const row = kShortcuts.find((candidate) => candidate.action === button.dataset.shortcut);
    button.setAttribute('aria-keyshortcuts', row.key);
    button.querySelector('kbd').textContent = row.key.toUpperCase();
  }
  window.addEventListener('resize', place);
  // The window gets its size once the module has described it; the side moves when it wraps.
  const observer = new ResizeObserver(place);
  observer.observe(windowElement);
  observer.observe(side);
  watchPixelRatio();

  return { isPresenting: () => presenting };
})();
