// The pictures on the program's side: the first pieces asked for at the
// start, at the scale that settles; the pictures handed to the running
// program as it asks (pedacos.cpp), and again to a new run; what it waits for
// fetched first, and how far that is shown past a moment.

// Toma de decodificacao: abrirDecodificador.
// Toma de carga: FALHA_AUSENTE, TELA_DO_JOGO, LISTA_DE_IMAGENS, carga, rodada, novaCarga, pedacoDa, pronto,
//   espera, guardado.
// Toma de progresso: agendarProgresso, esconderProgresso.
// Toma de entrega: entregar, chegou.
// Toma de baixar: proximoPedaco, mostrou.

// ---------------------------------------------------------------- the program's side

// A new run takes every picture anew: those in are decoded again for it.
function imagensParaNovaRodada() {
  rodada++;
  carga.chegadas = [];
  carga.atual = null;
  carga.somadas = 0;
  carga.mostrada = -1;
  carga.pedacos.forEach(function (p) {
    if (pronto(p))
      entregar(p, rodada);
  });
}

// Whether a picture has come that the program, waiting for pictures, has not
// taken.  At rest it takes none (a screen takes its own when it is shown), so
// a picture come then must not keep waking it.
function temImagem() {
  return espera !== null && carga !== null && carga.chegadas.length > 0;
}

function tomarImagem() {
  var c = carga.chegadas.shift();
  carga.atual = c || null;
  if (!c)
    return null;
  mostrou(c.entrada);
  return {entrada: c.entrada, largura: c.largura, altura: c.altura, falha: c.falha};
}

function linhaDaImagem(y, heap, destino) {
  var c = carga.atual, n = c.largura * 4;
  heap.set(c.rgba.subarray(y * n, (y + 1) * n), destino);
  if (y === c.altura - 1)
    c.rgba = null;
  return c.largura;
}

// The program waits for these entries (none: no more): their pieces first,
// and, past a moment, how far they are.
function aguardarImagens(entradas) {
  if (entradas.length === 0) {
    espera = null;
    esconderProgresso();
    return;
  }
  var pedacos = [];
  entradas.forEach(function (e) {
    var p = pedacoDa(e);
    if (p && pedacos.indexOf(p) < 0)
      pedacos.push(p);
  });
  // What the site lacks comes as missing once every piece is in.
  pedacos.forEach(function (p) { p.esperado = true; });
  if (espera === null)
    espera = {pedacos: pedacos, programa: false, desde: performance.now()};
  else
    espera.pedacos = pedacos;
  if (entradas.some(function (e) { return pedacoDa(e) === null; }))
    faltaNoSite(entradas);
  proximoPedaco();
  agendarProgresso();
}

// Entries no piece holds: missing, as a piece the site does not have.
function faltaNoSite(entradas) {
  entradas.forEach(function (e) {
    if (pedacoDa(e) === null)
      chegou({entrada: e, largura: 0, altura: 0}, null, FALHA_AUSENTE, rodada);
  });
}

// ---------------------------------------------------------------- the start

// The pictures begin to come: the first screen's piece now, with the
// program; the others once its first frame is out.  The scale is the one
// chosen, where the site has it; but with no network, a scale whose pictures
// are not kept gives way to the other's, where they are.  `haJogo` tells
// whether a kept game opens on the table, whose pictures then come first too.
// Resolves to the scale settled, once the first piece has answered or is
// known not to; at once when the list names none (the program, asking for its
// pictures, then says what it lacks).
function comecarImagens(escolha, haJogo) {
  var outra = 3 - escolha.escala;
  var escala = LISTA_DE_IMAGENS[escolha.escala] || escolha.pedida || !LISTA_DE_IMAGENS[outra] ? escolha.escala : outra;
  abrirDecodificador();
  return new Promise(function (decidida) {
    function comecar(e, aoFalhar) {
      carga = novaCarga(e);
      rodada++;
      var primeiros = carga.pedacos.filter(function (p, k) {
        return k === 0 || (p.tela === TELA_DO_JOGO && haJogo());
      });
      espera = {pedacos: primeiros, programa: true, desde: performance.now()};
      primeiros.forEach(function (p) { p.esperado = true; });
      if (primeiros.length === 0) {
        decidida(e);
        return;
      }
      carga.aoResponder = function () { decidida(e); };
      carga.semResposta = aoFalhar;
      proximoPedaco();
      agendarProgresso();
    }
    comecar(escala, function (seguir) {
      guardado(3 - escala).then(function (tem) {
        if (tem)
          comecar(3 - escala, null);
        else
          seguir();
      });
    });
  });
}

// Once the first frame is out: the rest, in the background.
function imagensAoFundo() {
  if (espera !== null && espera.programa) {
    espera = null;
    esconderProgresso();
  }
  carga.fundo = true;
  proximoPedaco();
}

// The pieces fetched so far, for the offline copy made after them.
function pedacosBaixados() {
  return carga.pedacos.filter(function (p) { return p.estado === 'chegou'; }).map(function (p) {
    return p.arquivo;
  });
}
