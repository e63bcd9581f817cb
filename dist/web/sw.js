// The page's service worker: keeps the site's files, so that the game starts
// without a network after its first visit. Each file comes from what is kept
// when there is a copy, and is fetched again meanwhile for the next start;
// the cache is named after the site's digest (written in when the site is
// built), so a new site replaces the old one whole.
'use strict';

var CACHE = 'erzfront-@SITE_DIGEST@';
var SITE = ['./', 'index.html', 'erzfront.js', 'erzfront.wasm', 'erzfront.data', 'erzfront.png',
            'erzfront-192.png', 'erzfront-512.png', 'erzfront.webmanifest', 'erzfront-texts.js'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SITE);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('erzfront-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// Whether the request is for one of the site's own files, whatever its
// address asks for (?scale=2, ?record).
function ofTheSite(request) {
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) {
    return false;
  }
  return SITE.indexOf('./' + url.pathname.slice(scope.pathname.length)) >= 0 ||
      SITE.indexOf(url.pathname.slice(scope.pathname.length)) >= 0;
}

// The site's files from what is kept, fetched again meanwhile for the next
// start; anything else (a replay beside the page) from the network, and what
// was kept of it only when the network fails.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var site = ofTheSite(request);
    return cache.match(request, { ignoreSearch: site }).then(function (copy) {
      var fresh = fetch(request).then(function (response) {
        if (response.ok && response.type === 'basic') {
          cache.put(site ? new URL(request.url).pathname : request, response.clone());
        }
        return response;
      });
      if (copy && site) {
        // Offline the fetch fails; the copy has answered already.
        fresh.catch(function () {});
        return copy;
      }
      return copy ? fresh.catch(function () { return copy; }) : fresh;
    });
  }));
});
