// A piece's pictures handed over: each held to its header and to the
// datafile check's bounds before anything decodes it (decodificacao.js), then
// queued, in their order, for the program to take (imagens.js), which checks
// them again (pedacos.cpp).

// Toma de programa: acordarPrograma.
// Toma de cabecalho_webp: tamanhoDoWebp.
// Toma de decodificacao: decodificar.
// Toma de carga: FALHA_CHEGOU, FALHA_AUSENTE, FALHA_DANIFICADO, FALHA_GRANDE, limite, carga, rodada.

// The pictures of a piece that came, for the run `paraRodada`, handed over in
// their order; those of a piece missing from the site come as missing, of one
// longer than listed as damaged.  Each is held to its header before it is
// decoded, in the order they are handed over, as the program counts them.
function entregar(p, paraRodada) {
  var c = carga;
  var imagens = p.imagens.map(function (im) {
    if (p.estado === 'ausente')
      return {falha: FALHA_AUSENTE};
    var falha = p.estado === 'danificado' || !im.certa ? FALHA_DANIFICADO : conferir(im, p.dados);
    if (falha !== FALHA_CHEGOU)
      return {falha: falha};
    return {pixels: decodificar(p.dados.subarray(im.inicio, im.inicio + im.bytes), im.largura, im.altura)};
  });
  c.decodificando = c.decodificando.then(function () {
    return p.imagens.reduce(function (antes, im, k) {
      return antes.then(function () {
        if (c !== carga || paraRodada !== rodada)
          return;
        var ultima = k === p.imagens.length - 1;
        if (!imagens[k].pixels)
          return chegou(im, null, imagens[k].falha, paraRodada, ultima);
        return imagens[k].pixels.then(function (rgba) {
          chegou(im, rgba, rgba === null ? FALHA_DANIFICADO : FALHA_CHEGOU, paraRodada, ultima);
        });
      });
    }, Promise.resolve());
  });
}

// Whether a picture may be decoded: its header's size the list's, within the
// datafile check's bounds (a side, and this run's pictures together as
// decoded, four bytes a pixel); its fault when not.
function conferir(im, dados) {
  var t = tamanhoDoWebp(dados.subarray(im.inicio, im.inicio + im.bytes));
  if (t === null || t.largura !== im.largura || t.altura !== im.altura)
    return FALHA_DANIFICADO;
  var bytes = im.largura * im.altura * 4;
  if (im.largura > limite('lado') || im.altura > limite('lado') || carga.somadas + bytes > limite('juntas'))
    return FALHA_GRANDE;
  carga.somadas += bytes;
  return FALHA_CHEGOU;
}

// The program is woken once a piece's pictures are all in, or by a fault, not
// for each of a piece's pictures (the table's has some sixty).
function chegou(im, rgba, falha, paraRodada, ultima) {
  if (paraRodada !== rodada)
    return;
  carga.chegadas.push({entrada: im.entrada, largura: im.largura, altura: im.altura, falha: falha, rgba: rgba});
  if (ultima || falha !== FALHA_CHEGOU)
    acordarPrograma();
}
