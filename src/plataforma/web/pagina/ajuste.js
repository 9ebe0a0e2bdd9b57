// The fit and the scale: the canvas takes the largest 4:3 size that fits the
// stage, and the pictures are those of the scale that size asks for.

// Toma de partes: LARGURA, ALTURA, raiz, palco, tela.

// Device pixels of the canvas to a pixel of the game above which the 2x
// pictures are worth their bytes.
var LIMIAR_2X = 1.25;

// The largest 4:3 size that fits w x h, in whole CSS pixels.
function caber(w, h) {
  var largura = Math.max(0, Math.min(w, Math.floor(h * LARGURA / ALTURA)));
  return {largura: largura, altura: Math.floor(largura * ALTURA / LARGURA)};
}

// The room the page's controls (controles.js) take beside or under the
// table: estilo.css says how much.  A touch screen makes it, on both sides
// so that the table stays centred, where it would be short of it; elsewhere
// the controls show only where the felt has it anyway.
var toque = window.matchMedia ? window.matchMedia('(pointer: coarse)') : {matches: false};

function lugarDe(nome) {
  return parseFloat(getComputedStyle(raiz).getPropertyValue(nome)) || 0;
}

function lugarDosControles() {
  return lugarDe('--controles');
}

// The largest 4:3 rectangle that fits the stage, in whole CSS pixels,
// centred, and where the controls go: beside it, under it, or nowhere.
function ajustar() {
  var w = palco.clientWidth, h = palco.clientHeight;
  if (w <= 0 || h <= 0)
    return;
  var lugar = lugarDosControles(), reserva = toque.matches ? lugar : 0;
  var aoLado = caber(w - 2 * reserva, h), embaixo = caber(w, h - 2 * reserva);
  var r = aoLado.largura >= embaixo.largura ? aoLado : embaixo;
  tela.style.width = r.largura + 'px';
  tela.style.height = r.altura + 'px';
  raiz.dataset.controles = (w - r.largura) / 2 >= lugar ? 'lado' : (h - r.altura) / 2 >= lugar ? 'baixo' : 'nenhum';
  // Where the table lies, for what the page lays beside or under it (estilo.css).
  var t = tela.getBoundingClientRect();
  raiz.style.setProperty('--mesa-esquerda', t.left + 'px');
  raiz.style.setProperty('--mesa-topo', t.top + 'px');
  raiz.style.setProperty('--mesa-largura', t.width + 'px');
  raiz.style.setProperty('--mesa-altura', t.height + 'px');
  raiz.dataset.folga = t.left >= lugarDe('--situacao-largura') ? 'lado' :
                       innerHeight - t.bottom >= lugarDe('--situacao-altura') ? 'baixo' : 'nenhuma';
}
window.addEventListener('resize', ajustar);
if (window.visualViewport)
  window.visualViewport.addEventListener('resize', ajustar);
// Also whatever else changes the stage: the stylesheet applied late, a line
// shown above it, a touch screen's pointer.
if (window.ResizeObserver)
  new ResizeObserver(ajustar).observe(palco);
if (toque.addEventListener)
  toque.addEventListener('change', ajustar);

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
