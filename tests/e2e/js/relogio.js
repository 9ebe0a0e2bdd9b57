// In every document of a case's site, in the test's script: Date.now, which
// the program's time() reads, answers the clock the test sets
// (window.__velmora_tempo, in seconds).
(function () {
  var real = Date.now.bind(Date);
  Date.now = function () {
    return typeof window.__velmora_tempo === 'number' ? window.__velmora_tempo * 1000 : real();
  };
})();
