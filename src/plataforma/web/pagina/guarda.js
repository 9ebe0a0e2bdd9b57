// The game in play, kept in the page's storage: the program hands its bytes
// over at every change and none once the game is over, so that a reload, a
// page the phone discarded or the installed app opened again goes straight
// back into it.  Those calls are also how the page knows a game is on.

var CHAVE_DO_JOGO = 'velmora-jogo';
var emJogo = false;
var avisouArmazem = false;

// A storage that is off, full or refuses (a private window, a quota) keeps
// nothing: the game plays on, as it would without one.
function armazem(fazer) {
  try {
    return fazer(window.localStorage);
  } catch (e) {
    if (!avisouArmazem)
      console.warn('Velmora: o jogo não pode ser guardado neste navegador:', e);
    avisouArmazem = true;
    return null;
  }
}

function paraTexto(bytes) {
  var s = '';
  for (var i = 0; i < bytes.length; i++)
    s += String.fromCharCode(bytes[i]);
  return btoa(s);
}

// What is not base64 is handed over as it is, for the program to refuse.
function deTexto(texto) {
  var s;
  try {
    s = atob(texto);
  } catch (e) {
    s = texto;
  }
  var bytes = new Uint8Array(s.length);
  for (var i = 0; i < s.length; i++)
    bytes[i] = s.charCodeAt(i) & 255;
  return bytes;
}

// The program's bytes (none: the game is over), kept in place of any before.
function guardarJogo(bytes) {
  armazem(function (a) {
    if (bytes.length)
      a.setItem(CHAVE_DO_JOGO, paraTexto(bytes));
    else
      a.removeItem(CHAVE_DO_JOGO);
  });
  var agora = bytes.length > 0;
  if (agora === emJogo)
    return;
  emJogo = agora;
  controlesDoJogo();
  historiaDoJogo();
}

// The bytes kept, or null.
function buscarJogo() {
  var texto = armazem(function (a) { return a.getItem(CHAVE_DO_JOGO); });
  return texto === null ? null : deTexto(texto);
}

// A new run of the program has no game on until it says so.
function semJogo() {
  emJogo = false;
  controlesDoJogo();
}
