// The page's files kept for a start without a network: every request goes
// to the network first and its answer is kept; without a network, the kept
// answer serves. So an online page is always the newest one.
const Cache = 'pcxpaint';
const Files = ['./', 'index.html', 'page.css', 'page.js', 'input.js', 'files.js', 'offline.js',
               'pcxpaint.js', 'pcxpaint.wasm', 'pcxpaint.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(Cache).then((c) => c.addAll(Files)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  const request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  e.respondWith(fetch(request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      e.waitUntil(caches.open(Cache).then((c) => c.put(request, copy)));
    }
    return answer;
  }, () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
