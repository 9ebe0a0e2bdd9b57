// The progress of a piece the screen waits for, while it is shown.
function () {
  var e = document.getElementById('estado');
  return !e.hidden && document.getElementById('progresso-barra').value;
}
