// How far a wait is: shown over the stage once it has lasted a moment, from
// the bytes of the pieces waited for (and, at the first wait, the program's:
// BYTES_DO_PROGRAMA, its size, the build writes in before the parts).

// Toma de partes: estado.
// Toma de carga: carga, espera, pronto.

// A wait is shown once it has lasted this long (ms).
var ESPERA_VISIVEL = 400;

var barra = document.getElementById('progresso-barra');
var relogioDoProgresso = null;
// How much of the program has come, for the first wait.
var bytesDoProgramaRecebidos = 0;

function agendarProgresso() {
  clearTimeout(relogioDoProgresso);
  if (espera === null)
    return;
  var falta = ESPERA_VISIVEL - (performance.now() - espera.desde);
  relogioDoProgresso = setTimeout(mostrarProgresso, Math.max(0, falta));
}

function mostrarProgresso() {
  if (espera === null || performance.now() - espera.desde < ESPERA_VISIVEL || carga.falhaDaRede !== null)
    return;
  var total = 0, chegados = 0;
  espera.pedacos.forEach(function (p) {
    total += p.bytes;
    chegados += pronto(p) ? p.bytes : p.recebidos;
  });
  if (espera.programa) {
    total += BYTES_DO_PROGRAMA;
    chegados += Math.min(BYTES_DO_PROGRAMA, bytesDoProgramaRecebidos);
  }
  barra.value = total > 0 ? chegados / total : 0;
  estado.hidden = false;
}

function esconderProgresso() {
  clearTimeout(relogioDoProgresso);
  estado.hidden = true;
}

// `n` more bytes of the program have come.
function programaRecebido(n) {
  bytesDoProgramaRecebidos += n;
  mostrarProgresso();
}
