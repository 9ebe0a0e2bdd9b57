// What the page chose, and what from: the canvas's backing store and CSS
// width, the stage, the viewport.
function () {
  var t = document.getElementById('tela'), p = document.getElementById('palco');
  return {canvas: t.width, css: t.getBoundingClientRect().width, palco: [p.clientWidth, p.clientHeight],
          pagina: [innerWidth, innerHeight], densidade: devicePixelRatio};
}
