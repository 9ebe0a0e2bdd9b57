// The page's copy for playing without a network, in one cache named after the
// version and the contents of the site (a digest the build makes of every
// file): the program's files when this worker installs, the pictures of a
// scale as they are first fetched.
//
// The page asks for its files with its version (name?v=...), so that no page
// runs with the files of two versions: a newer worker waits, while a page of
// the older one is open, until every such page says it has all it will ask
// for; it then takes over, and deletes the older caches.
//
// The page's messages to this worker (pagina/copia.js sends them; stated here
// only; it answers none):
//   {guardar: [name?v=...]}  pictures of this version the page fetched before
//                            this worker was there, to be kept too;
//   {temTudo: true}          the page has every file it will ask for: once
//                            every open page has said so, a waiting worker
//                            takes over.
'use strict';

var VERSAO = '@VERSAO@';
var CACHE = 'velmora-@VERSAO_DO_JOGO@-' + VERSAO;
var PREFIXO = 'velmora-';
// The page itself, the files it asks for with its version, the ones the browser asks for by name.
var PAGINA = './';
var COM_VERSAO = [@ARQUIVOS_COM_VERSAO@];
var POR_NOME = [@ARQUIVOS_POR_NOME@];
// The pictures' pieces, as the build names them (img-<scale>x-<screen>.bin).
var IMAGEM = /^img-[12]x-[a-z]+\.bin$/;

// The pictures' list, which the page reads as well (it names itself on the
// page's window, which here is the worker's own scope): how long each piece
// is, which no piece kept here may pass.
self.window = self;
importScripts(comVersao('lista_de_imagens.js'));
var TAMANHOS = {};
['1', '2'].forEach(function (escala) {
  var pedacos = self.VELMORA_IMAGENS && self.VELMORA_IMAGENS[escala];
  (Array.isArray(pedacos) ? pedacos : []).forEach(function (p) {
    if (p && typeof p.arquivo === 'string' && typeof p.bytes === 'number')
      TAMANHOS[p.arquivo] = p.bytes;
  });
});

function comVersao(nome) {
  return nome + '?v=' + encodeURIComponent(VERSAO);
}

function nomeDe(url) {
  return url.pathname.split('/').pop();
}

function eImagem(url) {
  return IMAGEM.test(nomeDe(url));
}

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll([PAGINA].concat(COM_VERSAO.map(comVersao), POR_NOME));
  }).then(function () {
    // The first worker has no older pages to wait for.
    if (!self.registration.active)
      return self.skipWaiting();
  }));
});

// Whether this worker has taken over: until then it waits, if there is an older one.
var ativo = false;

self.addEventListener('activate', function (e) {
  ativo = true;
  e.waitUntil(caches.keys().then(function (nomes) {
    return Promise.all(nomes.filter(function (n) {
      return n.indexOf(PREFIXO) === 0 && n !== CACHE;
    }).map(function (n) {
      return caches.delete(n);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The cache first; what is not there comes from the network, and a picture
// piece of this version that comes whole is kept.  A file of another version
// is not this worker's to give: the page that asks for it gets a fault, never
// this version's file.
self.addEventListener('fetch', function (e) {
  var pedido = e.request;
  var url = new URL(pedido.url);
  if (pedido.method !== 'GET' || url.origin !== self.location.origin)
    return;
  var versao = url.searchParams.get('v');
  if (versao !== null && versao !== VERSAO) {
    e.respondWith(Response.error());
    return;
  }
  var navegacao = pedido.mode === 'navigate';
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(navegacao ? PAGINA : pedido, {ignoreSearch: navegacao}).then(function (guardada) {
      if (guardada)
        return guardada;
      return fetch(pedido).then(function (resposta) {
        var maximo = TAMANHOS[nomeDe(url)];
        if (!resposta.ok || versao === null || !eImagem(url) || maximo === undefined || !resposta.body)
          return resposta;
        var passado = passarPedaco(resposta, maximo);
        e.waitUntil(passado.fim.then(function (inteiro) {
          if (inteiro)
            return c.put(pedido, inteiro);
        }));
        return passado.resposta;
      });
    });
  }));
});

// A piece as it comes, handed on to the page part by part (so that the page
// sees it come, and sees it stall) and read no further than just past the
// length the list gives it, where a body going on would be read to its end:
// {resposta, fim}, `fim` settling, once the reading ends, with the piece as a
// response to keep when it came just that long, else null.  One longer
// reaches the page longer still, which takes it as damaged; one cut short,
// short, which says so.  One reader only: WebKit, of two copies of a body,
// stalls the one left when the other is given up.
function passarPedaco(resposta, maximo) {
  var leitor = resposta.body.getReader(), partes = [], total = 0, acabou;
  var fim = new Promise(function (feito) { acabou = feito; });
  var corpo = new ReadableStream({
    pull: function (saida) {
      return leitor.read().then(function (r) {
        if (r.done) {
          saida.close();
          acabou(total === maximo ? comoResposta(resposta, new Blob(partes)) : null);
          return;
        }
        partes.push(r.value);
        total += r.value.length;
        saida.enqueue(r.value);
        if (total > maximo) {
          leitor.cancel().catch(function () {});
          saida.close();
          acabou(null);
        }
      }, function (erro) {
        saida.error(erro);
        acabou(null);
      });
    },
    cancel: function (motivo) {
      acabou(null);
      return leitor.cancel(motivo);
    },
  });
  return {resposta: comoResposta(resposta, corpo), fim: fim};
}

// A response with the status and headers of `resposta` and the body `corpo`.
function comoResposta(resposta, corpo) {
  return new Response(corpo, {status: resposta.status, statusText: resposta.statusText, headers: resposta.headers});
}

// Pages of the older version that have all they need, while this worker waits.
var completas = {};

self.addEventListener('message', function (e) {
  var dados = e.data || {};
  // The pictures a page fetched before this worker was there.
  if (Array.isArray(dados.guardar)) {
    var nomes = dados.guardar.filter(function (n) {
      var url = new URL(n, self.location.href);
      return typeof n === 'string' && url.origin === self.location.origin && eImagem(url) &&
        url.searchParams.get('v') === VERSAO;
    });
    e.waitUntil(caches.open(CACHE).then(function (c) {
      return Promise.all(nomes.map(function (n) {
        return c.match(n).then(function (guardada) {
          var maximo = TAMANHOS[nomeDe(new URL(n, self.location.href))];
          return guardada || fetch(n).then(function (resposta) {
            if (!resposta.ok || maximo === undefined || !resposta.body)
              return;
            // Read to its end here, as the page would read it.
            var passado = passarPedaco(resposta, maximo);
            return passado.resposta.arrayBuffer().then(function () {
              return passado.fim;
            }).then(function (inteiro) {
              if (inteiro)
                return c.put(n, inteiro);
            });
          });
        });
      }));
    }));
  }
  if (dados.temTudo && e.source && !ativo) {
    completas[e.source.id] = true;
    e.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(function (abertas) {
      if (abertas.every(function (a) { return completas[a.id]; }))
        return self.skipWaiting();
    }));
  }
});
