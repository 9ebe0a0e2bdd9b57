// The offline copy, which the service worker (sw.js) keeps: the program's
// files from its install on, and the pictures this page fetched before it was
// there.  A newer version's worker waits until every page of this version has
// all it will ever ask for, so that no page runs with files of two versions;
// this page says so as soon as it has them.

var temTudo = false;

function registrarCopia(imagens) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext)
    return;
  navigator.serviceWorker.register('sw.js').then(function (registro) {
    avisarQuemEspera(registro);
    registro.addEventListener('updatefound', function () {
      var novo = registro.installing;
      if (novo)
        novo.addEventListener('statechange', function () {
          avisarQuemEspera(registro);
        });
    });
    return navigator.serviceWorker.ready;
  }).then(function (registro) {
    if (registro.active && imagens.length)
      registro.active.postMessage({guardar: imagens.map(comVersao)});
  }).catch(function (e) {
    console.warn('Velmora: sem cópia para jogar sem rede:', e);
  });
}

// A worker of a newer version, waiting, is told that this page needs nothing more.
function avisarQuemEspera(registro) {
  if (temTudo && registro.waiting)
    registro.waiting.postMessage({temTudo: true});
}

function jaTemTudo() {
  temTudo = true;
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.getRegistration().then(function (registro) {
      if (registro)
        avisarQuemEspera(registro);
    });
}
