// The game's state as the program hands it at every change (src/estado.h
// names its fields): kept, and told to the page's later parts by an event,
// 'velmora-estado', whose detail it is, so that none of them is called from here.
// Its listeners run while the program waits for its call to return: they
// queue what they do, never call into it.

var estadoDoJogo = null;

function receberEstado(texto) {
  var e;
  try {
    e = JSON.parse(texto);
  } catch (erro) {
    console.warn('Velmora: estado ilegível:', erro);
    return;
  }
  estadoDoJogo = e;
  window.dispatchEvent(new CustomEvent('velmora-estado', {detail: e}));
}

// A new run of the program has told nothing yet.
function semEstado() {
  estadoDoJogo = null;
}
