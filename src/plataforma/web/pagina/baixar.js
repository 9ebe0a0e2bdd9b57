// The pieces fetched: the first screen's with the program; after the first
// frame the next screen's at once, and the others one at a time as the next
// screen's once the program has shown the screen before, or when the page is
// idle; a piece the program waits for comes first.  A piece is read no
// further than the list says it is long; a download that stalls or is cut
// off says so and can be tried again.

// Toma de partes: comVersao, avisarComRetorno.
// Toma de carga: carga, rodada, pedacoDa, pronto.
// Toma de progresso: mostrarProgresso, esconderProgresso.
// Toma de entrega: entregar.
// Toma de decodificacao: ceder.

// A download that receives nothing for this long is given up (ms).
var SEM_NOTICIA = 15000;
// A piece not waited for, once the page is idle; where the browser cannot
// tell, this long after the last (ms).
var OCIOSO = 250;

// What the page does once every piece is in (copia.js).
var aoTerTodas = null;

// A piece that goes on past its length: no more of it is read.
function Longo(n) {
  this.message = 'mais de ' + n + ' bytes';
}

// The body of a response, as it comes: `aoPedaco(n)` for every part, and given
// up when nothing comes for SEM_NOTICIA; read no further than `maximo` bytes
// (past them, the download is stopped and the promise rejected with Longo).
// Each part is copied into its place as it comes and the next one read at
// the browser's next turn, so that a body already all there is not read and
// joined in one long task.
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
  // Room for what the server says is coming, grown as it comes (never past
  // `maximo`, and never all of a length the list may overstate).
  var leitor = resposta.body.getReader(), total = 0;
  var tudo = new Uint8Array(Math.min(maximo, anunciado > 0 && !resposta.headers.get('Content-Encoding') ?
                                     anunciado : 1 << 16));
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
          feito(tudo.subarray(0, total));
          return;
        }
        if (r.value.length > maximo - total) {
          clearTimeout(relogio);
          leitor.cancel().catch(function () {});
          controle.abort();
          falhou(new Longo(maximo));
          return;
        }
        if (total + r.value.length > tudo.length) {
          var maior = new Uint8Array(Math.min(maximo, Math.max(2 * tudo.length, total + r.value.length)));
          maior.set(tudo.subarray(0, total));
          tudo = maior;
        }
        tudo.set(r.value, total);
        total += r.value.length;
        aoPedaco(r.value.length);
        ceder().then(ler);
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
  else if (carga.pedacos.every(pronto) && aoTerTodas)
    aoTerTodas();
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
