// The page around the program: it fits the canvas in the window, chooses the
// scale and fetches that scale's pictures, turns the pointer, the fingers and
// the keyboard into the program's events, shows the program's messages and
// its end, and starts it again.  The program itself is velmora.js and
// velmora.wasm, built from the game's sources (biblioteca.js is its side of
// the page).
(function () {
  'use strict';

  var LARGURA = 800, ALTURA = 600;
  // Device pixels of the canvas to a pixel of the game above which the 2x
  // pictures are worth their bytes.
  var LIMIAR_2X = 1.25;
  var IMAGENS = {1: 'img.dat', 2: 'img2x.dat'};

  var raiz = document.documentElement;
  var palco = document.getElementById('palco');
  var tela = document.getElementById('tela');
  var estado = document.getElementById('estado');
  var aviso = document.getElementById('aviso');
  var textoAviso = document.getElementById('aviso-texto');
  var fim = document.getElementById('fim');

  // ---------------------------------------------------------------- what the page shows

  // What the page shows: 'carregando', 'jogo', 'aviso' (a message of the
  // program's, or the page's own) or 'fim' (the program ended).  The stage
  // keeps its place whatever is shown (estilo.css hides the canvas but in a
  // game), so the canvas's size is known from the start.
  function mostrar(parte) {
    raiz.dataset.parte = parte;
    estado.hidden = true;
    aviso.hidden = parte !== 'aviso';
    fim.hidden = parte !== 'fim';
    // The word that the program is coming only when it is slow to come: a
    // page's first text makes the browser ready its fonts, which the first
    // frame has no need to wait for.
    if (parte === 'carregando')
      setTimeout(function () {
        if (raiz.dataset.parte === 'carregando')
          estado.hidden = false;
      }, 400);
  }

  function avisar(texto) {
    textoAviso.textContent = texto;
    mostrar('aviso');
  }

  // The largest 4:3 rectangle that fits the stage, in whole CSS pixels, centred.
  function ajustar() {
    var w = palco.clientWidth, h = palco.clientHeight;
    if (w <= 0 || h <= 0)
      return;
    var largura = Math.min(w, Math.floor(h * LARGURA / ALTURA));
    var altura = Math.floor(largura * ALTURA / LARGURA);
    tela.style.width = largura + 'px';
    tela.style.height = altura + 'px';
  }
  window.addEventListener('resize', ajustar);
  if (window.visualViewport)
    window.visualViewport.addEventListener('resize', ajustar);

  // ?escala=1 or 2 as asked; otherwise 2 where the canvas covers more than
  // LIMIAR_2X device pixels for each pixel of the game.
  function escolherEscala() {
    var pedida = new URLSearchParams(location.search).get('escala');
    if (pedida === '1' || pedida === '2')
      return {escala: Number(pedida), pedida: true};
    ajustar();
    var densidade = tela.getBoundingClientRect().width * (window.devicePixelRatio || 1) / LARGURA;
    return {escala: densidade > LIMIAR_2X ? 2 : 1, pedida: false};
  }

  // ---------------------------------------------------------------- fetching

  // The program, compiled once: every run of it is a new instance.
  function compilarPrograma() {
    var resposta = fetch('velmora.wasm', {credentials: 'same-origin'});
    if (WebAssembly.compileStreaming)
      return WebAssembly.compileStreaming(resposta).catch(function () {
        // A server that does not send application/wasm: compiled from the bytes.
        return fetch('velmora.wasm').then(paraBytes).then(WebAssembly.compile);
      });
    return resposta.then(paraBytes).then(WebAssembly.compile);
  }

  function paraBytes(r) {
    if (!r.ok)
      throw new Error(r.url + ': ' + r.status);
    return r.arrayBuffer();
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

  // The pictures of the chosen scale.  Without a network, or where the site
  // has no 2x pictures and the scale was not asked for, the other scale's are
  // taken instead.  A file the site does not have is left out: the program
  // then says so.  Resolves to {escala, nome, bytes or null}.
  function buscarImagens(escolha) {
    function buscar(escala) {
      return fetch(IMAGENS[escala], {credentials: 'same-origin'}).then(function (r) {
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

  // The offline copy: the service worker keeps the program's files, and the
  // pictures once told which (on the first visit they came before it).
  function guardarParaDepois(nome) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registro) {
      if (registro.active)
        registro.active.postMessage({guardar: nome});
    }).catch(function (e) {
      console.warn('Velmora: sem cópia para jogar sem rede:', e);
    });
  }

  // Once, when the page next has nothing to do.
  var feitoDepois = false;
  function depoisDoInicio(f) {
    if (feitoDepois)
      return;
    feitoDepois = true;
    if (window.requestIdleCallback)
      requestIdleCallback(f, {timeout: 2000});
    else
      setTimeout(f, 500);
  }

  // ---------------------------------------------------------------- the player's hands

  var pagina = null;   // the running program's side of the page, or null
  var dedo = null;     // the finger or pen that is the button, while it is down
  var baixo = false;   // the left button as the program was told

  function enfileirar(ev) {
    if (pagina === null)
      return;
    pagina.fila.push(ev);
    if (pagina.aoEvento)
      pagina.aoEvento();
  }

  // A page position in canvas pixels, inside the canvas.
  function mover(e) {
    var r = tela.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0)
      return;
    var x = Math.floor((e.clientX - r.left) * tela.width / r.width + 1e-6);
    var y = Math.floor((e.clientY - r.top) * tela.height / r.height + 1e-6);
    x = Math.max(0, Math.min(tela.width - 1, x));
    y = Math.max(0, Math.min(tela.height - 1, y));
    if (pagina !== null && (x !== pagina.x || y !== pagina.y)) {
      pagina.x = x;
      pagina.y = y;
      enfileirar({tipo: 'ponteiro', x: x, y: y});
    }
  }

  function descer() {
    baixo = true;
    enfileirar({tipo: 'desce'});
  }

  function subir() {
    baixo = false;
    enfileirar({tipo: 'sobe'});
  }

  // The mouse: its left button, pressed over the canvas; moves and the
  // release are taken anywhere in the window, so a release outside is seen.
  // A finger or a pen: the first one down on the canvas is the left button,
  // and the pointer goes to it before the button goes down; any other is ignored.
  function aoPonteiro(e) {
    if (pagina === null)
      return;
    var sobreTela = e.target === tela;
    if (e.pointerType === 'mouse') {
      mover(e);
      var esquerdo = (e.buttons & 1) !== 0;
      // e.button names the button that changed; a press begun elsewhere stays outside.
      if (esquerdo && !baixo && sobreTela && e.button === 0)
        descer();
      else if (!esquerdo && baixo)
        subir();
    } else if (dedo === null) {
      if (e.type === 'pointerdown' && sobreTela) {
        dedo = e.pointerId;
        mover(e);
        descer();
      }
    } else if (e.pointerId === dedo) {
      mover(e);
      if (e.type === 'pointerup' || e.type === 'pointercancel') {
        dedo = null;
        subir();
      }
    }
    if (sobreTela && e.type === 'pointerdown')
      e.preventDefault();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (tipo) {
    window.addEventListener(tipo, aoPonteiro);
  });
  // No menu on a long press or a right click, no selection, no drag of the picture.
  ['contextmenu', 'selectstart', 'dragstart'].forEach(function (tipo) {
    document.addEventListener(tipo, function (e) { e.preventDefault(); });
  });

  function aoTeclado(e) {
    if (e.key !== 'Escape' || e.repeat)
      return;
    enfileirar({tipo: e.type === 'keydown' ? 'tecla_desce' : 'tecla_sobe', tecla: 'Escape'});
  }
  window.addEventListener('keydown', aoTeclado);
  window.addEventListener('keyup', aoTeclado);

  // ---------------------------------------------------------------- running the program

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
        if (esta.imagens.bytes !== null)
          depoisDoInicio(function () { guardarParaDepois(esta.imagens.nome); });
      },
      mensagem: avisar,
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
    dedo = null;
    baixo = false;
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

  function comecar() {
    ajustar();
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      avisar('Este navegador não executa WebAssembly, de que o Velmora precisa. ' +
             'Abra a página num navegador atual (Firefox, Chrome, Edge ou Safari).');
      return;
    }
    mostrar('carregando');
    var escolha = escolherEscala();
    var modulo = compilarPrograma();
    var programa = Promise.all([modulo, programaCarregado]).then(function (r) {
      return prepararPrograma(r[0]);
    });
    Promise.all([modulo, programa, buscarImagens(escolha)]).then(function (r) {
      document.getElementById('de-novo').onclick = function () {
        iniciar(prepararPrograma(r[0]), r[2]);
      };
      iniciar(r[1], r[2]);
    }).catch(function (e) {
      console.error(e);
      avisar('Não foi possível carregar o Velmora: ' + e.message + '. Verifique a rede e recarregue a página.');
    });
  }

  document.getElementById('tentar').onclick = function () {
    location.reload();
  };
  comecar();
})();
