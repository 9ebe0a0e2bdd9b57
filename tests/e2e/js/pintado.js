// After the browser has painted twice more: what input came before it is applied.
function () {
  return new Promise(function (f) { requestAnimationFrame(function () { requestAnimationFrame(function () { f(true); }); }); });
}
