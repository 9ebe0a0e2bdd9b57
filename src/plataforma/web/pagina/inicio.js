// The page's start: the program and the first pictures fetched side by
// side, the program started once it is ready and the scale settled; Jogar de novo.

// Once, when the page next has nothing to do.
var feitoDepois = false;
function depoisDoInicio(f) {
  if (feitoDepois)
    return;
  feitoDepois = true;
  if (window.requestIdleCallback)
    requestIdleCallback(f, {timeout: 2000});
  else
    setTimeout(f, 500);
}

// The first frame is shown: the other pictures come in the background, and
// the offline copy is made once the program rests; then too the manifest,
// whose icons a browser fetches as soon as it knows it (to tell whether the
// page can be installed), which the first frame had no need to wait for.
function aoPrimeiroQuadro() {
  imagensAoFundo();
  depoisDoInicio(function () {
    registrarCopia();
    var manifesto = document.createElement('link');
    manifesto.rel = 'manifest';
    manifesto.href = 'velmora.webmanifest';
    document.head.appendChild(manifesto);
  });
}

function comecar() {
  ajustar();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    avisar('Este navegador não executa WebAssembly, de que o Velmora precisa. ' +
           'Abra a página num navegador atual (Firefox, Chrome, Edge ou Safari).');
    return;
  }
  mostrar('carregando');
  var modulo = compilarPrograma();
  // The first pictures asked for, then the program's factory.
  var escolha = escolherEscala();
  var escala = escolha.then(comecarImagens);
  var programa = Promise.all([modulo, escolha.then(carregarFabrica)]).then(function (r) {
    return prepararPrograma(r[0]);
  });
  Promise.all([modulo, programa, escala]).then(function (r) {
    document.getElementById('de-novo').onclick = function () {
      imagensParaNovaRodada();
      iniciar(prepararPrograma(r[0]), r[2]);
    };
    iniciar(r[1], r[2]);
  }).catch(function (e) {
    console.error(e);
    avisar('Não foi possível carregar o Velmora: ' + e.message + '. Verifique a rede e recarregue a página.');
  });
}

comecar();
