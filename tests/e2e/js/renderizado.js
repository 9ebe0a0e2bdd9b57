// Two renderings of the page past: what a change of the viewport makes the
// page do (its resize event, its observers) done.
function () {
  return new Promise(function (r) {
    requestAnimationFrame(function () { requestAnimationFrame(r); });
  }).then(function () { return true; });
}
