// One kept game, one tab.  The tab that plays the kept game owns it (its name
// under velmora-dono) and only the owner writes it, so no move made in one
// tab is lost to another's write.  Another tab that would play it shows that
// it goes on elsewhere and may take it over.  The tabs speak through the
// storage itself (its storage events; velmora-sinal), whose writes reach the
// other tabs in the order they were made: a tab giving the game up says so
// after its last write, so the tab taking it over reads every move.

// Toma de armazem: lerArmazem, escreverArmazem.

var CHAVE_DO_DONO = 'velmora-dono';
var CHAVE_DO_SINAL = 'velmora-sinal';
// How long an owner has to answer before it is taken to be gone: a tab that
// crashed, or that the phone froze or discarded in the background (one that
// closes gives the game up as it goes).
var ESPERA_DA_OUTRA_ABA = 1500;

function nomeNovo() {
  var n = new Uint32Array(2);
  crypto.getRandomValues(n);
  return n[0].toString(36) + n[1].toString(36);
}

// A tab's name, kept through its reloads (and a discarded tab brought back),
// so that the owner reloaded still owns the game.  A page opened afresh from
// another (whose session storage it may copy) takes a name of its own.
var ABA = (function () {
  var nome = null;
  try {
    var navegacao = performance.getEntriesByType('navigation')[0];
    if (!navegacao || navegacao.type !== 'navigate')
      nome = sessionStorage.getItem('velmora-aba');
    if (!nome) {
      nome = nomeNovo();
      sessionStorage.setItem('velmora-aba', nome);
    }
  } catch (e) {
    nome = nome || nomeNovo();
  }
  return nome;
})();

var posse = false;          // this tab plays the kept game
var donoEscrito = false;    // and its name went into the storage
// What the page does (inicio.js) when another tab takes the game, and when
// the game ends in another tab.
var aoPerderJogo = null;
var aoAcabarJogo = null;

function lerDono() {
  return lerArmazem(function (a) { return a.getItem(CHAVE_DO_DONO); });
}

// Signals are said once: a storage that refuses them leaves the other tabs
// to their waits.
function sinalizar(para, tipo, n) {
  lerArmazem(function (a) {
    a.setItem(CHAVE_DO_SINAL, JSON.stringify({de: ABA, para: para, tipo: tipo, n: n || nomeNovo()}));
  });
}

// Waits for `tipo` from tab `de` (with `n`, where given): true when it came,
// false when it did not in time.
var esperas = [];
function esperarSinal(tipo, de, n) {
  return new Promise(function (feito) {
    var espera = {tipo: tipo, de: de, n: n, feito: feito};
    esperas.push(espera);
    espera.relogio = setTimeout(function () {
      esperas.splice(esperas.indexOf(espera), 1);
      feito(false);
    }, ESPERA_DA_OUTRA_ABA);
  });
}

function recebido(s) {
  esperas.slice().forEach(function (espera) {
    if (espera.tipo === s.tipo && espera.de === s.de && (!espera.n || espera.n === s.n)) {
      clearTimeout(espera.relogio);
      esperas.splice(esperas.indexOf(espera), 1);
      espera.feito(true);
    }
  });
}

// This tab plays the kept game from now on; the tab that played it gives it up.
function tomarPosse() {
  posse = true;
  donoEscrito = escreverArmazem(function (a) { a.setItem(CHAVE_DO_DONO, ABA); });
}

function largarDono() {
  lerArmazem(function (a) {
    if (a.getItem(CHAVE_DO_DONO) === ABA)
      a.removeItem(CHAVE_DO_DONO);
  });
}

// The kept game is over (won, lost or left): every tab is told.
function acabarPosse() {
  if (!posse)
    return;
  posse = false;
  largarDono();
  sinalizar('*', 'fim');
}

// Taken by tab `para`: this tab stops at once, then says so.
function perderPosse(para) {
  posse = false;
  if (aoPerderJogo)
    aoPerderJogo();
  if (para)
    sinalizar(para, 'cedo');
}

// Whether this tab still owns the kept game and may write it; if another
// tab has claimed it (its storage event not here yet), or has ended it since
// (this page was frozen meanwhile), it is given up now.  A storage that
// cannot be read or written keeps nothing for anyone to lose.
function conferirPosse() {
  if (!posse)
    return false;
  var dono = lerDono();
  if (dono === ABA || dono === undefined || !donoEscrito)
    return true;
  perderPosse(dono);
  return false;
}

// At the start, with a game kept: whether this tab may play it, which it then
// owns (nobody owns it, this tab did before a reload, or its owner does not
// answer), or another tab plays it.
function conferirDono() {
  var dono = lerDono();
  if (typeof dono !== 'string' || dono === ABA) {
    tomarPosse();
    return Promise.resolve(true);
  }
  var n = nomeNovo();
  var resposta = esperarSinal('aqui', dono, n);
  sinalizar(dono, 'quem', n);
  return resposta.then(function (respondeu) {
    if (respondeu)
      return false;
    tomarPosse();
    return true;
  });
}

// The kept game taken over from the tab that plays it: resolved once that
// tab has stopped (or has not answered in time).
function tomarJogo() {
  var antes = lerDono();
  var cedido = typeof antes === 'string' && antes !== ABA ? esperarSinal('cedo', antes) : Promise.resolve(true);
  tomarPosse();
  return cedido;
}

window.addEventListener('storage', function (e) {
  if (e.key === CHAVE_DO_DONO) {
    if (posse && typeof e.newValue === 'string' && e.newValue !== ABA)
      perderPosse(e.newValue);
    return;
  }
  if (e.key !== CHAVE_DO_SINAL || !e.newValue)
    return;
  var s;
  try {
    s = JSON.parse(e.newValue);
  } catch (erro) {
    return;
  }
  if (!s || (s.para !== ABA && s.para !== '*') || s.de === ABA)
    return;
  if (s.tipo === 'quem') {
    if (conferirPosse())
      sinalizar(s.de, 'aqui', s.n);
  } else if (s.tipo === 'fim') {
    if (aoAcabarJogo)
      aoAcabarJogo();
  } else {
    recebido(s);
  }
});

// A tab closed or reloaded gives the game up, so that the next tab to open
// plays it at once.  A page kept in the back-forward cache keeps it (another
// tab finds it does not answer) and, brought back, plays on only if nobody
// took it meanwhile.
window.addEventListener('pagehide', function (e) {
  if (posse && !e.persisted)
    largarDono();
});
window.addEventListener('pageshow', function (e) {
  if (e.persisted)
    conferirPosse();
});
