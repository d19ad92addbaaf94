// Saves what the page made (a wave file, a plot's picture or numbers) as a file the browser
// downloads.
'use strict';

// The address stays valid long enough for the browser to have taken the file: it reads it
// after the click has returned.
const kDownloadAddressMs = 10000;

function saveFile(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), kDownloadAddressMs);
}
