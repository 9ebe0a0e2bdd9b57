// The test's eyes in the page, in the test's script: expected frames kept there
// and compared with the canvas there, so that each look costs no transfer of the
// whole canvas.  The test's script keeps a copy of what the program puts on
// the canvas, made as it puts it: the waits for a change or for rest (firma)
// look at it, and so does a wait for a frame until the copy shows it, when the
// canvas's own pixels are read and compared.  Reading the canvas back costs
// Firefox here about 30 ms at 800 x 600 and 100 ms at 1600 x 1200, whatever
// the rectangle read, and a game's end waits for rest some thousand times.
window.__vt = {
  esperadas: {},
  sombra: null,
  copiar: function (t, imagem, x, y) {
    var s = this.sombra;
    if (!s || s.w !== t.width || s.h !== t.height) {
      // Begun from what the canvas holds, whatever was put on it before.
      s = this.sombra = {w: t.width, h: t.height, px: this.pixels(0, 0, t.width, t.height)};
      return;
    }
    var x0 = Math.max(0, x), x1 = Math.min(s.w, x + imagem.width);
    for (var j = Math.max(0, y); j < Math.min(s.h, y + imagem.height) && x0 < x1; j++)
      s.px.set(imagem.data.subarray(4 * ((j - y) * imagem.width + x0 - x), 4 * ((j - y) * imagem.width + x1 - x)),
               4 * (j * s.w + x0));
  },
  // A frame comes in pieces, not in one script of megabytes (WebKit's web
  // process once crashed on a game's end sent whole 2x frames); the page
  // keeps the last few.
  reservar: function (k, n) {
    var chaves = Object.keys(this.esperadas);
    for (var i = 0; i < chaves.length - 6; i++) delete this.esperadas[chaves[i]];
    this.esperadas[k] = new Uint8Array(n);
    return true;
  },
  guardar: function (k, pos, b64) {
    var s = atob(b64), a = this.esperadas[k];
    for (var i = 0; i < s.length; i++) a[pos + i] = s.charCodeAt(i);
    return true;
  },
  pixels: function (x, y, w, h) {
    var t = document.getElementById('tela');
    return t.getContext('2d').getImageData(x, y, w, h).data;
  },
  // The canvas's own pixels against frame k, read back only once the copy
  // of what was put on it shows the frame.
  comparar: function (k, w, h) {
    var t = document.getElementById('tela'), s = this.sombra;
    if (document.documentElement.dataset.parte !== 'jogo' || t.width !== w || t.height !== h)
      return {n: -1, w: t.width, h: t.height, parte: document.documentElement.dataset.parte};
    if (s && s.w === w && s.h === h) {
      var r = this.diferencas(s.px, k, w);
      if (r.n !== 0)
        return r;
    }
    return this.diferencas(this.pixels(0, 0, w, h), k, w);
  },
  diferencas: function (d, k, w) {
    var e = this.esperadas[k], n = 0, ex = [];
    for (var i = 0, j = 0; i < d.length; i += 4, j += 3)
      if (d[i] !== e[j] || d[i + 1] !== e[j + 1] || d[i + 2] !== e[j + 2]) {
        if (ex.length < 5) ex.push([(i / 4) % w, Math.floor(i / 4 / w), [d[i], d[i + 1], d[i + 2]], [e[j], e[j + 1], e[j + 2]]]);
        n++;
      }
    return {n: n, ex: ex};
  },
  firma: function (x, y, w, h) {
    var t = document.getElementById('tela'), s = this.sombra, f = 2166136261;
    if (!s || s.w !== t.width || s.h !== t.height)
      s = {w: w, px: this.pixels(x, y, w, h)}, x = y = 0;
    for (var j = y; j < y + h; j++)
      for (var i = 4 * (j * s.w + x), fim = i + 4 * w; i < fim; i++) f = Math.imul(f ^ s.px[i], 16777619);
    return f >>> 0;
  },
  foto: function () {
    var t = document.getElementById('tela'), d = this.pixels(0, 0, t.width, t.height), s = '';
    for (var i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return [t.width, t.height, btoa(s)];
  },
  tela: function () {
    var r = document.getElementById('tela').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  },
};
(function () {
  var por = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (imagem, x, y) {
    var r = por.apply(this, arguments);
    if (arguments.length === 3)
      window.__vt.copiar(this.canvas, imagem, x, y);
    return r;
  };
})();
