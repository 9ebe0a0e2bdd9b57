// In the test's script: the program's last state, as the page hears it, and
// how many have come.
window.__estados = 0;
window.addEventListener('velmora-estado', function (e) {
  window.__estado = typeof e.detail === 'string' ? JSON.parse(e.detail) : e.detail;
  window.__estados++;
});
