// The page's service workers and their states.
function () {
  return navigator.serviceWorker.getRegistration().then(function (r) {
    if (!r) return null;
    return ['installing', 'waiting', 'active'].map(function (k) {
      return r[k] ? k + ': ' + r[k].scriptURL + ' ' + r[k].state : k + ': none';
    }).concat(['controller: ' + (navigator.serviceWorker.controller ? 'yes' : 'none')]);
  });
}
