// The page's start: the program and the pictures fetched side by side, the
// program started once both are in; Tentar de novo and Jogar de novo.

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

// The first frame is shown: the page has all it will ask for; the offline
// copy is made once the program rests.
function aoPrimeiroQuadro(imagens) {
  jaTemTudo();
  depoisDoInicio(function () {
    registrarCopia(imagens.bytes !== null ? [imagens.nome] : []);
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
  var programa = Promise.all([modulo, programaCarregado]).then(function (r) {
    return prepararPrograma(r[0]);
  });
  var imagens = escolherEscala().then(buscarImagens);
  Promise.all([modulo, programa, imagens]).then(function (r) {
    document.getElementById('de-novo').onclick = function () {
      iniciar(prepararPrograma(r[0]), r[2]);
    };
    iniciar(r[1], r[2]);
  }).catch(function (e) {
    console.error(e);
    avisar('Não foi possível carregar o Velmora: ' + e.message + '. Verifique a rede e recarregue a página.');
  });
}

document.getElementById('tentar').onclick = function () {
  location.reload();
};
comecar();
