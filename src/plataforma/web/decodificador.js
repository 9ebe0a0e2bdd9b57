// The pictures decoded away from the page's thread, where reading a big
// picture's pixels back takes tens of milliseconds (pagina/decodificacao.js
// sends them here).  One picture at a time, in the order they came.
//
// The messages, the page's and this worker's (stated here only):
//   page -> worker  {n, bytes, largura, altura}: picture n, one lossless WebP
//                   picture (bytes, an ArrayBuffer handed over), whose size
//                   the page has already read from its header;
//   worker -> page  {n, rgba, caminho}: its red, green, blue and alpha bytes,
//                   row after row, in an ArrayBuffer handed over whole (no
//                   copy), or null when it does not decode at that size, and
//                   how it was decoded (`caminho` below);
//                   {n, sem: true}: this engine cannot decode here at all,
//                   and the page does it itself.
'use strict';

// How this engine decodes here: its image decoder (the frame's bytes copied
// out as they are), else a bitmap drawn on a canvas of the worker's own and
// read back, else not at all.
var caminho = null;
if (self.ImageDecoder && self.VideoFrame)
  caminho = 'ImageDecoder';
else if (self.createImageBitmap && self.OffscreenCanvas)
  caminho = 'OffscreenCanvas';

var fila = Promise.resolve();

self.onmessage = function (e) {
  var pedido = e.data;
  fila = fila.then(function () {
    return decodificar(pedido);
  }).then(function (rgba) {
    if (rgba === undefined)
      self.postMessage({n: pedido.n, sem: true});
    else
      self.postMessage({n: pedido.n, rgba: rgba, caminho: caminho}, rgba ? [rgba] : []);
  });
};

// The picture's bytes (an ArrayBuffer), or null; undefined where this engine
// has no way here.
function decodificar(p) {
  function comBitmap() {
    return comCanvas(new Blob([p.bytes], {type: 'image/webp'}), p);
  }
  var feito;
  if (caminho === 'ImageDecoder')
    // A decoder that refuses the picture (one without WebP, say) leaves it to the bitmap, where there is one.
    feito = comDecoder(p).catch(function (e) {
      if (self.createImageBitmap && self.OffscreenCanvas)
        return comBitmap();
      throw e;
    });
  else if (caminho === 'OffscreenCanvas')
    feito = comBitmap();
  else
    return Promise.resolve(undefined);
  return feito.catch(function () {
    return null;
  });
}

function comDecoder(p) {
  var d = new ImageDecoder({data: p.bytes, type: 'image/webp', premultiplyAlpha: 'none',
                            colorSpaceConversion: 'none'});
  // A picture that does not decode rejects these too: it is told by decode().
  [d.completed, d.tracks && d.tracks.ready].forEach(function (promessa) {
    if (promessa)
      promessa.catch(function () {});
  });
  return d.decode().then(function (r) {
    d.close();
    var f = r.image;
    if (f.displayWidth !== p.largura || f.displayHeight !== p.altura) {
      f.close();
      return null;
    }
    return copiarQuadro(f, p).then(function (rgba) {
      f.close();
      return rgba;
    }, function (e) {
      f.close();
      throw e;
    });
  }, function (e) {
    d.close();
    throw e;
  });
}

// The frame's pixels in the canvas's order, red first: converted by the
// engine where it can; else copied as they are and put in that order here;
// else drawn as a bitmap.
function copiarQuadro(f, p) {
  var n = p.largura * p.altura * 4;
  var layout = [{offset: 0, stride: p.largura * 4}];
  var rgba = new ArrayBuffer(n);
  return f.copyTo(rgba, {format: 'RGBA', layout: layout}).then(function () {
    return rgba;
  }, function () {
    if (['RGBA', 'RGBX', 'BGRA', 'BGRX'].indexOf(f.format) < 0)
      return comCanvas(f, p);
    return f.copyTo(rgba, {layout: layout}).then(function () {
      var b = new Uint8Array(rgba), azulPrimeiro = f.format[0] === 'B', opaco = f.format[3] === 'X';
      for (var i = 0; i < n; i += 4) {
        if (azulPrimeiro) {
          var t = b[i];
          b[i] = b[i + 2];
          b[i + 2] = t;
        }
        if (opaco)
          b[i + 3] = 255;
      }
      return rgba;
    });
  });
}

var tela = null;

// Drawn on a canvas of the worker's own, with no colour conversion and no
// premultiplied alpha, and read back.
function comCanvas(origem, p) {
  return createImageBitmap(origem, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}).then(function (img) {
    if (img.width !== p.largura || img.height !== p.altura) {
      img.close();
      return null;
    }
    // A canvas given its size anew is made anew, even at the same size.
    if (tela === null)
      tela = new OffscreenCanvas(p.largura, p.altura);
    else if (tela.width !== p.largura || tela.height !== p.altura) {
      tela.width = p.largura;
      tela.height = p.altura;
    }
    var ctx = tela.getContext('2d', {willReadFrequently: true});
    if (!ctx) {
      img.close();
      return undefined;
    }
    ctx.globalCompositeOperation = 'copy';
    ctx.drawImage(img, 0, 0);
    img.close();
    return ctx.getImageData(0, 0, p.largura, p.altura).data.buffer;
  });
}
