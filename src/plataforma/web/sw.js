// The page's copy for playing without a network: the program's files when the
// page is first installed, the pictures of a scale when they are first used,
// all in one cache named after the version and the commit; a newer page's
// worker deletes the caches of older ones.
'use strict';

var CACHE = 'velmora-@VERSAO_CACHE@';
var PROGRAMA = [@ARQUIVOS_DO_PROGRAMA@];
var IMAGENS = ['img.dat', 'img2x.dat'];

function eImagem(endereco) {
  var nome = new URL(endereco, self.location.href).pathname.split('/').pop();
  return IMAGENS.indexOf(nome) >= 0;
}

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll(PROGRAMA);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (nomes) {
    return Promise.all(nomes.filter(function (n) {
      return n.indexOf('velmora-') === 0 && n !== CACHE;
    }).map(function (n) {
      return caches.delete(n);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The cache first; what is not there comes from the network, and a picture
// file that comes is kept.
self.addEventListener('fetch', function (e) {
  var pedido = e.request;
  if (pedido.method !== 'GET' || new URL(pedido.url).origin !== self.location.origin)
    return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(pedido, {ignoreSearch: true}).then(function (guardada) {
      if (guardada)
        return guardada;
      return fetch(pedido).then(function (resposta) {
        if (resposta.ok && eImagem(pedido.url))
          return c.put(pedido.url.split('?')[0], resposta.clone()).then(function () {
            return resposta;
          });
        return resposta;
      });
    });
  }));
});

// The page names the picture file it fetched before this worker was there.
self.addEventListener('message', function (e) {
  var nome = e.data && e.data.guardar;
  if (typeof nome !== 'string' || IMAGENS.indexOf(nome) < 0)
    return;
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.match(nome).then(function (guardada) {
      return guardada || c.add(nome);
    });
  }));
});
