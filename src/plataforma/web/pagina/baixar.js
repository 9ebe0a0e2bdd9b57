// The pictures: the build packs each screen's into a piece of lossless WebP
// pictures (lista_de_imagens.js names them, in the order the screens are first
// met).  The first screen's piece is fetched with the program; after the first
// frame the next screen's at once, and the others one at a time as the next
// screen's once the program has shown the screen before, or when the page is
// idle; a piece the program waits for comes first.  A piece is read no
// further than the list says it is long; each picture's size is read from its
// header and held to the list's and to the datafile check's bounds before
// anything decodes it (decodificacao.js), and the running program takes it as
// it asks (pedacos.cpp), which checks it again.  A wait longer than a moment
// shows how far it is; a download that stalls or is cut off says so and can
// be tried again.

// The faults of plataforma.h (PEDACO_*).
var FALHA_CHEGOU = 0, FALHA_AUSENTE = 1, FALHA_DANIFICADO = 2, FALHA_GRANDE = 3;
// A download that receives nothing for this long is given up (ms).
var SEM_NOTICIA = 15000;
// A wait is shown once it has lasted this long (ms).
var ESPERA_VISIVEL = 400;
// The piece of the table's pictures (lista_de_imagens.js names each after its screen).
var TELA_DO_JOGO = 'mesa';

// A piece not waited for, once the page is idle; where the browser cannot
// tell, this long after the last (ms).
var OCIOSO = 250;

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

// ---------------------------------------------------------------- the scale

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

// ---------------------------------------------------------------- downloads

// A piece that goes on past its length: no more of it is read.
function Longo(n) {
  this.message = 'mais de ' + n + ' bytes';
}

// The body of a response, as it comes: `aoPedaco(n)` for every part, and given
// up when nothing comes for SEM_NOTICIA; read no further than `maximo` bytes
// (past them, the download is stopped and the promise rejected with Longo).
function lerCorpo(resposta, maximo, aoPedaco, controle) {
  var anunciado = Number(resposta.headers.get('Content-Length'));
  if (!resposta.headers.get('Content-Encoding') && anunciado > maximo) {
    controle.abort();
    return Promise.reject(new Longo(maximo));
  }
  if (!resposta.body || !resposta.body.getReader)
    return resposta.arrayBuffer().then(function (b) {
      if (b.byteLength > maximo)
        throw new Longo(maximo);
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
        total += r.value.length;
        if (total > maximo) {
          clearTimeout(relogio);
          leitor.cancel().catch(function () {});
          controle.abort();
          falhou(new Longo(maximo));
          return;
        }
        partes.push(r.value);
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
// out, the first one not yet in: at once if it is the next screen's after the
// last the program has shown, else once the page is idle.
function proximoPedaco() {
  if (carga.baixando !== null || carga.falhaDaRede !== null)
    return;
  var faltam = carga.pedacos.filter(function (p) { return p.estado === 'esperando'; });
  var p = faltam.filter(function (p) { return p.esperado; })[0];
  if (!p && carga.fundo && faltam.length > 0) {
    if (carga.pedacos.indexOf(faltam[0]) <= carga.mostrada + 1)
      p = faltam[0];
    else
      quandoOcioso(carga);
  }
  if (p)
    baixar(p);
  else if (carga.pedacos.every(pronto))
    jaTemTudo();
}

function quandoOcioso(c) {
  if (c.ocioso)
    return;
  c.ocioso = true;
  function seguir() {
    if (c !== carga || !c.ocioso)
      return;
    c.ocioso = false;
    if (c.baixando !== null || c.falhaDaRede !== null)
      return;
    var p = c.pedacos.filter(function (p) { return p.estado === 'esperando'; })[0];
    if (p)
      baixar(p);
  }
  if (window.requestIdleCallback)
    requestIdleCallback(seguir);
  else
    setTimeout(seguir, OCIOSO);
}

// The program shows the screen of entry `entrada`'s piece: the next screen's is near.
function mostrou(entrada) {
  var k = carga.pedacos.indexOf(pedacoDa(entrada));
  if (k > carga.mostrada) {
    carga.mostrada = k;
    if (carga.fundo)
      Promise.resolve().then(proximoPedaco);
  }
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
    return lerCorpo(r, p.bytes, function (n) {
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
    // Longer than the list says: damaged, as a picture that is not what it says.
    if (e instanceof Longo) {
      console.warn('Velmora: ' + p.arquivo + ': ' + e.message + '; danificado.');
      p.estado = 'danificado';
      entregar(p, rodada);
      proximoPedaco();
      return;
    }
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
  if (pagina !== null && pagina.aoEvento && (ultima || falha !== FALHA_CHEGOU))
    pagina.aoEvento();
}

// ---------------------------------------------------------------- the program's side

// A new run takes every picture anew: those in are decoded again for it.
function imagensParaNovaRodada() {
  rodada++;
  carga.chegadas = [];
  carga.atual = null;
  carga.somadas = 0;
  carga.mostrada = -1;
  carga.pedacos.forEach(function (p) {
    if (pronto(p))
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
  if (!c)
    return null;
  mostrou(c.entrada);
  return {entrada: c.entrada, largura: c.largura, altura: c.altura, falha: c.falha};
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
      chegou({entrada: e, largura: 0, altura: 0}, null, FALHA_AUSENTE, rodada);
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
    chegados += pronto(p) ? p.bytes : p.recebidos;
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
// scale settled, once the first piece has answered or is known not to; at
// once when the list names none (the program, asking for its pictures, then
// says what it lacks).
function comecarImagens(escolha) {
  var outra = 3 - escolha.escala;
  var escala = LISTA_DE_IMAGENS[escolha.escala] || escolha.pedida || !LISTA_DE_IMAGENS[outra] ? escolha.escala : outra;
  abrirDecodificador();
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
      if (primeiros.length === 0) {
        decidida(e);
        return;
      }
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
