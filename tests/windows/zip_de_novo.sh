#!/bin/sh
# The same commit built twice gives the same zip: the game is built again in a
# tree of its own, packed again in another time zone and with another umask, and
# the zip compared byte for byte with the one tools/scripts/windows.sh made.
#
#   zip_de_novo.sh FONTE ZIP IMAGENS PASTA
#
# FONTE is the source tree, ZIP the zip to compare with (its folder holds the
# Windows library), IMAGENS the native build folder the zip's pictures and icon
# came from, PASTA a scratch folder.
set -e
[ $# -eq 4 ] || { echo "uso: $0 FONTE ZIP IMAGENS PASTA" >&2; exit 2; }
FONTE=$(realpath "$1")
ZIP=$(realpath "$2")
IMAGENS=$(realpath "$3")
PASTA=$4
WINDOWS=$(dirname "$ZIP")
rm -rf "$PASTA"
mkdir -p "$PASTA"
PASTA=$(realpath "$PASTA")

if ! { cmake -S "$FONTE" -B "$PASTA/jogo" -DCMAKE_TOOLCHAIN_FILE="$FONTE/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DVELMORA_ALLEGRO_WINDOWS="$WINDOWS/allegro/instalado" \
        -DVELMORA_ICONE="$IMAGENS/velmora.ico" && cmake --build "$PASTA/jogo" -j2 --target velmora; } \
        > "$PASTA/construir.log" 2>&1; then
    tail -n 30 "$PASTA/construir.log"
    echo "FAIL: the game did not build again ($PASTA/construir.log)"
    exit 1
fi
(umask 077 && TZ=America/Sao_Paulo "$FONTE/tools/build/empacotar_windows.sh" "$PASTA/jogo/velmora.exe" "$IMAGENS" \
    "$WINDOWS/allegro/license.txt" "$PASTA/saida") > "$PASTA/empacotar.log" 2>&1 ||
    { cat "$PASTA/empacotar.log"; echo "FAIL: packing again failed"; exit 1; }

DE_NOVO="$PASTA/saida/$(basename "$ZIP")"
falhou=0
if ! unzip -p "$ZIP" velmora-1.0/velmora.exe | cmp -s - "$PASTA/jogo/velmora.exe"; then
    echo "FAIL: velmora.exe built again differs from the zip's"
    falhou=1
fi
if ! cmp "$ZIP" "$DE_NOVO"; then
    echo "FAIL: the zip made again differs from $ZIP"
    falhou=1
fi
[ $falhou -eq 0 ] || exit 1
rm -rf "$PASTA"
echo "built and packed again in another tree, time zone and umask: the same velmora.exe and the same zip"
