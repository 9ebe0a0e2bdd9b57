#!/usr/bin/env bash
# Measures what the game costs the machine, by hand (not part of CI): at each
# scale, the CPU of the game and the X server at rest, with the pointer going
# round and no button held, with a button held on
# the title menu and with a run of one card and one of ten dragged in circles,
# and the game's memory (tools/medir.py says how); then the time to the first
# frame beside a bare Allegro window at both scales (medians of 9).
#
#   tools/medir.sh [BUILD_DIR] [BENCH_DIR] [TEST_DIR]
# BUILD_DIR defaults to build/ (a Release build: ./run.sh makes it); BENCH_DIR
# to ../shared/bench, the first-frame probe and the bare window; TEST_DIR to
# build-test/ (./test.sh makes it), whose compor_mesa and preloaded clock give
# the deal with a run of ten.
set -eu
aqui=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$aqui/build}" && pwd)
bancada=${2:-$aqui/../shared/bench}
teste=${3:-$aqui/build-test}
for f in velmora img.dat img2x.dat; do
    [ -e "$build/$f" ] || { echo "no $f in $build" >&2; exit 1; }
done

/usr/bin/python3 "$aqui/tools/medir.py" "$build" "$teste"

if [ -x "$bancada/startup.sh" ]; then
    VELMORA_ESCALA=1 "$bancada/startup.sh" "$build" ./velmora
    VELMORA_ESCALA=2 "$bancada/startup.sh" "$build" ./velmora
else
    echo "no first-frame probe at $bancada: time to the first frame not measured" >&2
fi
