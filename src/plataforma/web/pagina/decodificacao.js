// The pictures decoded where they cost the page's thread nothing: in a worker
// of the site's own (decodificador.js), where the engine can decode there
// (its image decoder, or a bitmap read back from a canvas of the worker's);
// else here, one picture per task, so that reading a big one back (tens of
// milliseconds) never joins others in one long task.  Either way the pixels
// come as the canvas's red, green, blue and alpha bytes, with no colour
// conversion and no premultiplied alpha.  The worker's messages, both ways,
// are those decodificador.js states at its top.

// Toma de partes: comVersao.

var decodificador = null;     // the worker, while it serves
var semDecodificadorAqui = false;   // once it has not served, it is not asked again
var pedidosAoDecodificador = {};
var ultimoPedido = 0;

function abrirDecodificador() {
  if (decodificador !== null || semDecodificadorAqui || !window.Worker)
    return;
  try {
    decodificador = new Worker(comVersao('decodificador.js'));
  } catch (e) {
    semDecodificadorAqui = true;
    console.warn('Velmora: as imagens são decodificadas na página:', e);
    return;
  }
  decodificador.onmessage = function (e) {
    var r = e.data, pedido = pedidosAoDecodificador[r.n];
    if (!pedido)
      return;
    delete pedidosAoDecodificador[r.n];
    if (r.sem)
      semDecodificador(pedido);
    else
      pedido.feito(r.rgba ? new Uint8Array(r.rgba) : null);
  };
  // A worker that does not load (or fails) leaves its pictures to the page.
  decodificador.onerror = function (e) {
    e.preventDefault();
    console.warn('Velmora: o decodificador de imagens falhou (' + e.message + '); decodificadas na página.');
    semDecodificador(null);
  };
}

// The worker given up: what it was asked for and did not answer is done here.
function semDecodificador(pedido) {
  if (decodificador !== null)
    decodificador.terminate();
  decodificador = null;
  semDecodificadorAqui = true;
  var resta = pedidosAoDecodificador;
  pedidosAoDecodificador = {};
  if (pedido !== null)
    decodificarNaPagina(pedido);
  Object.keys(resta).forEach(function (n) {
    decodificarNaPagina(resta[n]);
  });
}

// The pixels of a picture of `largura` x `altura` (its bytes a Uint8Array),
// as a Uint8Array; null when it does not decode at that size.
function decodificar(bytes, largura, altura) {
  return new Promise(function (feito) {
    var pedido = {bytes: bytes, largura: largura, altura: altura, feito: feito};
    abrirDecodificador();
    if (decodificador === null) {
      decodificarNaPagina(pedido);
      return;
    }
    // One picture sent a turn: a piece's sixty are not copied and sent in one task.
    envios = envios.then(ceder).then(function () {
      if (decodificador === null) {
        decodificarNaPagina(pedido);
        return;
      }
      pedidosAoDecodificador[++ultimoPedido] = pedido;
      // Its own bytes, handed over; the pixels come back the same way.
      var copia = bytes.slice();
      decodificador.postMessage({n: ultimoPedido, bytes: copia.buffer, largura: largura, altura: altura},
                                [copia.buffer]);
    });
  });
}

var envios = Promise.resolve();

// ---------------------------------------------------------------- on the page's thread

var filaDaPagina = Promise.resolve();

function decodificarNaPagina(pedido) {
  filaDaPagina = filaDaPagina.then(function () {
    return decodificarImagem(pedido.bytes).then(function (img) {
      return pixels(img, pedido.largura, pedido.altura);
    });
  }).then(function (rgba) {
    pedido.feito(rgba);
  }, function () {
    pedido.feito(null);
  }).then(ceder);
}

// The browser's turn before the next picture: a message to ourselves comes
// back after its pending work, without the wait a timer of 0 takes.
var canalDeCeder = null, aoCeder = [];
function ceder() {
  return new Promise(function (seguir) {
    if (canalDeCeder === null) {
      canalDeCeder = new MessageChannel();
      canalDeCeder.port1.onmessage = function () {
        aoCeder.shift()();
      };
    }
    aoCeder.push(seguir);
    canalDeCeder.port2.postMessage(0);
  });
}

// A lossless picture decoded by the browser's own decoder; null when it is none.
function decodificarImagem(bytes) {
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
  return new Uint8Array(ctx.getImageData(0, 0, largura, altura).data.buffer);
}
