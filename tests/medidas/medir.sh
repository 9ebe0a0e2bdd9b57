#!/usr/bin/env bash
# Measures what the game costs the machine, by hand (not part of CI): at each
# scale, the CPU of the game and the X server at rest, with the pointer going
# round and no button held, with a button held on the title menu and with a
# run of one card and one of ten dragged in circles, and the game's memory
# (medir.py says how); then the time to the first frame beside a bare Allegro
# window at both scales (inicio.sh, medians of 9).
#
#   tests/medidas/medir.sh [BUILD_DIR] [TEST_DIR]
# BUILD_DIR defaults to build/ (a Release build: ./run.sh makes it); TEST_DIR
# to build-test/ (./test.sh makes it), whose compor_mesa and preloaded clock
# give the deal with a run of ten.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
build=$(cd "${1:-$raiz/build}" && pwd)
teste=${2:-$raiz/build-test}
for f in velmora img.dat img2x.dat; do
    [ -e "$build/$f" ] || { echo "no $f in $build" >&2; exit 1; }
done

/usr/bin/python3 "$aqui/medir.py" "$build" "$teste"
VELMORA_ESCALA=1 "$aqui/inicio.sh" "$build" ./velmora
VELMORA_ESCALA=2 "$aqui/inicio.sh" "$build" ./velmora
