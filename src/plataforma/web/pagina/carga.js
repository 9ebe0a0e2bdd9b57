// The pictures: the build packs each screen's into a piece of lossless WebP
// pictures (lista_de_imagens.js names them, in the order the screens are first
// met).  This part reads that list and keeps the pictures of the scale chosen
// as they come (`carga`) and what the program waits for (`espera`); baixar.js
// fetches the pieces, entrega.js hands their pictures over to be decoded,
// imagens.js hands them to the program, and progresso.js shows how far a wait is.

// Toma de partes: comVersao.

// The faults of plataforma.h (PEDACO_*).
var FALHA_CHEGOU = 0, FALHA_AUSENTE = 1, FALHA_DANIFICADO = 2, FALHA_GRANDE = 3;
// The piece of the table's pictures (lista_de_imagens.js names each after its screen).
var TELA_DO_JOGO = 'mesa';

// The site's pictures by scale (lista_de_imagens.js): for each scale, its
// pieces, each {tela, arquivo, bytes, imagens: [[entrada, início, bytes, largura, altura]...]};
// and the datafile check's bounds, {lado, juntas}.
var LISTA_DE_IMAGENS = window.VELMORA_IMAGENS || {};

// The pieces of a scale the list names as a piece is named; a picture whose
// place or size is no whole number, or lies outside its piece, is a damaged
// one; what names no piece or no entry, nothing.
function pedacosDaLista(escala) {
  var lista = LISTA_DE_IMAGENS[escala];
  // (The program takes them as 32-bit integers.)
  function inteiro(v, minimo) {
    return typeof v === 'number' && Math.floor(v) === v && v >= minimo && v <= 0x7fffffff;
  }
  if (!Array.isArray(lista))
    return [];
  return lista.filter(function (p) {
    return p && typeof p.arquivo === 'string' && /^[\w.-]+$/.test(p.arquivo) && inteiro(p.bytes, 0) &&
      Array.isArray(p.imagens);
  }).map(function (p) {
    var imagens = p.imagens.filter(function (im) {
      return Array.isArray(im) && inteiro(im[0], -0x80000000);
    }).map(function (im) {
      var certa = im.length === 5 && inteiro(im[1], 0) && inteiro(im[2], 1) && inteiro(im[3], 1) &&
        inteiro(im[4], 1) && im[1] + im[2] <= p.bytes;
      return {entrada: im[0], inicio: im[1], bytes: im[2], largura: im[3], altura: im[4], certa: certa};
    });
    return {tela: p.tela, arquivo: p.arquivo, bytes: p.bytes, imagens: imagens};
  });
}

// The datafile check's bounds as the list states them (none: nothing passes).
function limite(nome) {
  var l = LISTA_DE_IMAGENS.limites;
  return l && typeof l[nome] === 'number' ? l[nome] : 0;
}

var carga = null;   // the pictures of the scale chosen, as they come
var rodada = 0;     // the program's runs: each takes every picture anew

function novaCarga(escala) {
  return {
    escala: escala,
    // estado: 'esperando', 'baixando', 'chegou', 'ausente' (not on the site)
    // or 'danificado' (longer than the list says)
    pedacos: pedacosDaLista(escala).map(function (p) {
      p.estado = 'esperando';
      p.recebidos = 0;
      p.dados = null;
      p.cortes = 0;
      return p;
    }),
    fundo: false,        // whether the pieces nobody waits for are fetched yet
    ocioso: false,       // whether the next of those waits for the page to be idle
    mostrada: -1,        // the last piece of which the program has taken a picture, this run
    baixando: null,      // the piece coming now
    chegadas: [],        // pictures decoded for this run, not yet taken
    atual: null,         // the picture the program is taking
    somadas: 0,          // the bytes of this run's pictures as decoded, as the check counts them
    decodificando: Promise.resolve(),
    falhaDaRede: null,   // what stopped the downloads, until tried again
  };
}

function pedacoDa(entrada) {
  for (var i = 0; i < carga.pedacos.length; i++)
    if (carga.pedacos[i].imagens.some(function (im) { return im.entrada === entrada; }))
      return carga.pedacos[i];
  return null;
}

function pronto(p) {
  return p.estado === 'chegou' || p.estado === 'ausente' || p.estado === 'danificado';
}

// What the program waits for, while it does: {pedacos, programa (the first
// wait, the program's own bytes too), desde}; null when it waits for nothing.
// No press reaches it meanwhile.
var espera = null;

// Whether the first piece of a scale's pictures is kept for playing offline.
function guardado(escala) {
  var pedacos = pedacosDaLista(escala);
  if (!window.caches || pedacos.length === 0)
    return Promise.resolve(false);
  return caches.match(comVersao(pedacos[0].arquivo)).then(function (r) {
    return !!r;
  }, function () {
    return false;
  });
}
