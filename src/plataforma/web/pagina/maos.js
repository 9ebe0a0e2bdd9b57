// The player's hands: the pointer, the fingers and the keyboard turned into
// the running program's events.

// Toma de partes: LARGURA, tela.
// Toma de estado: estadoDoJogo.
// Toma de situacao: dizerNaSituacao.
// Toma de programa: programaRodando, programaAguardando, enfileirar.

var dedo = null;     // the finger or pen that is the button, while it is down
var baixo = false;   // the left button as the program was told
var ponto = {x: -1, y: -1};   // where the program was last told the pointer is

// A page position in canvas pixels, inside the canvas; null when the canvas is not laid out.
function naTela(clientX, clientY) {
  var r = tela.getBoundingClientRect();
  if (r.width <= 0 || r.height <= 0)
    return null;
  var x = Math.floor((clientX - r.left) * tela.width / r.width + 1e-6);
  var y = Math.floor((clientY - r.top) * tela.height / r.height + 1e-6);
  return {x: Math.max(0, Math.min(tela.width - 1, x)), y: Math.max(0, Math.min(tela.height - 1, y))};
}

function moverNaTela(x, y) {
  if (programaRodando() && (x !== ponto.x || y !== ponto.y)) {
    ponto = {x: x, y: y};
    enfileirar({tipo: 'ponteiro', x: x, y: y});
  }
}

function mover(e) {
  var p = naTela(e.clientX, e.clientY);
  if (p !== null)
    moverNaTela(p.x, p.y);
}

// No press reaches a program that waits for its pictures (imagens.js).
function descer() {
  if (programaAguardando())
    return;
  baixo = true;
  enfileirar({tipo: 'desce'});
}

function subir() {
  baixo = false;
  enfileirar({tipo: 'sobe'});
}

// A new run starts with no button down, told of no pointer yet.
function soltarMaos() {
  ponto = {x: -1, y: -1};
  dedo = null;
  toqueAtual = null;
  baixo = false;
}

// ---------------------------------------------------------------- as a finger would
// What the page's later parts use to play, in the game's 800 x 600 pixels
// (the state's own, estado.js): the events the program already knows.
function escalaDaTela() {
  return tela.width / LARGURA;
}

function moverPara(x, y) {
  var s = escalaDaTela();
  moverNaTela(Math.round(x) * s, Math.round(y) * s);
}

// The pointer to (x, y), then the button down: the press acts there.
function pressionarEm(x, y) {
  moverPara(x, y);
  descer();
}

// The button released with the pointer at (x, y), once the program has drawn
// a frame of the hand held there: a drop is decided in a drag's frame, so a
// release that came with the move would drop where the hand was before.  A
// program that draws no such frame (no hand is held) is released all the same
// after a while.  Returns a promise, kept once the release is queued.
var ESPERA_DO_QUADRO = 1000;

function soltarEm(x, y) {
  x = Math.round(x);
  y = Math.round(y);
  moverPara(x, y);
  function desenhada(e) {
    return e !== null && e.tela === 'jogo' && e.mao.n > 0 && e.mao.x === x && e.mao.y === y;
  }
  return new Promise(function (feito) {
    var relogio = 0;
    function soltar() {
      clearTimeout(relogio);
      window.removeEventListener('velmora-estado', aoEstado);
      if (baixo)
        subir();
      feito();
    }
    function aoEstado(ev) {
      if (desenhada(ev.detail))
        soltar();
    }
    if (desenhada(estadoDoJogo)) {
      soltar();
      return;
    }
    window.addEventListener('velmora-estado', aoEstado);
    relogio = setTimeout(soltar, ESPERA_DO_QUADRO);
  });
}

// A press and its release at (x, y), as a quick tap: the program counts every press.
function tocarEm(x, y) {
  pressionarEm(x, y);
  subir();
}

// ---------------------------------------------------------------- a tap
// A finger that comes up near where it went down, never farther than this
// many CSS pixels from it, is a tap.  On a face-up card it moves what a drag
// from that card would lift to the column the game's chooser names (the
// state's `destino`), as the drag the game knows: the press went down at the
// card, the pointer then goes to that column's drop point and the release
// waits for the frame drawn there, so the counters and the outcome are a
// drag's.  A card that could be lifted but can go nowhere keeps its press
// back, so that a tap on it changes nothing; a move past the threshold sends
// the press, where the finger went down, and drags as ever.
var LIMIAR_DO_TOQUE = 10;
var TXT_SEM_DESTINO = 'Esta carta não tem para onde ir.';
var TXT_NAO_LEVADA = 'Esta carta não pode ser levada.';
var toqueAtual = null;

