// The page's start: the program and the first pictures fetched side by
// side, the program started once it is ready and the scale settled; Jogar de
// novo; a game that goes on in another tab, and its takeover.  Each run is
// lent what it asks of the page's other parts (prepararPrograma, programa.js).

// Toma de partes: raiz, mostrar, avisar.
// Toma de ajuste: ajustar, escolherEscala.
// Toma de estado: semEstado.
// Toma de situacao: mostrarSituacao.
// Toma de programa: compilarPrograma, carregarFabrica, prepararPrograma, iniciar, pararPrograma.
// Toma de maos: soltarMaos.
// Toma de progresso: programaRecebido.
// Toma de imagens: imagensParaNovaRodada, temImagem, tomarImagem, linhaDaImagem, aguardarImagens,
//   comecarImagens, imagensAoFundo.
// Toma de copia: registrarCopia.
// Toma de abas: posse, aoPerderJogo, aoAcabarJogo, conferirDono, tomarJogo.
// Toma de guarda: haJogoGuardado, guardarJogo, buscarJogo, semJogo.
// Toma de teclado: soltarTeclado.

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

// What every run of the program is lent (prepararPrograma).
var servicosDoPrograma = {
  tomarImagem: tomarImagem,
  temImagem: temImagem,
  linhaDaImagem: linhaDaImagem,
  aguardarImagens: aguardarImagens,
  guardar: guardarJogo,
  buscar: buscarJogo,
  primeiroQuadro: aoPrimeiroQuadro,
};

// A new run of the program, once it can be made.
var rodar = null;

// A run started afresh: nothing held, nothing of the last run's game or state.
function iniciarDoZero(programa, escala) {
  soltarMaos();
  soltarTeclado();
  semJogo();
  semEstado();
  mostrarSituacao();
  iniciar(programa, escala);
}

// The game taken by another tab: this one stops at once and says so, with
// the control that takes it back (with every move made there); ended there,
// this one goes back to the title menu.
aoPerderJogo = function () {
  pararPrograma();
  semJogo();
  mostrar('outra-aba');
};
aoAcabarJogo = function () {
  if (rodar && raiz.dataset.parte === 'outra-aba')
    rodar();
};
document.getElementById('jogar-aqui').onclick = function () {
  if (rodar)
    tomarJogo().then(function () {
      if (raiz.dataset.parte === 'outra-aba')
        rodar();
    });
};

function comecar() {
  ajustar();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    avisar('Este navegador não executa WebAssembly, de que o Velmora precisa. ' +
           'Abra a página num navegador atual (Firefox, Chrome, Edge ou Safari).');
    return;
  }
  mostrar('carregando');
  var modulo = compilarPrograma(programaRecebido);
  // The first pictures asked for (the table's too where a kept game opens on
  // it), then the program's factory.
  var escolha = escolherEscala();
  var escala = escolha.then(function (e) {
    return comecarImagens(e, haJogoGuardado);
  });
  var programa = Promise.all([modulo, escolha.then(carregarFabrica)]).then(function (r) {
    return prepararPrograma(r[0], servicosDoPrograma);
  });
  // A game kept and played in another tab is not gone into here (abas.js).
  var livre = haJogoGuardado() ? conferirDono() : Promise.resolve(true);
  Promise.all([modulo, programa, escala, livre]).then(function (r) {
    var primeiro = r[1];
    rodar = function () {
      pararPrograma();
      if (primeiro === null) {
        imagensParaNovaRodada();
        primeiro = prepararPrograma(r[0], servicosDoPrograma);
      }
      var p = primeiro;
      primeiro = null;
      iniciarDoZero(p, r[2]);
    };
    document.getElementById('de-novo').onclick = rodar;
    // Taken by another tab meanwhile: not played here either.
    if (r[3] && (posse || !haJogoGuardado()))
      rodar();
    else
      mostrar('outra-aba');
  }).catch(function (e) {
    console.error(e);
    avisar('Não foi possível carregar o Velmora: ' + e.message + '. Verifique a rede e recarregue a página.');
  });
}

comecar();
