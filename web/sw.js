// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: installed on the first visit, it keeps every file of the site in one
// cache, named after their contents, and answers the site's requests from it, so that the program
// plays with no network from then on. A site with other files has another name: its worker installs
// beside the old one, takes over at once and deletes the old cache. Nothing else is stored, and no
// request leaves for another origin. (web/offline.py fills in the name and the list.)
'use strict';

const CACHE = '@CACHE@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('smekalka-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (?scale=1): the cached page is the same page.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
    .then((cached) => cached || fetch(request)));
});
