// The game in play, kept in the page's storage: the program hands its bytes
// over at every change and none once the game is over, so that a reload, a
// page the phone discarded or the installed app opened again goes straight
// back into it.  Those calls are also how the page knows a game is on, which
// the later parts are told by an event, 'velmora-em-jogo', whenever it
// changes (`emJogo`).  Only the tab that owns the kept game writes it
// (abas.js); a write that fails takes the record off, so that a reload never
// brings back a table older than the one last shown.

// Toma de armazem: lerArmazem, escreverArmazem.
// Toma de abas: tomarPosse, conferirPosse, acabarPosse.

var CHAVE_DO_JOGO = 'velmora-jogo';
var emJogo = false;
// This run has read the kept game at its start: its first game is that one,
// this tab's already, not a new one.
var lidoNaRodada = false;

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

function lerGuardado() {
  return lerArmazem(function (a) { return a.getItem(CHAVE_DO_JOGO); });
}

function haJogoGuardado() {
  var texto = lerGuardado();
  return texto !== null && texto !== undefined;
}

// The program's bytes (none: the game is over), kept in place of any before.
function guardarJogo(bytes) {
  var agora = bytes.length > 0;
  // A game begun in this tab is its own from its first record on.
  if (agora && !emJogo && !lidoNaRodada)
    tomarPosse();
  lidoNaRodada = false;
  // A tab whose game another has taken keeps nothing, and is stopped.
  if (!conferirPosse())
    return;
  if (agora) {
    if (!escreverArmazem(function (a) { a.setItem(CHAVE_DO_JOGO, paraTexto(bytes)); }))
      lerArmazem(function (a) { a.removeItem(CHAVE_DO_JOGO); });
  } else {
    escreverArmazem(function (a) { a.removeItem(CHAVE_DO_JOGO); });
    acabarPosse();
  }
  if (agora === emJogo)
    return;
  emJogo = agora;
  avisarEmJogo();
}

function avisarEmJogo() {
  window.dispatchEvent(new CustomEvent('velmora-em-jogo'));
}

// The bytes kept, or null.
function buscarJogo() {
  var texto = lerGuardado();
  if (texto === null || texto === undefined)
    return null;
  lidoNaRodada = true;
  return deTexto(texto);
}

// A new run of the program, or a run stopped, has no game on.
function semJogo() {
  lidoNaRodada = false;
  emJogo = false;
  avisarEmJogo();
}
