// The first frame the program sends a document, kept as the canvas holds it
// once that frame is all there (at the next animation frame, before the
// program's own wait): what the page showed first, whatever came after.
(function () {
  var pintar = CanvasRenderingContext2D.prototype.putImageData;
  var pedido = false;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    pintar.apply(this, arguments);
    var contexto = this;
    if (pedido || contexto.canvas.id !== 'tela')
      return;
    pedido = true;
    requestAnimationFrame(function () {
      var t = contexto.canvas;
      window.__velmora_primeiro = {w: t.width, h: t.height, d: contexto.getImageData(0, 0, t.width, t.height).data};
    });
  };
})();
