#!/usr/bin/env bash
# Measures what the game costs the machine, by hand (not part of CI), at each
# scale (1: an 800 x 600 window on a 1024 x 768 screen; 2: 1600 x 1200 on 1920 x 1440):
#   - idle CPU of the game plus the X server, as % of one core, over 5 s on the
#     title menu and 5 s in a game with the pointer still;
#   - the resident memory of the game in a game (now and at its peak);
#   - the CPU of both while a run is dragged in circles for 5 s;
#   - the time to the first frame beside a bare Allegro window (medians of 9),
#     at both scales.
#
#   tools/medir.sh [BUILD_DIR] [BENCH_DIR]
# BUILD_DIR defaults to build/ (a Release build: ./run.sh makes it); BENCH_DIR
# to ../shared/bench, the first-frame probe and the bare window.
set -eu
aqui=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$aqui/build}" && pwd)
bancada=${2:-$aqui/../shared/bench}
for f in velmora img.dat img2x.dat; do
    [ -e "$build/$f" ] || { echo "no $f in $build" >&2; exit 1; }
done

pasta=$(mktemp -d)
xvfb=""; jogo=""
encerrar() {
    if [ -n "$jogo" ]; then kill "$jogo" 2>/dev/null || true; wait "$jogo" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    jogo=""; xvfb=""
}
trap 'encerrar; rm -rf "$pasta"' EXIT

# Clock ticks a process has used, user and system.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
medir() {
    local j0 x0 j1 x1 hz
    hz=$(getconf CLK_TCK)
    j0=$(ticks "$jogo"); x0=$(ticks "$xvfb")
    sleep 5
    j1=$(ticks "$jogo"); x1=$(ticks "$xvfb")
    awk -v j=$((j1 - j0)) -v x=$((x1 - x0)) -v hz="$hz" -v nome="$1" \
        'BEGIN { printf "%s: game %.1f %%, X server %.1f %%, together %.1f %% of one core\n", nome, 100*j/(5*hz), 100*x/(5*hz), 100*(j+x)/(5*hz) }'
}

# One run of the game at scale $1: idle on the title menu and in a game, its
# memory, and a drag in circles.  Positions are of the 800 x 600 space.
medir_escala() {
    local s=$1 tela janela
    tela=1024x768x24; [ "$s" = 2 ] && tela=1920x1440x24
    rm -f "$pasta/display"
    Xvfb -displayfd 3 -screen 0 "$tela" -nolisten tcp 3>"$pasta/display" >/dev/null 2>&1 & xvfb=$!
    for _ in $(seq 100); do [ -s "$pasta/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$pasta/display")"
    (cd "$build" && exec ./velmora --escala "$s") & jogo=$!
    janela=""
    for _ in $(seq 100); do
        janela=$(xdotool search --name '^Velmora' 2>/dev/null | head -n1) && [ -n "$janela" ] && break
        sleep 0.05
    done
    [ -n "$janela" ] || { echo "the game showed no window" >&2; exit 1; }
    apontar() { xdotool mousemove --window "$janela" $(($1 * s)) $(($2 * s)); }
    clicar() { apontar "$1" "$2"; xdotool sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep 0.5; }

    sleep 1
    medir "idle CPU at scale $s, title menu"
    clicar 320 420   # Jogar
    clicar 400 315   # Facil
    apontar 400 300; sleep 1
    medir "idle CPU at scale $s, in a game"
    awk -v s="$s" '/^VmRSS|^VmHWM/ { printf "memory at scale %s, in a game: %s %s %s\n", s, $1, $2, $3 }' "/proc/$jogo/status"

    # The top card of the first column, held and carried round a circle.
    apontar 38 110; xdotool mousedown 1
    (
        fim=$(($(date +%s) + 7))
        while [ "$(date +%s)" -lt "$fim" ]; do
            for a in 0 30 60 90 120 150 180 210 240 270 300 330; do
                awk -v a="$a" -v s="$s" 'BEGIN { printf "%d %d\n", s * (400 + 150 * cos(a / 57.3)), s * (300 + 150 * sin(a / 57.3)) }'
            done
        done
    ) | while read -r x y; do xdotool mousemove --window "$janela" "$x" "$y" sleep 0.01; done &
    local circulos=$!
    sleep 1
    medir "CPU at scale $s, dragging a run in circles"
    wait "$circulos" 2>/dev/null || true
    xdotool mouseup 1
    encerrar
}

medir_escala 1
medir_escala 2
trap 'rm -rf "$pasta"' EXIT

if [ -x "$bancada/startup.sh" ]; then
    VELMORA_ESCALA=1 "$bancada/startup.sh" "$build" ./velmora
    VELMORA_ESCALA=2 "$bancada/startup.sh" "$build" ./velmora
else
    echo "no first-frame probe at $bancada: time to the first frame not measured" >&2
fi
