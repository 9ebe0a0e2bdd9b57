// Toma de meio:
//   usar.
// Toma de ninguem: nada.

var nome = 1;

function tarde() {
  return usar(contar()) / 2;
}
