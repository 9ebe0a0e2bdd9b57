// The page's layout: the window, the canvas, the controls and each button,
// and whether each is shown.
function () {
  function caixa(id) {
    var e = document.getElementById(id), r = e.getBoundingClientRect();
    return {mostrado: getComputedStyle(e).display !== 'none' && r.width > 0, x: r.left, y: r.top,
            w: r.width, h: r.height, texto: e.textContent};
  }
  return {janela: [innerWidth, innerHeight], tela: caixa('tela'), controles: caixa('controles'),
          sair: caixa('sair-do-jogo'), cheia: caixa('tela-cheia'),
          podeTelaCheia: document.fullscreenEnabled === true, lugar: document.documentElement.dataset.controles};
}
