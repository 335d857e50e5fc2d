// The game's offline copy: every file of one build in one cache named after the build.
// A new build installs beside the old one, all files or none, and takes over once no
// page of the old build is open (it never swaps files under a running game); then the
// old cache goes whole. Progress lives in IndexedDB and is never touched here.
const CACHE = 'keyhole-@KH_VERSION@';
const FILES = @KH_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('keyhole-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's own files from its cache (the page under any query: ?level=12), anything
// else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigate = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(navigate ? './' : request, { ignoreSearch: navigate }))
    .then((hit) => hit || fetch(request)));
});
