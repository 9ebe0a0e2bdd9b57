// The keyboard, and what a screen reader says.  The program knows a press, a
// drag and ESC only, so every key acts as a finger would: the screens' buttons
// are the page's own buttons over the pictures, each pressed where a finger
// presses it, and on the table a cursor the page draws over the canvas
// chooses a card, which a key drags where a finger would.  Nothing here draws
// into the frame.  What the program shows comes as its state (the window's
// `velmora-estado` events), in the game's 800 x 600 space.

// Toma de partes: LARGURA, tela.
// Toma de estado: estadoDoJogo.
// Toma de situacao: dizerNaSituacao.
// Toma de programa: programaRodando, programaAguardando.
// Toma de maos: TXT_SEM_DESTINO, moverPara, pressionarEm, soltarEm, tocarEm.
// Toma de controles: sairDoJogo.

var caixaDosBotoes = document.getElementById('botoes-da-tela');
var cursor = document.getElementById('cursor');
var fala = document.getElementById('fala');
var janelaDasTeclas = document.getElementById('teclas');
var botaoTeclas = document.getElementById('teclas-abrir');

var telaAtual = '';       // the screen whose buttons the page shows
var telaDaEscolha = '';   // the screen the cursor was last on
var escolha = {coluna: 0, fundo: 0};   // the column (MONTE: the stock), and how many cards above the one chosen
var levantada = null;     // cards lifted by Enter, held as a finger holds them: {origem, alvo}

// The columns are 0..9; the cursor's place after them is the stock.
var MONTE = 10;
// A card's size, for the cursor on an empty column's place.
var CARTA = [60, 85];
// A place over no column and no pile: a drop there is refused and the cards
// go back where they lay, counting nothing.
var LUGAR_DE_NADA = [70, 300];

// ---------------------------------------------------------------- the finger

// One gesture at a time: the keys that act wait for the last to be done.
var ocupado = false;

function depois(promessa, f) {
  ocupado = true;
  promessa.then(function () {
    ocupado = false;
    if (f)
      f();
  });
}

// A drag from (x1, y1) let go at (x2, y2), as a finger makes it.
function arrastar(x1, y1, x2, y2, f) {
  pressionarEm(x1, y1);
  depois(soltarEm(x2, y2), f);
}

// A new run begins with nothing under way.
function soltarTeclado() {
  ocupado = false;
  levantada = null;
  telaDaEscolha = '';
}

// ---------------------------------------------------------------- what is said

function dizer(texto) {
  // The same words again are said again.
  fala.textContent = fala.textContent === texto ? texto + '\u00a0' : texto;
}

// ---------------------------------------------------------------- the screens' buttons

function emJogoNaMesa() {
  return estadoDoJogo !== null && estadoDoJogo.tela === 'jogo';
}

// The canvas's place on the page, for a rectangle of the game's space.
function colocar(elemento, x, y, w, h) {
  var r = tela.getBoundingClientRect(), k = r.width / LARGURA;
  elemento.style.left = (r.left + x * k) + 'px';
  elemento.style.top = (r.top + y * k) + 'px';
  elemento.style.width = (w * k) + 'px';
  elemento.style.height = (h * k) + 'px';
}

function botoesDaTela() {
  var botoes = estadoDoJogo && estadoDoJogo.botoes || [];
  var nova = estadoDoJogo ? estadoDoJogo.tela : '';
  var nomes = botoes.map(function (b) { return b.nome; }).join('|');
  if (nova === telaAtual && caixaDosBotoes.dataset.nomes === nomes) {
    recolocar();
    return;
  }
  var tinhaFoco = document.activeElement === document.body || document.activeElement === tela ||
                  caixaDosBotoes.contains(document.activeElement) || document.activeElement === null;
  telaAtual = nova;
  caixaDosBotoes.dataset.nomes = nomes;
  caixaDosBotoes.textContent = '';
  botoes.forEach(function (b) {
    var botao = document.createElement('button');
    botao.type = 'button';
    botao.className = 'botao-da-tela';
    botao.textContent = b.nome;
    botao.addEventListener('click', function () {
      apertar(b);
    });
    caixaDosBotoes.appendChild(botao);
  });
  tela.tabIndex = emJogoNaMesa() ? 0 : -1;
  recolocar();
  // Focus goes to the new screen's first control: a button, or the table.
  if (tinhaFoco && !janelaDasTeclas.open) {
    if (caixaDosBotoes.firstChild)
      caixaDosBotoes.firstChild.focus();
    else if (emJogoNaMesa())
      tela.focus();
  }
}

function apertar(b) {
  if (programaRodando() && !programaAguardando() && !ocupado)
    tocarEm(b.x + b.w / 2, b.y + b.h / 2);
}

