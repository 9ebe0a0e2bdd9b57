// The page's own fetches of a file, as its Resource Timing lists them.
function (arquivo) {
  return performance.getEntriesByType('resource').filter(function (e) {
    return new URL(e.name).pathname.split('/').pop() === arquivo;
  }).map(function (e) { return e.initiatorType; });
}
