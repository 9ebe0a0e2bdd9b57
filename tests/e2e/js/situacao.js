// The status text: its lines, its size, its live region, where it lies and the table.
function () {
  var e = document.getElementById('situacao'), r = e.getBoundingClientRect(), t = document.getElementById('tela');
  var linhas = Array.prototype.map.call(e.querySelectorAll('p'), function (p) {
    return {texto: p.textContent, tamanho: parseFloat(getComputedStyle(p).fontSize)};
  });
  var c = t.getBoundingClientRect(), g = document.getElementById('girar').getBoundingClientRect();
  return {linhas: linhas, papel: e.getAttribute('role'), vivo: e.getAttribute('aria-live'),
          mostrada: getComputedStyle(e).display !== 'none' && r.width > 1 && r.height > 1,
          caixa: [r.left, r.top, r.width, r.height], tela: [c.left, c.top, c.width, c.height],
          girar: g.height > 0 ? g.bottom : null, janela: [innerWidth, innerHeight]};
}
