// The pictures: the build packs each screen's into a piece of lossless WebP
// pictures (lista_de_imagens.js names them, in the order the screens are first
// met).  The first screen's piece is fetched with the program; the others
// after the first frame, one at a time in that order, or first when the
// program waits for one.  Each picture is decoded by the browser's own decoder
// and handed to the running program as it asks (pedacos.cpp), which checks
// it.  A wait longer than a moment shows how far it is; a download that stalls
// or is cut off says so and can be tried again.

var FALHA_CHEGOU = 0, FALHA_AUSENTE = 1, FALHA_DANIFICADO = 2;
// A download that receives nothing for this long is given up (ms).
var SEM_NOTICIA = 15000;
// A wait is shown once it has lasted this long (ms).
var ESPERA_VISIVEL = 400;
// The piece of the table's pictures (lista_de_imagens.js names each after its screen).
var TELA_DO_JOGO = 'mesa';

// The site's pictures by scale (lista_de_imagens.js): for each scale, its
// pieces, each {tela, arquivo, bytes, imagens: [[entrada, início, bytes, largura, altura]...]}.
var LISTA_DE_IMAGENS = window.VELMORA_IMAGENS || {};

var carga = null;   // the pictures of the scale chosen, as they come
var rodada = 0;     // the program's runs: each takes every picture anew

function novaCarga(escala) {
  return {
    escala: escala,
    pedacos: LISTA_DE_IMAGENS[escala].map(function (p) {
      return {tela: p.tela, arquivo: p.arquivo, bytes: p.bytes, imagens: p.imagens, estado: 'esperando',
              recebidos: 0, dados: null, cortes: 0};
    }),
    fundo: false,        // whether the pieces nobody waits for are fetched yet
    baixando: null,      // the piece coming now
    chegadas: [],        // pictures decoded for this run, not yet taken
    atual: null,         // the picture the program is taking
    decodificando: Promise.resolve(),
    falhaDaRede: null,   // what stopped the downloads, until tried again
  };
}

function pedacoDa(entrada) {
  for (var i = 0; i < carga.pedacos.length; i++)
    if (carga.pedacos[i].imagens.some(function (im) { return im[0] === entrada; }))
      return carga.pedacos[i];
  return null;
}

// ---------------------------------------------------------------- the scale

// Whether the first piece of a scale's pictures is kept for playing offline.
function guardado(escala) {
  if (!window.caches || !LISTA_DE_IMAGENS[escala])
    return Promise.resolve(false);
  return caches.match(comVersao(LISTA_DE_IMAGENS[escala][0].arquivo)).then(function (r) {
    return !!r;
  }, function () {
    return false;
  });
}

// ---------------------------------------------------------------- downloads

// The body of a response, as it comes: `aoPedaco(n)` for every part, and given
// up when nothing comes for SEM_NOTICIA.
function lerCorpo(resposta, aoPedaco, controle) {
  if (!resposta.body || !resposta.body.getReader)
    return resposta.arrayBuffer().then(function (b) {
      aoPedaco(b.byteLength);
      return new Uint8Array(b);
    });
  var leitor = resposta.body.getReader(), partes = [], total = 0;
  return new Promise(function (feito, falhou) {
    var relogio = null;
    function vigiar() {
      clearTimeout(relogio);
      relogio = setTimeout(function () {
        controle.parado = true;
        controle.abort();
      }, SEM_NOTICIA);
    }
    function ler() {
      vigiar();
      leitor.read().then(function (r) {
        if (r.done) {
          clearTimeout(relogio);
          var tudo = new Uint8Array(total), k = 0;
          partes.forEach(function (p) { tudo.set(p, k); k += p.length; });
          feito(tudo);
          return;
        }
        partes.push(r.value);
        total += r.value.length;
        aoPedaco(r.value.length);
        ler();
      }, function (e) {
        clearTimeout(relogio);
        falhou(e);
      });
    }
    ler();
  });
}

// An AbortController, or a stand-in where there is none.
function novoControle() {
  var c = window.AbortController ? new AbortController() : null;
  return {
    sinal: c ? c.signal : undefined,
    parado: false,
    abort: function () { if (c) c.abort(); },
  };
}