function recolocar() {
  var botoes = estadoDoJogo && estadoDoJogo.botoes || [];
  for (var i = 0; i < botoes.length && i < caixaDosBotoes.children.length; i++)
    colocar(caixaDosBotoes.children[i], botoes[i].x, botoes[i].y, botoes[i].w, botoes[i].h);
  mostrarCursor();
}

// The arrows go from button to button, as Tab does.  Enter and Space press
// the button at once, at the key's press, in every browser alike (a
// button's own keys act at the press or at the release, as the browser has it).
caixaDosBotoes.addEventListener('keydown', function (e) {
  var lista = Array.prototype.slice.call(caixaDosBotoes.children);
  var i = lista.indexOf(document.activeElement);
  if (i < 0)
    return;
  var passo = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1}[e.key];
  if (passo) {
    e.preventDefault();
    lista[(i + passo + lista.length) % lista.length].focus();
  } else if (e.key === 'Enter' || e.key === ' ') {
    e.preventDefault();
    if (!e.repeat)
      apertar(estadoDoJogo.botoes[i]);
  }
});
caixaDosBotoes.addEventListener('keyup', function (e) {
  if (e.key === ' ')
    e.preventDefault();
});

// ---------------------------------------------------------------- the table

function colunas() {
  return estadoDoJogo.colunas || [];
}

// The cards of a column a drag may start from, its top card first.
function levaveis(k) {
  var c = colunas()[k];
  if (!c)
    return [];
  return c.cartas.filter(function (carta) { return carta.leva > 0; }).reverse();
}

function cartaEscolhida() {
  if (escolha.coluna === MONTE)
    return null;
  var l = levaveis(escolha.coluna);
  return l.length ? l[Math.min(escolha.fundo, l.length - 1)] : null;
}

function lugarDoMonte() {
  var m = estadoDoJogo.monte;
  return {x: m[0], y: m[1], w: m[2], h: m[3]};
}

// Shown while the table has the focus (whether or not the window has it).
function mostrarCursor() {
  if (!emJogoNaMesa() || document.activeElement !== tela) {
    cursor.hidden = true;
    return;
  }
  var k = levantada ? levantada.alvo : escolha.coluna;
  if (k === MONTE) {
    var m = lugarDoMonte();
    colocar(cursor, m.x, m.y, m.w, m.h);
  } else {
    var carta = levantada ? topoDe(k) : cartaEscolhida();
    if (carta)
      colocar(cursor, carta.x, carta.y, carta.w, carta.h);
    else {
      var s = colunas()[k].soltar;
      if (!s) {
        cursor.hidden = true;
        return;
      }
      colocar(cursor, s[0] - CARTA[0] / 2, s[1] - CARTA[1] / 2, CARTA[0], CARTA[1]);
    }
  }
  cursor.hidden = false;
}

function topoDe(k) {
  var c = colunas()[k].cartas;
  return c.length ? c[c.length - 1] : null;
}

function lugarDito(k, carta) {
  if (k === MONTE)
    return estadoDoJogo.estoque === 0 ? 'estoque vazio' :
           'estoque, ' + estadoDoJogo.estoque + (estadoDoJogo.estoque === 1 ? ' monte' : ' montes');
  return carta ? carta.nome : colunas()[k].nome;
}

function dizerEscolha() {
  dizer(lugarDito(escolha.coluna, cartaEscolhida()));
}

function escolherColuna(passo) {
  escolha.coluna = (escolha.coluna + passo + MONTE + 1) % (MONTE + 1);
  escolha.fundo = 0;
  mostrarCursor();
  dizerEscolha();
}

function escolherFundo(passo) {
  var n = levaveis(escolha.coluna).length;
  if (n === 0)
    return;
  escolha.fundo = Math.max(0, Math.min(n - 1, Math.min(escolha.fundo, n - 1) + passo));
  mostrarCursor();
  dizerEscolha();
}

function darCartas() {
  escolha.fundo = 0;
  var m = lugarDoMonte();
  tocarEm(m.x + m.w / 2, m.y + m.h / 2);
}

// Space: the cards chosen dragged where the target chooser sends them.
function moverParaOndeCabe() {
  if (escolha.coluna === MONTE) {
    darCartas();
    return;
  }
  var carta = cartaEscolhida();
  if (!carta || !carta.ponto)
    return;
  // As for a tap on them, the status says why nothing moves.
  if (carta.destino < 0) {
    dizerNaSituacao(TXT_SEM_DESTINO);
    return;
  }
  var para = colunas()[carta.destino].soltar;
  escolha.fundo = 0;
  arrastar(carta.ponto[0], carta.ponto[1], para[0], para[1]);
}

