// The program: compiled once, every run of it a new instance, made ready
// while the pictures come and started once they are in its file system; its
// frames, messages and end.

function paraBytes(r) {
  if (!r.ok)
    throw new Error(r.url + ': ' + r.status);
  return r.arrayBuffer();
}

// Fetched once, and compiled as it arrives where the server says what it is.
function compilarPrograma() {
  var resposta = fetch(comVersao('velmora.wasm'), {credentials: 'same-origin'});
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

// velmora.js, which only defines the program's factory (Velmora), comes
// with the page (index.html) and runs right after this script, which so
// starts its fetches without waiting for it; by the end of the document's
// parsing it has run, or failed to come.
var programaCarregado = new Promise(function (feito, falhou) {
  if (typeof Velmora === 'function')
    feito();
  document.addEventListener('DOMContentLoaded', function () {
    if (typeof Velmora === 'function')
      feito();
    else
      falhou(new Error('velmora.js'));
  });
});

var contexto = tela.getContext('2d', {alpha: false});

// A run of the program made ready to start: its instance and its runtime,
// which take a while, so that they are made while the pictures come.
function prepararPrograma(modulo) {
  var esta = {
    fila: [],
    aoEvento: null,
    contexto: contexto,
    x: -1, y: -1,
    imagens: null,
    abrirTela: function (w, h) {
      tela.width = w;
      tela.height = h;
      contexto = tela.getContext('2d', {alpha: false});
      esta.contexto = contexto;
    },
    // The canvas is shown with the program's first frame; then, once the
    // program rests, the offline copy is made, which its start had no need to wait for.
    desenhou: false,
    primeiroQuadro: function () {
      mostrar('jogo');
      aoPrimeiroQuadro(esta.imagens);
    },
    mensagem: avisar,
    guardar: guardarJogo,
    buscar: buscarJogo,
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

// The program run with the pictures in its file system and the scale they
// are drawn at; from now on the page's events are its.
function iniciar(programa, imagens) {
  soltarMaos();
  semJogo();
  programa.pagina.imagens = imagens;
  pagina = programa.pagina;
  delete raiz.dataset.saida;
  mostrar('carregando');
  programa.pronto.then(function (m) {
    // Read only: the file system may keep the very bytes, which a new run takes again.
    if (imagens.bytes !== null)
      m.FS.writeFile('/' + imagens.nome, imagens.bytes, {canOwn: true});
    m.callMain(['--escala', String(imagens.escala)]);
  });
}
