// Every rule of axe, on the page as it is.
function () {
  return axe.run(document, {resultTypes: ['violations']}).then(function (r) {
    return r.violations.map(function (v) {
      return [v.id, v.impact, v.help, v.nodes.map(function (n) { return n.html.slice(0, 120); })];
    });
  });
}
