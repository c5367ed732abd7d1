// Keeps the page, the module, its data and the navigation port, so that a second visit starts
// without a network. The build writes the cache's name from the files' contents, so a new build
// replaces the old cache; until then every request is served from it first.
const CACHE = "skiffmelee-SKIFF_CACHE_STAMP";
const FILES = [
  "./", "index.html", "page.mjs", "NavPort.mjs", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon.svg",
  "skiffmelee.js", "skiffmelee.wasm", "skiffmelee.data", "recast-navigation.wasm-compat.js",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("skiffmelee-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && new URL(event.request.url).origin === self.location.origin) cache.put(event.request, response.clone());
    return response;
  }));
});
