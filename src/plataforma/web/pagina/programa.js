// The program: compiled once, every run of it a new instance, made ready
// while the first pictures come and started once the scale is settled; its
// frames, messages and end.  The run that plays is this part's own
// (`pagina`): the later parts queue its events and wake it through the
// functions below, and what it asks of them (its pictures, its kept game) is
// handed in by the part that starts it (inicio.js).

// Toma de partes: raiz, tela, comVersao, mostrar, avisar.
// Toma de estado: receberEstado.

var pagina = null;   // the running program's side of the page, or null

function paraBytes(r) {
  if (!r.ok)
    throw new Error(r.url + ': ' + r.status);
  return r.arrayBuffer();
}

// The response with its body counted as it comes, `aoPedaco(n)` for every part.
function contado(r, aoPedaco) {
  if (!r.ok || !r.body || !r.body.getReader || !window.ReadableStream)
    return r;
  var leitor = r.body.getReader();
  var corpo = new ReadableStream({
    pull: function (c) {
      return leitor.read().then(function (p) {
        if (p.done) {
          c.close();
          return;
        }
        aoPedaco(p.value.length);
        c.enqueue(p.value);
      });
    },
  });
  return new Response(corpo, {status: r.status, statusText: r.statusText, headers: r.headers});
}

// Fetched once, and compiled as it arrives where the server says what it is;
// `aoPedaco(n)` as its bytes come, for the first wait's progress.
function compilarPrograma(aoPedaco) {
  var resposta = fetch(comVersao('velmora.wasm'), {credentials: 'same-origin'}).then(function (r) {
    return contado(r, aoPedaco);
  });
  if (WebAssembly.compileStreaming)
    return resposta.then(function (r) {
      // A server that does not send application/wasm: compiled from the bytes.
      var copia = r.clone();
      return WebAssembly.compileStreaming(r).catch(function () {
        return paraBytes(copia).then(WebAssembly.compile);
      });
    });
  return resposta.then(paraBytes).then(WebAssembly.compile);
}

// velmora.js, which only defines the program's factory (Velmora), asked for
// once the program's and the first pictures' fetches are under way, which
// need the bandwidth first.
function carregarFabrica() {
  return new Promise(function (feito, falhou) {
    var script = document.createElement('script');
    script.src = comVersao('velmora.js');
    script.onload = function () {
      if (typeof Velmora === 'function')
        feito();
      else
        falhou(new Error('velmora.js'));
    };
    script.onerror = function () {
      falhou(new Error('velmora.js'));
    };
    document.head.appendChild(script);
  });
}

// The program's frames come as pixels, put and never drawn by the browser: a
// canvas kept in memory (willReadFrequently) takes them as a copy, where one
// on the graphics card takes each as an upload on the page's thread
// (WebKitGTK: 250 to 500 ms for the first whole frame at scale 2).
var OPCOES_DA_TELA = {alpha: false, willReadFrequently: true};
var contexto = tela.getContext('2d', OPCOES_DA_TELA);

// A run of the program made ready to start: its instance and its runtime,
// which take a while, so that they are made while the pictures come.  What
// the page lends it (biblioteca.js calls them, as Module.pagina): its canvas,
// its queue of events, and `servicos` of the later parts: {tomarImagem,
// temImagem, linhaDaImagem, aguardarImagens (its pictures), guardar, buscar
// (its kept game), primeiroQuadro (what the page does once it is shown)}.
function prepararPrograma(modulo, servicos) {
  var esta = {
    fila: [],
    aoEvento: null,
    contexto: contexto,
    aguardando: false,   // waiting for pictures: no press reaches it
    parado: false,       // given up: never woken again
    abrirTela: function (w, h) {
      tela.width = w;
      tela.height = h;
      contexto = tela.getContext('2d', OPCOES_DA_TELA);
      esta.contexto = contexto;
    },
    // The canvas is shown with the program's first frame; then, once the
    // program rests, the offline copy is made, which its start had no need to wait for.
    desenhou: false,
    primeiroQuadro: function () {
      mostrar('jogo');
      servicos.primeiroQuadro();
    },
    mensagem: avisar,
    tomarImagem: servicos.tomarImagem,
    temImagem: servicos.temImagem,
    linhaDaImagem: servicos.linhaDaImagem,
    aguardarImagens: function (entradas) {
      esta.aguardando = entradas.length > 0;
      servicos.aguardarImagens(entradas);
    },
    guardar: servicos.guardar,
    buscar: servicos.buscar,
    estado: receberEstado,
  };
  var pronto = Velmora({
    noInitialRun: true,
    pagina: esta,
    instantiateWasm: function (importacoes, recebido) {
      WebAssembly.instantiate(modulo, importacoes).then(function (instancia) {
        recebido(instancia, modulo);
      }, function (e) {
        console.error(e);
        avisar('Não foi possível iniciar o Velmora: ' + e.message + '.');
      });
      return {};
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onExit: function (status) {
      if (pagina === esta)
        pagina = null;
      raiz.dataset.saida = String(status);
      // After a message, the message stays; after Sair, the end page.
      if (status === 0)
        mostrar('fim');
      else if (raiz.dataset.parte !== 'aviso')
        avisar('O Velmora terminou com um erro (' + status + ').');
    },
    onAbort: function () {
      if (pagina === esta)
        pagina = null;
      raiz.dataset.saida = 'abortado';
      avisar('O Velmora parou por um erro. Recarregue a página para jogar de novo.');
    },
  });
  return {pagina: esta, pronto: pronto};
}

// The program run at the scale of its pictures, which it takes as they come;
// from now on the page's events are its.
function iniciar(programa, escala) {
  pagina = programa.pagina;
  delete raiz.dataset.saida;
  mostrar('carregando');
  programa.pronto.then(function (m) {
    if (!programa.pagina.parado)
      m.callMain(['--escala', String(escala)]);
  });
}

// The run given up where it sleeps (its game taken by another tab, a new run
// in its place): it is never woken again (biblioteca.js), so it neither draws
// nor keeps anything any more, and nothing of it is left once its last timer
// has gone.
function pararPrograma() {
  if (pagina === null)
    return;
  var p = pagina;
  pagina = null;
  p.parado = true;
  if (p.aoEvento)
    p.aoEvento();
}

// Whether a run plays, and whether it waits for pictures (no press reaches it then).
function programaRodando() {
  return pagina !== null;
}

function programaAguardando() {
  return pagina !== null && pagina.aguardando;
}

// The running program woken, where it sleeps until something comes.
function acordarPrograma() {
  if (pagina !== null && pagina.aoEvento)
    pagina.aoEvento();
}

// An event for the running program, which wakes it.
function enfileirar(ev) {
  if (pagina === null)
    return;
  pagina.fila.push(ev);
  acordarPrograma();
}
