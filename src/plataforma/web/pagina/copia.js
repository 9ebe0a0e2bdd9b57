// The offline copy, which the service worker (sw.js) keeps: the program's
// files from its install on, the pictures it sees fetched, and those this
// page fetched before it was there.  A newer version's worker waits until
// every page of this version has all it will ever ask for, so that no page
// runs with files of two versions; this page says so as soon as it has them
// (every picture of its scale).  What it says to the worker is stated at the
// top of sw.js.

// Toma de partes: comVersao.
// Toma de baixar: aoTerTodas.
// Toma de imagens: pedacosBaixados.

var temTudo = false;
var copiaRegistrada = false;

function registrarCopia() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext)
    return;
  copiaRegistrada = true;
  navigator.serviceWorker.register('sw.js').then(function (registro) {
    // A newer worker may be installing already, or be found later.
    function vigiar(novo) {
      if (novo)
        novo.addEventListener('statechange', function () {
          avisarQuemEspera(registro);
        });
    }
    vigiar(registro.installing);
    registro.addEventListener('updatefound', function () {
      vigiar(registro.installing);
    });
    avisarQuemEspera(registro);
    guardarImagens();
  }).catch(function (e) {
    console.warn('Velmora: sem cópia para jogar sem rede:', e);
  });
}

// The pictures fetched so far, kept by the worker where it did not see them come.
function guardarImagens() {
  if (!copiaRegistrada)
    return;
  var nomes = pedacosBaixados();
  navigator.serviceWorker.ready.then(function (registro) {
    if (registro.active && nomes.length)
      registro.active.postMessage({guardar: nomes.map(comVersao)});
  });
}

// A worker of a newer version, waiting, is told that this page needs nothing more.
function avisarQuemEspera(registro) {
  if (temTudo && registro.waiting)
    registro.waiting.postMessage({temTudo: true});
}

// Once every piece of the scale is in (baixar.js tells).
function jaTemTudo() {
  if (temTudo)
    return;
  temTudo = true;
  guardarImagens();
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.getRegistration().then(function (registro) {
      if (registro)
        avisarQuemEspera(registro);
    });
}
aoTerTodas = jaTemTudo;
