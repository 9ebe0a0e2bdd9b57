// The lowest part: it may take nothing from the others.

// Toma de topo: tarde.

var nome = 'base';

function contar() {
  return tarde() + 1;
}
