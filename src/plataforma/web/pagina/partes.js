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

// The version of the site this page is, which its other files are asked for by.
var VERSAO = document.querySelector('meta[name="velmora-versao"]').content;

function comVersao(nome) {
  return nome + '?v=' + encodeURIComponent(VERSAO);
}

// What the page shows: 'carregando', 'jogo', 'aviso' (a message of the
// program's, or the page's own) or 'fim' (the program ended).  The stage
// keeps its place whatever is shown (estilo.css hides the canvas but in a
// game), so the canvas's size is known from the start.
function mostrar(parte) {
  raiz.dataset.parte = parte;
  estado.hidden = true;
  aviso.hidden = parte !== 'aviso';
  fim.hidden = parte !== 'fim';
  // The word that the program is coming only when it is slow to come: a
  // page's first text makes the browser ready its fonts, which the first
  // frame has no need to wait for.
  if (parte === 'carregando')
    setTimeout(function () {
      if (raiz.dataset.parte === 'carregando')
        estado.hidden = false;
    }, 400);
}

function avisar(texto) {
  textoAviso.textContent = texto;
  mostrar('aviso');
}
