// The lowest part: it may take nothing from the others (nor from a regular
// expression, whose words are no names).

// Toma de topo: tarde.

var nome = 'base';
var palavra = /^[\w/]+ (usar)$/;

function contar() {
  return tarde() + 1;
}