// Enter: the cards chosen lifted and held; Enter again lets them go over the
// column then chosen, where the rules take them or send them back.
function levantarOuSoltar() {
  if (escolha.coluna === MONTE) {
    darCartas();
    return;
  }
  if (levantada === null) {
    var carta = cartaEscolhida();
    if (!carta || !carta.ponto)
      return;
    levantada = {origem: escolha.coluna, alvo: escolha.coluna, cartas: carta.leva};
    pressionarEm(carta.ponto[0], carta.ponto[1]);
    dizer((carta.leva === 1 ? '1 carta levantada' : carta.leva + ' cartas levantadas') +
          ': escolha a coluna com as setas e solte com Enter.');
    mostrarCursor();
    return;
  }
  var l = levantada;
  levantada = null;
  // The cursor follows the cards.
  escolha = {coluna: l.alvo, fundo: 0};
  var para = lugarDeSoltar(l);
  depois(soltarEm(para[0], para[1]));
  mostrarCursor();
}

// Over its own column the cards are let go where they go back.
function lugarDeSoltar(l) {
  var s = colunas()[l.alvo].soltar;
  return l.alvo === l.origem || !s ? LUGAR_DE_NADA : s;
}

function levarPara(passo) {
  var l = levantada;
  l.alvo = (l.alvo + passo + MONTE) % MONTE;
  var para = lugarDeSoltar(l);
  moverPara(para[0], para[1]);
  mostrarCursor();
  dizer(l.alvo === l.origem ? 'De volta à coluna ' + (l.origem + 1) :
        'Sobre ' + lugarDito(l.alvo, topoDe(l.alvo)));
}

function dizerMesa() {
  dizer(estadoDoJogo.mesa || '');
}

function teclaNaMesa(e) {
  if (!programaRodando() || programaAguardando() || ocupado)
    return e.key !== 'Escape';
  switch (e.key) {
  case 'ArrowLeft':
  case 'ArrowRight':
    if (levantada)
      levarPara(e.key === 'ArrowLeft' ? -1 : 1);
    else
      escolherColuna(e.key === 'ArrowLeft' ? -1 : 1);
    return true;
  case 'ArrowUp':
  case 'ArrowDown':
    if (!levantada)
      escolherFundo(e.key === 'ArrowUp' ? 1 : -1);
    return true;
  case ' ':
    if (!levantada)
      moverParaOndeCabe();
    return true;
  case 'Enter':
    levantarOuSoltar();
    return true;
  case 'd':
  case 'D':
    if (!levantada)
      darCartas();
    return true;
  case 'm':
  case 'M':
    dizerMesa();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- the key list

function abrirTeclas() {
  if (!janelaDasTeclas.open)
    janelaDasTeclas.showModal();
}

botaoTeclas.addEventListener('click', abrirTeclas);
document.getElementById('teclas-fechar').addEventListener('click', function () {
  janelaDasTeclas.close();
});
// Back where the keys were, or to the screen's first control.
janelaDasTeclas.addEventListener('close', function () {
  if (document.activeElement === document.body)
    (caixaDosBotoes.firstChild || tela).focus();
});

// Before the hands (maos.js) see a key: ESC while the key list is open only
// closes it; ESC with cards lifted lets them go back first.
document.addEventListener('keydown', function (e) {
  if (e.key === 'Escape' && janelaDasTeclas.open) {
    e.stopPropagation();
    return;
  }
  if (e.key === 'Escape' && levantada !== null) {
    // A drag reads no key: the cards go back first, then the game is left.
    e.stopPropagation();
    levantada = null;
    depois(soltarEm(LUGAR_DE_NADA[0], LUGAR_DE_NADA[1]), sairDoJogo);
    return;
  }
  if (janelaDasTeclas.open || e.ctrlKey || e.altKey || e.metaKey)
    return;
  if (e.key === '?') {
    e.preventDefault();
    abrirTeclas();
    return;
  }
  var alvo = document.activeElement;
  if (alvo !== tela && alvo !== document.body && alvo !== null)
    return;
  if (emJogoNaMesa()) {
    if (teclaNaMesa(e))
      e.preventDefault();
  } else if (caixaDosBotoes.firstChild && (e.key.indexOf('Arrow') === 0 || e.key === 'Enter' || e.key === ' ')) {
    e.preventDefault();
    caixaDosBotoes.firstChild.focus();
  }
}, true);

// ---------------------------------------------------------------- the program's state

function aoEstado() {
  var novo = estadoDoJogo;
  var mudouDeTela = novo.tela !== telaDaEscolha;
  telaDaEscolha = novo.tela;
  if (mudouDeTela) {
    escolha = {coluna: 0, fundo: 0};
    levantada = null;
  }
  botoesDaTela();
  mostrarCursor();
  // A game begun: where the cursor stands; elsewhere nothing of the table is left to say.
  if (mudouDeTela && novo.tela === 'jogo')
    dizerEscolha();
  else if (mudouDeTela)
    fala.textContent = '';
}
window.addEventListener('velmora-estado', aoEstado);
tela.addEventListener('focus', mostrarCursor);
tela.addEventListener('blur', function () {
  cursor.hidden = true;
});
window.addEventListener('resize', recolocar);
if (window.ResizeObserver)
  new ResizeObserver(recolocar).observe(tela);
