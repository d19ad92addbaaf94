// A plot saved as a file: its picture as PNG, under its caption and its legend, or its sweep's
// numbers as CSV.
'use strict';

const TartiniPlotExport = (function () {
  // The plot u's canvas on white, under caption (the figure's text) and the legend, which
  // uPlot keeps out of its canvas: each series' colour and name on the right.
  function savePng(u, caption, name) {
    const source = u.ctx.canvas;
    const captionHeight = Math.round(24 * devicePixelRatio);
    const canvas = document.createElement('canvas');
    canvas.width = source.width;
    canvas.height = source.height + captionHeight;
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = '#000';
    ctx.font = `${14 * devicePixelRatio}px "Liberation Sans", Arial, sans-serif`;
    ctx.fillText(caption, 8 * devicePixelRatio, 17 * devicePixelRatio);
    ctx.textAlign = 'right';
    let right = canvas.width - 8 * devicePixelRatio;
    for (const series of u.series.slice(1).reverse()) {
      ctx.fillStyle = '#000';
      ctx.fillText(series.label, right, 17 * devicePixelRatio);
      right -= ctx.measureText(series.label).width + 6 * devicePixelRatio;
      ctx.fillStyle = series.stroke();
      ctx.fillRect(right - 14 * devicePixelRatio, 11 * devicePixelRatio, 14 * devicePixelRatio, 3 * devicePixelRatio);
      right -= 30 * devicePixelRatio;
    }
    ctx.drawImage(source, 0, captionHeight);
    canvas.toBlob((blob) => saveFile(blob, name), 'image/png');
  }

  // csv: the sweep's, as tartini-waves sweep prints it.
  function saveCsv(csv, name) {
    saveFile(new Blob([csv], { type: 'text/csv' }), name);
  }

  return { savePng, saveCsv };
})();