// The next piece: the first one waited for, else, once the first frame is
// out, the first one not yet in.
function proximoPedaco() {
  if (carga.baixando !== null || carga.falhaDaRede !== null)
    return;
  var p = carga.pedacos.filter(function (p) { return p.estado === 'esperando' && p.esperado; })[0];
  if (!p && carga.fundo)
    p = carga.pedacos.filter(function (p) { return p.estado === 'esperando'; })[0];
  if (p)
    baixar(p);
  else if (carga.pedacos.every(function (p) { return p.estado === 'chegou' || p.estado === 'ausente'; }))
    jaTemTudo();
}

function baixar(p) {
  var c = carga;
  c.baixando = p;
  p.estado = 'baixando';
  p.recebidos = 0;
  var controle = novoControle();
  fetch(comVersao(p.arquivo), {credentials: 'same-origin', signal: controle.sinal}).then(function (r) {
    respondeu(c);
    if (r.status === 404 || r.status === 410)
      return null;
    if (!r.ok)
      throw new Error(r.status + ' ' + r.statusText);
    return lerCorpo(r, function (n) {
      p.recebidos += n;
      mostrarProgresso();
    }, controle);
  }).then(function (bytes) {
    if (c !== carga)
      return;
    c.baixando = null;
    if (bytes === null) {
      p.estado = 'ausente';
    } else if (bytes.length !== p.bytes) {
      falhaAoBaixar(p, controle, new Error('chegaram ' + bytes.length + ' de ' + p.bytes + ' bytes'));
      return;
    } else {
      p.estado = 'chegou';
      p.dados = bytes;
    }
    entregar(p, rodada);
    proximoPedaco();
  }, function (e) {
    if (c !== carga)
      return;
    c.baixando = null;
    // No answer at all to the first piece: the scale may give way (comecarImagens).
    if (c.semResposta) {
      var semResposta = c.semResposta;
      c.semResposta = null;
      semResposta(function () {
        respondeu(c);
        falhaAoBaixar(p, controle, e);
      });
      return;
    }
    falhaAoBaixar(p, controle, e);
  });
}

// The first answer settles the scale.
function respondeu(c) {
  c.semResposta = null;
  if (c.aoResponder) {
    var f = c.aoResponder;
    c.aoResponder = null;
    f();
  }
}

// A download cut off is tried once more; one that stalled, or was cut off
// twice, stops with a message until it is tried again.
function falhaAoBaixar(p, controle, e) {
  p.estado = 'esperando';
  p.recebidos = 0;
  if (!controle.parado && ++p.cortes < 2) {
    console.warn('Velmora: ' + p.arquivo + ' interrompido (' + e.message + '); de novo.');
    proximoPedaco();
    return;
  }
  console.warn('Velmora: ' + p.arquivo + ': ' + e.message);
  carga.falhaDaRede = p;
  esconderProgresso();
  avisarComRetorno(controle.parado ?
    'A rede parou de responder enquanto as imagens do Velmora chegavam.' :
    'As imagens do Velmora não chegaram inteiras: o download foi interrompido.',
  function () {
    p.cortes = 0;
    carga.falhaDaRede = null;
    proximoPedaco();
    mostrarProgresso();
  });
}

// ---------------------------------------------------------------- decoding

// The pictures of a piece that came, for the run `paraRodada`: decoded side
// by side by the browser, handed over in their order; those of a piece
// missing from the site come as missing.
function entregar(p, paraRodada) {
  var c = carga;
  var imagens = p.estado === 'ausente' ? null : p.imagens.map(function (im) {
    return decodificar(p.dados.subarray(im[1], im[1] + im[2]));
  });
  c.decodificando = c.decodificando.then(function () {
    return p.imagens.reduce(function (antes, im, k) {
      return antes.then(function () {
        if (c !== carga || paraRodada !== rodada)
          return;
        if (imagens === null)
          return chegou(im, null, FALHA_AUSENTE, paraRodada);
        return imagens[k].then(function (img) {
          var rgba = pixels(img, im[3], im[4]);
          chegou(im, rgba, rgba === null ? FALHA_DANIFICADO : FALHA_CHEGOU, paraRodada,
                 k === p.imagens.length - 1);
        });
      });
    }, Promise.resolve());
  });
}

