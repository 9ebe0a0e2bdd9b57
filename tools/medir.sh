#!/usr/bin/env bash
# Measures what the game costs the machine, by hand (not part of CI):
#   - idle CPU of the game plus the X server, as % of one core, over 5 s on the
#     title menu and 5 s in a game with the pointer still;
#   - the time to the first frame beside a bare Allegro window (medians of 9).
#
#   tools/medir.sh [BUILD_DIR] [BENCH_DIR]
# BUILD_DIR defaults to build/ (a Release build: ./run.sh makes it); BENCH_DIR
# to ../shared/bench, the first-frame probe and the bare window.
set -eu
aqui=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$aqui/build}" && pwd)
bancada=${2:-$aqui/../shared/bench}
[ -x "$build/velmora" ] && [ -f "$build/img.dat" ] || { echo "no velmora and img.dat in $build" >&2; exit 1; }

pasta=$(mktemp -d)
xvfb=""; jogo=""
encerrar() {
    if [ -n "$jogo" ]; then kill "$jogo" 2>/dev/null || true; wait "$jogo" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    jogo=""; xvfb=""
    rm -rf "$pasta"
}
trap encerrar EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$pasta/display" >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 100); do [ -s "$pasta/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$pasta/display")"
(cd "$build" && exec ./velmora) & jogo=$!
janela=""
for _ in $(seq 100); do
    janela=$(xdotool search --name '^Velmora' 2>/dev/null | head -n1) && [ -n "$janela" ] && break
    sleep 0.05
done
[ -n "$janela" ] || { echo "the game showed no window" >&2; exit 1; }

# Clock ticks a process has used, user and system.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
medir() {
    local j0 x0 j1 x1 hz
    hz=$(getconf CLK_TCK)
    j0=$(ticks "$jogo"); x0=$(ticks "$xvfb")
    sleep 5
    j1=$(ticks "$jogo"); x1=$(ticks "$xvfb")
    awk -v j=$((j1 - j0)) -v x=$((x1 - x0)) -v hz="$hz" -v nome="$1" \
        'BEGIN { printf "idle CPU, %s: game %.1f %%, X server %.1f %%, together %.1f %% of one core\n", nome, 100*j/(5*hz), 100*x/(5*hz), 100*(j+x)/(5*hz) }'
}
clicar() { xdotool mousemove --window "$janela" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep 0.5; }

sleep 1
medir "title menu"
clicar 320 420   # Jogar
clicar 400 315   # Facil
xdotool mousemove --window "$janela" 400 300 sleep 1
medir "in a game"
encerrar
trap - EXIT

if [ -x "$bancada/startup.sh" ]; then
    "$bancada/startup.sh" "$build" ./velmora
else
    echo "no first-frame probe at $bancada: time to the first frame not measured" >&2
fi
