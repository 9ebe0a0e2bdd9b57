// The fit and the scale: the canvas takes the largest 4:3 size that fits the
// stage, and the pictures are those of the scale that size asks for.

// Device pixels of the canvas to a pixel of the game above which the 2x
// pictures are worth their bytes.
var LIMIAR_2X = 1.25;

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
// Also whatever else changes the stage: the stylesheet applied late, a line
// shown above it.
if (window.ResizeObserver)
  new ResizeObserver(ajustar).observe(palco);

// The page's stylesheet, once it applies: before it the stage is not yet the
// stage (a browser may run this script first).  A stylesheet that cannot come
// is waited for no longer.
function estiloAplicado() {
  var folha = document.querySelector('link[rel="stylesheet"]');
  return new Promise(function (feito) {
    if (folha === null || folha.sheet !== null) {
      feito();
      return;
    }
    folha.addEventListener('load', feito);
    folha.addEventListener('error', feito);
  });
}

// ?escala=1 or 2 as asked; otherwise 2 where the canvas covers more than
// LIMIAR_2X device pixels for each pixel of the game, measured once the
// stylesheet has laid the stage out.
function escolherEscala() {
  var pedida = new URLSearchParams(location.search).get('escala');
  if (pedida === '1' || pedida === '2')
    return Promise.resolve({escala: Number(pedida), pedida: true});
  return estiloAplicado().then(function () {
    ajustar();
    var densidade = tela.getBoundingClientRect().width * (window.devicePixelRatio || 1) / LARGURA;
    return {escala: densidade > LIMIAR_2X ? 2 : 1, pedida: false};
  });
}
