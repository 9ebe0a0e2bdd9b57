// The notice that the game goes on elsewhere: shown, its text and its control.
function () {
  var s = document.getElementById('outra-aba');
  if (!s || s.hidden || document.documentElement.dataset.parte !== 'outra-aba') return null;
  var b = document.getElementById('jogar-aqui'), r = b.getBoundingClientRect();
  return {texto: s.querySelector('p').textContent, botao: b.textContent,
          mostrado: r.width > 0 && getComputedStyle(s).display !== 'none'};
}
