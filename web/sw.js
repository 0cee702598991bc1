// The offline copy of the game: every file of the site in a cache named for its build, served from there
// first. The build writes its id in place of the marker below (cmake/web_site.cmake), so a new build's
// service worker fills a new cache, takes over, and deletes the old one.
'use strict';

const BUILD_ID = '@BUILD_ID@';
const CACHE = 'tovanix-' + BUILD_ID;
const SITE_FILES = [
  './',
  'index.html',
  'page.css',
  'page.js',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'tovanix.js',
  'tovanix.wasm',
  'tovanix.data',
];

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache: the files must be this build's, not an older copy it kept.
  const requests = SITE_FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((n) => n.startsWith('tovanix-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page's query only carries options for the game: index.html?seed=3 is index.html.
  const key = url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(key).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok && response.type === 'basic') cache.put(key, response.clone());
      return response;
    }))));
});
