// The page's controls beside or under the table (index.html, estilo.css):
// Sair do jogo, which does what ESC does, shown while a game is on, and Tela
// cheia where the browser can fill the screen with a page.  They take no
// work at rest: no timer, nothing drawn into the game's frames.

// Toma de partes: raiz.
// Toma de programa: enfileirar.
// Toma de guarda: emJogo.

var botaoSair = document.getElementById('sair-do-jogo');
var botaoTelaCheia = document.getElementById('tela-cheia');
var escDescido = false;

function controlesDoJogo() {
  if (emJogo)
    raiz.dataset.jogo = '';
  else
    delete raiz.dataset.jogo;
  // ESC is held down until the game is over, so that the program sees it
  // however long it takes to look: a drag under way reads no key.
  if (!emJogo && escDescido) {
    escDescido = false;
    enfileirar({tipo: 'tecla_sobe', tecla: 'Escape'});
  }
}
window.addEventListener('velmora-em-jogo', controlesDoJogo);

// What ESC does: the game left, at once, for the title menu.
function sairDoJogo() {
  if (!emJogo || escDescido)
    return;
  escDescido = true;
  enfileirar({tipo: 'tecla_desce', tecla: 'Escape'});
}

botaoSair.addEventListener('click', function () {
  botaoSair.blur();
  sairDoJogo();
});

// Full screen: the whole page, its controls too.  An iPhone has none for pages.
function emTelaCheia() {
  return document.fullscreenElement || document.webkitFullscreenElement || null;
}

var podeTelaCheia = raiz.requestFullscreen ? document.fullscreenEnabled === true :
                    raiz.webkitRequestFullscreen ? document.webkitFullscreenEnabled === true : false;
botaoTelaCheia.hidden = !podeTelaCheia;

function rotularTelaCheia() {
  botaoTelaCheia.textContent = emTelaCheia() ? 'Sair da tela cheia' : 'Tela cheia';
}

botaoTelaCheia.addEventListener('click', function () {
  botaoTelaCheia.blur();
  var pedido;
  if (emTelaCheia())
    pedido = document.exitFullscreen ? document.exitFullscreen() : document.webkitExitFullscreen();
  else if (raiz.requestFullscreen)
    pedido = raiz.requestFullscreen({navigationUI: 'hide'});
  else
    pedido = raiz.webkitRequestFullscreen();
  if (pedido && pedido.catch)
    pedido.catch(function (e) {
      console.warn('Velmora: sem tela cheia:', e);
    });
});
document.addEventListener('fullscreenchange', rotularTelaCheia);
document.addEventListener('webkitfullscreenchange', rotularTelaCheia);
