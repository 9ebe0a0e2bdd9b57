// The pictures of the scale chosen, fetched whole.

var IMAGENS = {1: 'img.dat', 2: 'img2x.dat'};

// The pictures of the chosen scale.  Without a network, or where the site
// has no 2x pictures and the scale was not asked for, the other scale's are
// taken instead.  A file the site does not have is left out: the program
// then says so.  Resolves to {escala, nome, bytes or null}.
function buscarImagens(escolha) {
  function buscar(escala) {
    return fetch(comVersao(IMAGENS[escala]), {credentials: 'same-origin'}).then(function (r) {
      if (!r.ok)
        return {escala: escala, nome: IMAGENS[escala], bytes: null};
      return r.arrayBuffer().then(function (b) {
        return {escala: escala, nome: IMAGENS[escala], bytes: new Uint8Array(b)};
      });
    });
  }
  var outra = 3 - escolha.escala;
  return buscar(escolha.escala).then(function (r) {
    if (r.bytes === null && escolha.escala === 2 && !escolha.pedida)
      return buscar(1);
    return r;
  }, function () {
    return buscar(outra).catch(function () {
      return {escala: escolha.escala, nome: IMAGENS[escolha.escala], bytes: null};
    });
  });
}
