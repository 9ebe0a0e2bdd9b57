// The page's notice that the game is not kept: its text while it is shown.
function () {
  var e = document.getElementById('nao-guardado');
  return !!e && !e.hidden && e.getBoundingClientRect().height > 0 && e.textContent;
}
