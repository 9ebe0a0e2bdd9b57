// The cursor's rectangle in the game's pixels, null while it is not shown.
function () {
  var c = document.getElementById('cursor'), t = document.getElementById('tela').getBoundingClientRect();
  var r = c.getBoundingClientRect();
  if (c.hidden || getComputedStyle(c).display === 'none' || r.width === 0) return null;
  var k = 800 / t.width;
  return [(r.left - t.left) * k, (r.top - t.top) * k, r.width * k, r.height * k];
}
