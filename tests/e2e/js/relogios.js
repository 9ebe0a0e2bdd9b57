// The timers the program sets (from velmora.js, where its sleeps are), counted:
// at rest it sleeps until the page's next event or its heartbeat, twice a
// second, while one woken at every tick of its 60 Hz clock sets a timer at each.
// A driver's own (WebKit's sets one for every script it runs) are not counted.
(function () {
  var original = window.setTimeout;
  window.__velmora_relogios = 0;
  window.setTimeout = function () {
    if (/velmora\.js/.test(new Error().stack || ''))
      window.__velmora_relogios++;
    return original.apply(window, arguments);
  };
})();
