// A function's own names, a property, an object's key and a string are no
// use of another part's names: base's nome is named here and not used.

// Toma de base: contar, nome.

function usar(tarde) {
  var conta = {nome: 1};
  return contar() + conta.nome + tarde + 'nome';
}
