// Keeps the game's files so that it starts and plays with no connection. The version changes with
// every build (scripts/web writes it), so a new build replaces the old files in one go.
'use strict';
var VERSION = 'quiltora-@VERSION@';
var FILES = ['./', 'index.html', 'quiltora-page.js', 'quiltora.js', 'quiltora.wasm', 'quiltora-data.js',
             'quiltora.data',
             'manifest.webmanifest', 'icons/quiltora.svg', 'icons/quiltora-128.png', 'icons/quiltora-256.png',
             'icons/quiltora-512.png', 'privacy/index.html'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== VERSION; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from the cache first; anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
