// Every address the page has asked for, its own document's included, as its
// Resource Timing lists them.
function () {
  return [location.href].concat(performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map(function (e) { return e.name; }));
}