// The program is woken once a piece's pictures are all in, or by a fault, not
// for each of a piece's pictures (the table's has some sixty).
function chegou(im, rgba, falha, paraRodada, ultima) {
  if (paraRodada !== rodada)
    return;
  carga.chegadas.push({entrada: im[0], largura: im[3], altura: im[4], falha: falha, rgba: rgba});
  if (pagina !== null && pagina.aoEvento && (ultima || falha !== FALHA_CHEGOU))
    pagina.aoEvento();
}

// A lossless picture decoded by the browser's own decoder, with no colour
// conversion and no premultiplied alpha; null when it is none.
function decodificar(bytes) {
  if (window.ImageDecoder)
    return decodificarComDecoder(bytes);
  var arquivo = new Blob([bytes], {type: 'image/webp'});
  return createImageBitmap(arquivo, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}).catch(function () {
    return null;
  });
}

// Where the browser has one, its image decoder takes the bytes as they are,
// with no Blob to go through: half the time createImageBitmap takes.
function decodificarComDecoder(bytes) {
  var d;
  try {
    d = new ImageDecoder({data: bytes, type: 'image/webp', premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
  } catch (e) {
    return Promise.resolve(null);
  }
  // A picture that does not decode rejects these too: it is told by decode().
  [d.completed, d.tracks && d.tracks.ready].forEach(function (promessa) {
    if (promessa)
      promessa.catch(function () {});
  });
  return d.decode().then(function (r) {
    d.close();
    var f = r.image;
    return {width: f.displayWidth, height: f.displayHeight, quadro: f, close: function () { f.close(); }};
  }, function () {
    d.close();
    return null;
  });
}

var telaDeDecodificar = null;

// Its red, green, blue and alpha bytes, as a canvas holds them; null when
// it did not decode, or not at the size the list says.
function pixels(img, largura, altura) {
  if (img === null)
    return null;
  if (img.width !== largura || img.height !== altura) {
    img.close();
    return null;
  }
  if (telaDeDecodificar === null)
    telaDeDecodificar = document.createElement('canvas');
  // A canvas given its size anew is made anew, even at the same size.
  if (telaDeDecodificar.width !== largura || telaDeDecodificar.height !== altura) {
    telaDeDecodificar.width = largura;
    telaDeDecodificar.height = altura;
  }
  var ctx = telaDeDecodificar.getContext('2d', {willReadFrequently: true});
  ctx.globalCompositeOperation = 'copy';
  ctx.drawImage(img.quadro || img, 0, 0);
  img.close();
  return ctx.getImageData(0, 0, largura, altura).data;
}

// ---------------------------------------------------------------- the program's side

// A new run takes every picture anew: those in are decoded again for it.
function imagensParaNovaRodada() {
  rodada++;
  carga.chegadas = [];
  carga.atual = null;
  carga.pedacos.forEach(function (p) {
    if (p.estado === 'chegou' || p.estado === 'ausente')
      entregar(p, rodada);
  });
}

// Whether a picture has come that the program, waiting for pictures, has not
// taken.  At rest it takes none (a screen takes its own when it is shown), so
// a picture come then must not keep waking it.
function temImagem() {
  return espera !== null && carga !== null && carga.chegadas.length > 0;
}

function tomarImagem() {
  var c = carga.chegadas.shift();
  carga.atual = c || null;
  return c ? {entrada: c.entrada, largura: c.largura, altura: c.altura, falha: c.falha} : null;
}

function linhaDaImagem(y, heap, destino) {
  var c = carga.atual, n = c.largura * 4;
  heap.set(c.rgba.subarray(y * n, (y + 1) * n), destino);
  if (y === c.altura - 1)
    c.rgba = null;
  return c.largura;
}

// The program waits for these entries (none: no more): their pieces first,
// and, past a moment, how far they are; no press reaches it meanwhile.
var espera = null;

function aguardarImagens(entradas) {
  if (entradas.length === 0) {
    espera = null;
    if (pagina !== null)
      pagina.aguardando = false;
    esconderProgresso();
    return;
  }
  if (pagina !== null)
    pagina.aguardando = true;
  var pedacos = [];
  entradas.forEach(function (e) {
    var p = pedacoDa(e);
    if (p && pedacos.indexOf(p) < 0)
      pedacos.push(p);
  });
  // What the site lacks comes as missing once every piece is in.
  pedacos.forEach(function (p) { p.esperado = true; });
  if (espera === null)
    espera = {pedacos: pedacos, programa: false, desde: performance.now()};
  else
    espera.pedacos = pedacos;
  if (entradas.some(function (e) { return pedacoDa(e) === null; }))
    faltaNoSite(entradas);
  proximoPedaco();
  agendarProgresso();
}

// Entries no piece holds: missing, as a piece the site does not have.
function faltaNoSite(entradas) {
  entradas.forEach(function (e) {
    if (pedacoDa(e) === null)
      chegou([e, 0, 0, 0, 0], null, FALHA_AUSENTE, rodada);
  });
}

// ---------------------------------------------------------------- how far a wait is

var barra = document.getElementById('progresso-barra');
var relogioDoProgresso = null;

function agendarProgresso() {
  clearTimeout(relogioDoProgresso);
  if (espera === null)
    return;
  var falta = ESPERA_VISIVEL - (performance.now() - espera.desde);
  relogioDoProgresso = setTimeout(mostrarProgresso, Math.max(0, falta));
}

function mostrarProgresso() {
  if (espera === null || performance.now() - espera.desde < ESPERA_VISIVEL || carga.falhaDaRede !== null)
    return;
  var total = 0, chegados = 0;
  espera.pedacos.forEach(function (p) {
    total += p.bytes;
    chegados += p.estado === 'chegou' || p.estado === 'ausente' ? p.bytes : p.recebidos;
  });
  if (espera.programa) {
    total += BYTES_DO_PROGRAMA;
    chegados += Math.min(BYTES_DO_PROGRAMA, bytesDoProgramaRecebidos);
  }
  barra.value = total > 0 ? chegados / total : 0;
  estado.hidden = false;
}

function esconderProgresso() {
  clearTimeout(relogioDoProgresso);
  estado.hidden = true;
}

// ---------------------------------------------------------------- the start

// The pictures begin to come: the first screen's piece now, with the
// program; the others once its first frame is out.  The scale is the one
// chosen, where the site has it; but with no network, a scale whose pictures
// are not kept gives way to the other's, where they are.  Resolves to the
// scale settled, once the first piece has answered or is known not to.
function comecarImagens(escolha) {
  var escala = LISTA_DE_IMAGENS[escolha.escala] || escolha.pedida ? escolha.escala : 3 - escolha.escala;
  return new Promise(function (decidida) {
    function comecar(e, aoFalhar) {
      carga = novaCarga(e);
      rodada++;
      // The title menu's pictures; and the table's, where a kept game opens on it (guarda.js).
      var primeiros = carga.pedacos.filter(function (p, k) {
        return k === 0 || (p.tela === TELA_DO_JOGO && buscarJogo() !== null);
      });
      espera = {pedacos: primeiros, programa: true, desde: performance.now()};
      primeiros.forEach(function (p) { p.esperado = true; });
      carga.aoResponder = function () { decidida(e); };
      carga.semResposta = aoFalhar;
      proximoPedaco();
      agendarProgresso();
    }
    comecar(escala, function (seguir) {
      guardado(3 - escala).then(function (tem) {
        if (tem)
          comecar(3 - escala, null);
        else
          seguir();
      });
    });
  });
}

// Once the first frame is out: the rest, in the background.
function imagensAoFundo() {
  if (espera !== null && espera.programa) {
    espera = null;
    esconderProgresso();
  }
  carga.fundo = true;
  proximoPedaco();
}

// The pieces fetched so far, for the offline copy made after them.
function pedacosBaixados() {
  return carga.pedacos.filter(function (p) { return p.estado === 'chegou'; }).map(function (p) {
    return p.arquivo;
  });
}
