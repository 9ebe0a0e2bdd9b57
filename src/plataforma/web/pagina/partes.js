// What the page shows, and the elements every other part of it reaches.
// (The page's script is these files, in the order cmake/web.cmake names them,
// joined into one function: each is a part of that one script.)

var LARGURA = 800, ALTURA = 600;

var raiz = document.documentElement;
var palco = document.getElementById('palco');
var tela = document.getElementById('tela');
var estado = document.getElementById('estado');
var aviso = document.getElementById('aviso');
var textoAviso = document.getElementById('aviso-texto');
var fim = document.getElementById('fim');
var outraAba = document.getElementById('outra-aba');

// The version of the site this page is, which its other files are asked for by.
var VERSAO = document.querySelector('meta[name="velmora-versao"]').content;

function comVersao(nome) {
  return nome + '?v=' + encodeURIComponent(VERSAO);
}

// What the page shows: 'carregando', 'jogo', 'aviso' (a message of the
// program's, or the page's own), 'fim' (the program ended) or 'outra-aba'
// (the game goes on in another tab).  The stage
// keeps its place whatever is shown (estilo.css hides the canvas but in a
// game), so the canvas's size is known from the start.  How far a wait is
// (the loading, a screen's pictures) is shown over it by progresso.js.
function mostrar(parte) {
  raiz.dataset.parte = parte;
  estado.hidden = true;
  aviso.hidden = parte !== 'aviso';
  fim.hidden = parte !== 'fim';
  outraAba.hidden = parte !== 'outra-aba';
}

// A message, whose "Tentar de novo" reloads the page.
function avisar(texto) {
  avisarComRetorno(texto, null);
}

// A message, whose "Tentar de novo" goes back to what the page showed and
// calls `tentar` (null: reloads the page).
var aoTentar = null;
function avisarComRetorno(texto, tentar) {
  var antes = raiz.dataset.parte;
  textoAviso.textContent = texto;
  aoTentar = tentar === null ? null : function () {
    mostrar(antes === 'aviso' ? 'carregando' : antes);
    tentar();
  };
  mostrar('aviso');
}

document.getElementById('tentar').onclick = function () {
  var f = aoTentar;
  aoTentar = null;
  if (f)
    f();
  else
    location.reload();
};
