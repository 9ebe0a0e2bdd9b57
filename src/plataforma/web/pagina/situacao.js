// The status text beside the table (under it when the felt is above and
// below): what the panel says, the level, the counters and the message line,
// in the page's own letters, large enough to read on a phone; a live region,
// so that a screen reader says each move, refusal and outcome.  Only a change
// of its words is written, so a drag's states say nothing new.

// Toma de estado: estadoDoJogo.

var situacao = document.getElementById('situacao');
var linhaNivel = document.getElementById('situacao-nivel');
var linhaContas = document.getElementById('situacao-contas');
var linhaMensagem = document.getElementById('situacao-mensagem');
// What the page says itself until the game's state next changes (a tap that
// moves nothing), and the last game's counters, which a result screen keeps.
var mensagemDaPagina = '';
var contasDoJogo = null;

function escreverSe(elemento, texto) {
  if (elemento.textContent !== texto)
    elemento.textContent = texto;
}

function mostrarSituacao() {
  var e = estadoDoJogo;
  var mostrada = e !== null && (e.tela === 'jogo' || e.tela === 'ganhou' || e.tela === 'perdeu');
  situacao.hidden = !mostrada;
  if (!mostrada)
    return;
  if (e.tela === 'jogo')
    contasDoJogo = e;
  var c = contasDoJogo;
  escreverSe(linhaNivel, c ? 'Nível: ' + c.nome_nivel : '');
  escreverSe(linhaContas, c ? 'Cumulativa: ' + c.cumulativa + '\nEfetuadas: ' + c.efetuadas : '');
  escreverSe(linhaMensagem, mensagemDaPagina || e.mensagem);
}

window.addEventListener('velmora-estado', function () {
  mensagemDaPagina = '';
  mostrarSituacao();
});

// A line of the page's own in place of the game's message.
function dizerNaSituacao(texto) {
  mensagemDaPagina = texto;
  mostrarSituacao();
}
