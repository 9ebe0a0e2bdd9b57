// The page's storage (localStorage), which may be off, full or refuse (a
// private window, a quota): a read that fails reads as nothing kept, and the
// first write that fails is told once, on the page (#nao-guardado) as well as
// the console, since from then on a reload may not find what was played.

var avisoNaoGuardado = document.getElementById('nao-guardado');
var avisouArmazem = false;

// What `ler(localStorage)` returns; undefined when the storage cannot be read.
function lerArmazem(ler) {
  try {
    return ler(window.localStorage);
  } catch (e) {
    return undefined;
  }
}

// Whether `escrever(localStorage)` went through.
function escreverArmazem(escrever) {
  try {
    escrever(window.localStorage);
    return true;
  } catch (e) {
    if (!avisouArmazem) {
      avisouArmazem = true;
      console.warn('Velmora: o jogo não pode ser guardado neste navegador:', e);
      avisoNaoGuardado.hidden = false;
    }
    return false;
  }
}

document.getElementById('nao-guardado-ok').addEventListener('click', function () {
  avisoNaoGuardado.hidden = true;
});