// The card under a page position in the last state, the topmost of those
// whose strip holds it, with that state; null when none or a hand is held.
function cartaSob(clientX, clientY) {
  var e = estadoDoJogo, p = naTela(clientX, clientY);
  if (e === null || e.tela !== 'jogo' || e.mao.n > 0 || p === null)
    return null;
  var s = escalaDaTela(), x = Math.floor(p.x / s), y = Math.floor(p.y / s), achada = null;
  e.colunas.forEach(function (c) {
    c.cartas.forEach(function (k) {
      if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h)
        achada = k;
    });
  });
  return achada === null ? null : {carta: achada, estado: e};
}

function comecarToque(e) {
  var sob = cartaSob(e.clientX, e.clientY);
  toqueAtual = {x: e.clientX, y: e.clientY, longe: false, sob: sob,
                retido: sob !== null && sob.carta.leva > 0 && !(sob.carta.destino >= 0)};
  if (!toqueAtual.retido) {
    mover(e);
    descer();
  }
}

function seguirToque(e) {
  var t = toqueAtual;
  if (!t.longe && Math.hypot(e.clientX - t.x, e.clientY - t.y) > LIMIAR_DO_TOQUE) {
    t.longe = true;
    if (t.retido) {
      t.retido = false;
      var p = naTela(t.x, t.y);
      if (p !== null)
        moverNaTela(p.x, p.y);
      descer();
    }
  }
  if (!t.retido)
    mover(e);
}

function acabarToque(e) {
  var t = toqueAtual, k = t.sob === null ? null : t.sob.carta;
  toqueAtual = null;
  var tapa = e.type === 'pointerup' && !t.longe;
  if (t.retido) {
    if (tapa)
      dizerNaSituacao(TXT_SEM_DESTINO);
    return;
  }
  if (tapa && k !== null && k.leva > 0 && k.destino >= 0) {
    var alvo = t.sob.estado.colunas[k.destino].soltar;
    soltarEm(alvo[0], alvo[1]);
    return;
  }
  subir();
  if (tapa && k !== null && k.leva === 0)
    dizerNaSituacao(TXT_NAO_LEVADA);
}

// The mouse: its left button, pressed over the canvas; moves and the
// release are taken anywhere in the window, so a release outside is seen.
// A finger or a pen: the first one down on the canvas is the left button,
// and the pointer goes to it before the button goes down; any other is ignored.
function aoPonteiro(e) {
  if (!programaRodando())
    return;
  var sobreTela = e.target === tela;
  if (e.pointerType === 'mouse') {
    mover(e);
    var esquerdo = (e.buttons & 1) !== 0;
    // e.button names the button that changed; a press begun elsewhere stays outside.
    if (esquerdo && !baixo && sobreTela && e.button === 0)
      descer();
    else if (!esquerdo && baixo)
      subir();
  } else if (dedo === null) {
    if (e.type === 'pointerdown' && sobreTela) {
      dedo = e.pointerId;
      comecarToque(e);
    }
  } else if (e.pointerId === dedo) {
    seguirToque(e);
    if (e.type === 'pointerup' || e.type === 'pointercancel') {
      dedo = null;
      acabarToque(e);
    }
  }
  if (sobreTela && e.type === 'pointerdown')
    e.preventDefault();
}
['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (tipo) {
  window.addEventListener(tipo, aoPonteiro);
});
// No menu on a long press or a right click, no selection, no drag of the picture.
['contextmenu', 'selectstart', 'dragstart'].forEach(function (tipo) {
  document.addEventListener(tipo, function (e) { e.preventDefault(); });
});

function aoTeclado(e) {
  if (e.key !== 'Escape' || e.repeat)
    return;
  enfileirar({tipo: e.type === 'keydown' ? 'tecla_desce' : 'tecla_sobe', tecla: 'Escape'});
}
window.addEventListener('keydown', aoTeclado);
window.addEventListener('keyup', aoTeclado);
