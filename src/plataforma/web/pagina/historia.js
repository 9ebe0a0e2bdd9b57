// A game is an entry in the page's history, so that the phone's back gesture
// or button, and the browser's, leave it as ESC does.  A game that ends
// otherwise takes its entry off; elsewhere back does what it always does.

// Toma de guarda: emJogo.
// Toma de controles: sairDoJogo.

var ENTRADA_DO_JOGO = 'velmora-jogo';
var naEntrada = false;      // the entry shown is the game's
var voltando = false;       // the page went back off it itself: that popstate is its own
var entrarDepois = false;   // a game began meanwhile

function entrarNaHistoria() {
  // After a reload in a game the entry shown is still the game's.
  if (!(history.state && history.state.velmora === ENTRADA_DO_JOGO))
    history.pushState({velmora: ENTRADA_DO_JOGO}, '');
  naEntrada = true;
}

function historiaDoJogo() {
  if (emJogo) {
    if (voltando)
      entrarDepois = true;
    else
      entrarNaHistoria();
  } else {
    entrarDepois = false;
    if (naEntrada) {
      naEntrada = false;
      voltando = true;
      history.back();
    }
  }
}
window.addEventListener('velmora-em-jogo', historiaDoJogo);

window.addEventListener('popstate', function () {
  if (voltando) {
    voltando = false;
    if (entrarDepois) {
      entrarDepois = false;
      entrarNaHistoria();
    }
  } else if (naEntrada) {
    naEntrada = false;
    sairDoJogo();
  }
});
