#!/bin/sh
# Builds the web version into build-web/ and prints the folder to serve,
# build-web/site/; or serves that folder on 127.0.0.1.
#
#   tools/scripts/web.sh [--imagens caminho/img.dat]
#   tools/scripts/web.sh --servir [PORTA]
#
# The pictures, the page's icons and colour and the library's 8x8 font come
# from the native build, so that they are the very ones the desktop has: by
# default the Release tree build/ makes them; --imagens takes a folder already
# built, through its img.dat (the rest is taken from beside it).
set -e
cd "$(dirname "$0")/../.."
RAIZ=$(pwd)
. tools/scripts/pacotes.sh

uso() {
    echo "uso: $0 [--imagens caminho/img.dat] | $0 --servir [PORTA]" >&2
    exit 2
}

IMAGENS=""
while [ $# -gt 0 ]; do
    case "$1" in
        --servir)
            [ $# -le 2 ] || uso
            [ -f "$RAIZ/build-web/site/index.html" ] || { echo "build-web/site: construa antes com $0" >&2; exit 1; }
            instalar_pacotes python3
            exec /usr/bin/python3 "$RAIZ/tests/e2e/servir_web.py" --porta "${2:-8000}" "$RAIZ/build-web/site" ;;
        --imagens) [ $# -ge 2 ] || uso
                   IMAGENS=$(realpath "$2"); shift 2 ;;
        *) uso ;;
    esac
done

instalar_pacotes $PACOTES_BUILD $PACOTES_WEB
# Debian's emcc finds its JavaScript tools (acorn) only there.
export NODE_PATH=/usr/share/nodejs

if [ -z "$IMAGENS" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTES=OFF
    cmake --build build -j2 --target arte fonte_web
    IMAGENS="$RAIZ/build/img.dat"
fi
[ "$(basename "$IMAGENS")" = img.dat ] || { echo "--imagens: o caminho de um img.dat, do build nativo." >&2; exit 2; }
NATIVO=$(dirname "$IMAGENS")
# The pictures packed for the browser, made from that folder's img.dat and img2x.dat.
cmake --build "$NATIVO" -j2 --target imagens_web
for f in web/lista_de_imagens.js art/velmora-32.png art/velmora-192.png art/velmora-512.png fonte_8x8.c cor_feltro.txt; do
    [ -f "$NATIVO/$f" ] || { echo "$NATIVO/$f: arquivo nao encontrado; o build nativo faz as imagens, os icones e a fonte." >&2; exit 1; }
done

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVELMORA_NATIVO="$NATIVO"
cmake --build build-web -j2
echo "$RAIZ/build-web/site"
