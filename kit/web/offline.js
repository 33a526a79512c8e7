// The page works without a network after one visit (sw.js keeps its files)
// and installs as an app (manifest.webmanifest).
'use strict';
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline use: ' + e.message));
  });
}
