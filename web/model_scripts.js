// The explore panel's scripts: the plotting library, the plots' sweeps' worker (which runs the
// model on the window's module), the panel's model, the plots and the Measure section. The page adds them, in this
// order, once the window is up, so that the window waits for none of them; classic scripts of
// the page's folder load from the file system too. loaded resolves when the last of them has
// run.
'use strict';

const TartiniModelScript = (function () {
  const kScripts = ['uPlot.iife.min.js', 'model_worker.js', 'sweep_worker.js', 'explore_model.js',
    'plots.js', 'measure.js'];
  let load;
  const loaded = new Promise((resolve, reject) => {
    load = () => {
      for (const name of kScripts) {
        const script = document.createElement('script');
        script.src = name;
        script.async = false;  // run in the order added
        script.onerror = reject;
        if (name === kScripts.at(-1)) script.onload = resolve;
        document.body.append(script);
      }
    };
  });
  return { load, loaded };
})();
