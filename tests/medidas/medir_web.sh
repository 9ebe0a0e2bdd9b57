#!/bin/sh
# Measures the web version by hand (not part of CI), in Chromium, Firefox ESR
# and WebKitGTK: the time to the first frame beside a bare page, the browser's
# CPU at rest beside a static page, the scale fresh visits choose at 1024 x 768
# and the fetches of the program a visit makes, in each engine; in Chromium also
# the bytes of a first visit at both scales and the CPU with the pointer going
# round and while a run is dragged (tests/medidas/medir_web.py says how each is taken),
# a first visit over a phone's network (tests/medidas/medir_rede_lenta.py), and a
# phone's page: a reload with a game kept, its bytes, its CPU at rest with the
# page's controls (tests/medidas/medir_telefone.py); how soon a tap is
# answered on that phone, at full speed and slowed 4x (tests/medidas/medir_toque.py);
# and in every engine measured, the long tasks after the first frame and, in
# Chromium, what a bomb picture costs the renderer (tests/medidas/medir_bloqueio.py).
#
#   tests/medidas/medir_web.sh [SITE [MOTOR...]]   SITE: build-web/site by default (tools/scripts/web.sh
#                                          builds it); MOTOR: chromium, firefox, webkit (all)
set -eu
cd "$(dirname "$0")/../.."
. tools/scripts/pacotes.sh
instalar_pacotes $PACOTES_WEB $PACOTES_TESTE_WEB
site=$(realpath "${1:-build-web/site}")
[ $# -gt 0 ] && shift
[ -f "$site/velmora.wasm" ] || { echo "no velmora.wasm in $site: run tools/scripts/web.sh first" >&2; exit 1; }
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

# The bare page: its WebAssembly fetches the desktop's picture file and draws
# one 800 x 600 frame made from its bytes.
mkdir "$pasta/nua"
cat > "$pasta/nua/nua.c" <<'FIM'
#include <emscripten.h>
#include <stdint.h>

EM_JS(void, mostrar, (const uint8_t *rgba, int w, int h), {
    var c = document.getElementById('tela');
    c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
});

static uint8_t quadro[800 * 600 * 4];

static void chegou(void *arg, void *dados, int n)
{
    const uint8_t *d = dados;
    for (int i = 0; i < 800 * 600; i++) {
        quadro[4 * i] = d[(3 * i) % n];
        quadro[4 * i + 1] = d[(3 * i + 1) % n];
        quadro[4 * i + 2] = d[(3 * i + 2) % n] | 1;
        quadro[4 * i + 3] = 255;
    }
    mostrar(quadro, 800, 600);
}

static void falhou(void *arg) {}

int main(void)
{
    emscripten_async_wget_data("img.dat", 0, chegou, falhou);
    return 0;
}
FIM
cat > "$pasta/nua/index.html" <<'FIM'
<!DOCTYPE html>
<html lang="pt"><head><meta charset="utf-8"><title>nua</title><script src="velmora-teste.js"></script></head>
<body style="margin:0;background:#000"><canvas id="tela" width="800" height="600"></canvas>
<script src="nua.js"></script></body></html>
FIM
NODE_PATH=/usr/share/nodejs emcc -O2 -sENVIRONMENT=web "$pasta/nua/nua.c" -o "$pasta/nua/nua.js"
# The desktop's img.dat, which the site no longer holds (its pictures come in
# pieces): from the Release tree, or the test tree (both draw the same).
for nativo in build build-test; do
    [ -f "$nativo/img.dat" ] && { cp "$nativo/img.dat" "$pasta/nua/"; break; }
done
[ -f "$pasta/nua/img.dat" ] || { echo "no img.dat in build/ or build-test/: ./run.sh or ./test.sh makes one" >&2; exit 1; }
for f in index.html nua.js nua.wasm img.dat; do gzip -9nkf "$pasta/nua/$f"; done

# The game's site, beside a static page showing one picture.
mkdir "$pasta/site"
for f in "$site"/*; do ln -s "$f" "$pasta/site/"; done
cat > "$pasta/site/estatica.html" <<'FIM'
<!DOCTYPE html>
<html lang="pt"><head><meta charset="utf-8"><title>estatica</title></head>
<body style="margin:0;background:#1e703a"><img id="tela" src="velmora-512.png" alt="" width="800" height="600"></body></html>
FIM

# The measurements take the browser harness of the tests.
export PYTHONPATH="$(pwd)/tests/e2e"
/usr/bin/python3 tests/medidas/medir_web.py "$pasta/site" "$pasta/nua" "$pasta/trabalho" "$@"
# In Chromium: a first visit over a phone's network; a phone's page, a game
# kept and taken up by a reload, the CPU at rest with the page's controls.
case " ${*:-chromium} " in
    *" chromium "*)
        /usr/bin/python3 tests/medidas/medir_rede_lenta.py "$site" "$pasta/rede-lenta"
        /usr/bin/python3 tests/medidas/medir_telefone.py "$pasta/site" "$pasta/telefone"
        /usr/bin/python3 tests/medidas/medir_toque.py "$site" "$pasta/toque" ;;
esac
/usr/bin/python3 tests/medidas/medir_bloqueio.py "$site" "$pasta/bloqueio" "$@"
