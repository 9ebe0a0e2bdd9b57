// In the test's script: what every picture the page decodes for the program
// hands it, and where it was decoded.  The page's worker (decodificador.js) is
// watched as the page speaks to it: each picture it is asked for (its size
// and its bytes' length) and each it answers with its pixels, and how it
// decoded them; the page's own thread by its decoders (ImageDecoder,
// createImageBitmap: the bytes' length each was given) and by every picture
// read back off a canvas that is not the game's.  Of each picture decoded: its
// size, whether it is opaque, a digest of its red, green and blue bytes; and
// the workers the page starts (one, even when it does not serve).  A
// picture read back on the page's thread must be in a task of its own: a
// message to the page sent at each is received before the next (the page
// gives the browser its turn between two, which delivers it).
window.__velmora_decodificadas = [];
window.__velmora_decodificacao = {trabalhadores: 0, pedidas: [], respondidas: 0, caminhos: {}, iniciadas: [], lidas: 0,
                                   juntas: 0};
(function () {
  var d = window.__velmora_decodificacao;
  function resumir(rgba, largura, altura) {
    var rgb = new Uint8Array(rgba.length / 4 * 3), opaca = true;
    for (var i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
      if (rgba[i + 3] !== 255) opaca = false;
    }
    window.__velmora_decodificadas.push(crypto.subtle.digest('SHA-256', rgb).then(function (resumo) {
      return [largura, altura, opaca, Array.prototype.map.call(new Uint8Array(resumo), function (b) {
        return (b < 16 ? '0' : '') + b.toString(16); }).join('')];
    }));
  }
  var Trabalhador = window.Worker;
  if (Trabalhador) {
    window.Worker = function (url, opcoes) {
      var t = new Trabalhador(url, opcoes), pedidos = {}, postar = t.postMessage;
      d.trabalhadores++;
      t.postMessage = function (m) {
        if (m && typeof m.n === 'number') {
          pedidos[m.n] = [m.largura, m.altura];
          d.pedidas.push([m.largura, m.altura, m.bytes.byteLength]);
        }
        return postar.apply(t, arguments);
      };
      t.addEventListener('message', function (e) {
        var r = e.data, p = pedidos[r.n];
        if (!p || !r.rgba)
          return;
        d.respondidas++;
        d.caminhos[r.caminho] = (d.caminhos[r.caminho] || 0) + 1;
        resumir(new Uint8Array(r.rgba), p[0], p[1]);
      });
      return t;
    };
    window.Worker.prototype = Trabalhador.prototype;
  }
  if (window.ImageDecoder) {
    var Decoder = window.ImageDecoder;
    window.ImageDecoder = function (opcoes) {
      d.iniciadas.push(opcoes.data.byteLength);
      return new Decoder(opcoes);
    };
    window.ImageDecoder.prototype = Decoder.prototype;
    window.ImageDecoder.isTypeSupported = Decoder.isTypeSupported;
  }
  var bitmap = window.createImageBitmap;
  window.createImageBitmap = function (origem) {
    d.iniciadas.push(origem && origem.size);
    return bitmap.apply(window, arguments);
  };
  var canal = new MessageChannel(), avisada = true;
  canal.port1.onmessage = function () { avisada = true; };
  var ler = CanvasRenderingContext2D.prototype.getImageData;
  CanvasRenderingContext2D.prototype.getImageData = function () {
    var dados = ler.apply(this, arguments);
    if (this.canvas.id !== 'tela') {
      d.lidas++;
      if (!avisada) d.juntas++;
      avisada = false;
      canal.port2.postMessage(0);
      resumir(dados.data, dados.width, dados.height);
    }
    return dados;
  };
})();
