// The game's state as the program last handed it to the page (src/estado.h),
// kept where the test reads it.
window.addEventListener('velmora-estado', function (e) { window.__velmora_estado = e.detail; });
