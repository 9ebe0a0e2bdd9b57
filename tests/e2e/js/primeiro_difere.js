// Pixels where the first frame kept differs from the expected frame k (kept in
// the page by the harness's frame waits), -1 while there is none.
function (k, w, h) {
  var p = window.__velmora_primeiro, e = __vt.esperadas[k];
  if (!p || !e) return -1;
  if (p.w !== w || p.h !== h) return -2;
  var n = 0;
  for (var i = 0, j = 0; i < p.d.length; i += 4, j += 3)
    if (p.d[i] !== e[j] || p.d[i + 1] !== e[j + 1] || p.d[i + 2] !== e[j + 2]) n++;
  return n;
}
