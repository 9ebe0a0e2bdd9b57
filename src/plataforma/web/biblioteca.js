// The page's half of the browser's library (pagina.h): the functions the C
// files call, handed to Emscripten with --js-library.  The page's own script
// (pagina.js; pagina/programa.js makes it) gives each run of the program, as
// Module.pagina, its canvas, its queue of events, where its messages go and
// where its game is kept.
mergeInto(LibraryManager.library, {
  // The codes of pagina.h (EVENTO_*, ESPERA_*) and of allegro.h (KEY_*), by
  // the names the page queues its events under.
  $CODIGOS: {
    eventos: {ponteiro: 1, desce: 2, sobe: 3, tecla_desce: 4, tecla_sobe: 5},
    teclas: {Escape: 1},
    esperas: {hora: 0, entrada: 1, quadro: 2},
    // How often a program at rest looks about, with no event, in milliseconds.
    batimento: 500,
  },

  pagina_abrir_tela: function (w, h) {
    Module.pagina.abrirTela(w, h);
  },

  pagina_enviar: function (rgba, x, y, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    var pagina = Module.pagina;
    pagina.contexto.putImageData(new ImageData(pixels, w, h), x, y);
    if (!pagina.desenhou) {
      pagina.desenhou = true;
      pagina.primeiroQuadro();
    }
  },

  pagina_mensagem: function (texto) {
    Module.pagina.mensagem(UTF8ToString(texto));
  },

  pagina_guardar: function (bytes, n) {
    Module.pagina.guardar(HEAPU8.slice(bytes, bytes + n));
  },

  pagina_buscar: function (bytes, maximo) {
    var b = Module.pagina.buscar();
    if (b === null)
      return 0;
    HEAPU8.set(b.subarray(0, Math.min(maximo, b.length)), bytes);
    return b.length;
  },

  pagina_estado: function (texto) {
    Module.pagina.estado(UTF8ToString(texto));
  },

  pagina_evento__deps: ['$CODIGOS'],
  pagina_evento: function (e, tirar) {
    var fila = Module.pagina.fila;
    if (fila.length === 0)
      return 0;
    var ev = tirar ? fila.shift() : fila[0];
    HEAP32[e >> 2] = CODIGOS.eventos[ev.tipo];
    HEAP32[(e >> 2) + 1] = ev.tipo === 'ponteiro' ? ev.x : ev.tecla ? CODIGOS.teclas[ev.tecla] || 0 : 0;
    HEAP32[(e >> 2) + 2] = ev.tipo === 'ponteiro' ? ev.y : 0;
    return 1;
  },

  // The pictures, as the page's loader (pagina/imagens.js) has them for this run.
  pagina_tomar_imagem: function (v) {
    var c = Module.pagina.tomarImagem();
    if (c === null)
      return 0;
    HEAP32[v >> 2] = c.entrada;
    HEAP32[(v >> 2) + 1] = c.largura;
    HEAP32[(v >> 2) + 2] = c.altura;
    HEAP32[(v >> 2) + 3] = c.falha;
    return 1;
  },

  pagina_linha_da_imagem: function (y, destino) {
    return Module.pagina.linhaDaImagem(y, HEAPU8, destino);
  },

  pagina_aguardar_imagens: function (entradas, n) {
    var lista = [];
    for (var i = 0; i < n; i++)
      lista.push(HEAP32[(entradas >> 2) + i]);
    Module.pagina.aguardarImagens(lista);
  },

  // Wakes the program, which runs until it sleeps again.  Its end, by exit(),
  // comes back here as the runtime's ExitStatus, which is no fault.
  $despertar: function (acordar) {
    try {
      acordar();
    } catch (e) {
      if (!(e instanceof ExitStatus))
        throw e;
    }
  },

  pagina_esperar__deps: ['$CODIGOS', '$despertar'],
  pagina_esperar: function (ate, como) {
    return Asyncify.handleSleep(function (acordar) {
      var pagina = Module.pagina, acordou = false, relogios = [], pedido = 0;
      function fim() {
        if (acordou)
          return;
        acordou = true;
        relogios.forEach(clearTimeout);
        if (pedido)
          cancelAnimationFrame(pedido);
        pagina.aoEvento = null;
        if (!pagina.parado)
          despertar(acordar);
      }
      var resta = Math.max(0, ate - performance.now());
      if (como === CODIGOS.esperas.hora) {
        // A pass due (the screen a release chose): its tick, input or none.
        relogios.push(setTimeout(fim, resta));
        return;
      }
      if (como === CODIGOS.esperas.quadro) {
        // The frame sent is painted at an animation frame: the program goes on
        // at the first one from its tick on.  A hidden page has none.
        var aoQuadro = function () {
          if (performance.now() >= ate - 1)
            fim();
          else
            pedido = requestAnimationFrame(aoQuadro);
        };
        pedido = requestAnimationFrame(aoQuadro);
        relogios.push(setTimeout(fim, resta + CODIGOS.batimento));
        return;
      }
      // At rest: the tick, then the next event the page queues, or, while the
      // program waits for pictures, one that comes (or came since it looked).
      relogios.push(setTimeout(function () {
        if (pagina.fila.length || pagina.temImagem()) {
          fim();
          return;
        }
        pagina.aoEvento = fim;
        relogios.push(setTimeout(fim, CODIGOS.batimento));
      }, resta));
    });
  },

  $CANAL: null,
  pagina_ceder__deps: ['$CANAL', '$despertar'],
  pagina_ceder: function () {
    return Asyncify.handleSleep(function (acordar) {
      // A message to ourselves comes back after the browser's pending work,
      // without the wait a timer of 0 takes once timers nest.
      if (!CANAL) {
        CANAL = new MessageChannel();
        CANAL.port1.onmessage = function () {
          var a = CANAL.acordar;
          CANAL.acordar = null;
          if (a && !Module.pagina.parado)
            despertar(a);
        };
      }
      CANAL.acordar = acordar;
      CANAL.port2.postMessage(0);
    });
  },
});
