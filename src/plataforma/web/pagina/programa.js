// The program: compiled once, every run of it a new instance, made ready
// while the first pictures come and started once the scale is settled; its
// frames, pictures, messages and end.

function paraBytes(r) {
  if (!r.ok)
    throw new Error(r.url + ': ' + r.status);
  return r.arrayBuffer();
}

// How much of the program has come, for the first wait's progress.
var bytesDoProgramaRecebidos = 0;

// The response with its body counted as it comes.
function contado(r) {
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
        bytesDoProgramaRecebidos += p.value.length;
        mostrarProgresso();
        c.enqueue(p.value);
      });
    },
  });
  return new Response(corpo, {status: r.status, statusText: r.statusText, headers: r.headers});
}

// Fetched once, and compiled as it arrives where the server says what it is.
function compilarPrograma() {
  var resposta = fetch(comVersao('velmora.wasm'), {credentials: 'same-origin'}).then(contado);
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
// which take a while, so that they are made while the pictures come.
function prepararPrograma(modulo) {
  var esta = {
    fila: [],
    aoEvento: null,
    contexto: contexto,
    x: -1, y: -1,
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
      aoPrimeiroQuadro();
    },
    mensagem: avisar,
    tomarImagem: tomarImagem,
    temImagem: temImagem,
    linhaDaImagem: linhaDaImagem,
    aguardarImagens: aguardarImagens,
    guardar: guardarJogo,
    buscar: buscarJogo,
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
  soltarMaos();
  soltarTeclado();
  semJogo();
  semEstado();
  mostrarSituacao();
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
