// The player's hands: the pointer, the fingers and the keyboard turned into
// the running program's events.

var pagina = null;   // the running program's side of the page, or null
var dedo = null;     // the finger or pen that is the button, while it is down
var baixo = false;   // the left button as the program was told

function enfileirar(ev) {
  if (pagina === null)
    return;
  pagina.fila.push(ev);
  if (pagina.aoEvento)
    pagina.aoEvento();
}

// A page position in canvas pixels, inside the canvas.
function mover(e) {
  var r = tela.getBoundingClientRect();
  if (r.width <= 0 || r.height <= 0)
    return;
  var x = Math.floor((e.clientX - r.left) * tela.width / r.width + 1e-6);
  var y = Math.floor((e.clientY - r.top) * tela.height / r.height + 1e-6);
  x = Math.max(0, Math.min(tela.width - 1, x));
  y = Math.max(0, Math.min(tela.height - 1, y));
  if (pagina !== null && (x !== pagina.x || y !== pagina.y)) {
    pagina.x = x;
    pagina.y = y;
    enfileirar({tipo: 'ponteiro', x: x, y: y});
  }
}

// No press reaches a program that waits for its pictures (imagens.js).
function descer() {
  if (pagina !== null && pagina.aguardando)
    return;
  baixo = true;
  enfileirar({tipo: 'desce'});
}

function subir() {
  baixo = false;
  enfileirar({tipo: 'sobe'});
}

// A new run starts with no button down.
function soltarMaos() {
  dedo = null;
  baixo = false;
}

// The mouse: its left button, pressed over the canvas; moves and the
// release are taken anywhere in the window, so a release outside is seen.
// A finger or a pen: the first one down on the canvas is the left button,
// and the pointer goes to it before the button goes down; any other is ignored.
function aoPonteiro(e) {
  if (pagina === null)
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
      mover(e);
      descer();
    }
  } else if (e.pointerId === dedo) {
    mover(e);
    if (e.type === 'pointerup' || e.type === 'pointercancel') {
      dedo = null;
      subir();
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
