// Its own names, a property, an object's key and a string are no use of
// another part's names.

// Toma de base: contar, nome.

function usar(nome) {
  var tarde = {nome: 1};
  return contar() + tarde.nome + nome + 'contar';
}
