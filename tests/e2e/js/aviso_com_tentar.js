// The page's message, once it offers Tentar de novo: its text.
function () {
  return document.documentElement.dataset.parte === 'aviso' && !document.getElementById('tentar').hidden &&
    document.getElementById('aviso-texto').textContent;
}
