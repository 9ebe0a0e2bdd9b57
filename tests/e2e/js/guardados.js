// The names of the files every cache of the page's origin keeps.
function () {
  return caches.keys().then(function (nomes) {
    return Promise.all(nomes.map(function (n) {
      return caches.open(n).then(function (c) { return c.keys(); });
    }));
  }).then(function (listas) {
    return [].concat.apply([], listas).map(function (p) {
      return new URL(p.url).pathname.split('/').pop();
    });
  });
}
