#!/usr/bin/env bash
# The time to the first frame of the game beside a bare Allegro window
# (janela_nua.c), taken in turn under a private Xvfb by primeiro_quadro.c,
# medians of 9, at the scale in VELMORA_ESCALA (1 by default; 2 on a screen
# of 1920 x 1440).  By hand, not part of CI (medir.sh runs it).
#
#   tests/medidas/inicio.sh PASTA [PROGRAMA]      e.g. inicio.sh build ./velmora
set -eu
pasta=$(cd "${1:?uso: inicio.sh PASTA [PROGRAMA]}" && pwd)
programa=${2:-./velmora}
aqui=$(cd "$(dirname "$0")" && pwd)
export VELMORA_ESCALA=${VELMORA_ESCALA:-1}
tela=800x600x24
[ "$VELMORA_ESCALA" = 2 ] && tela=1920x1440x24

obra=$(mktemp -d)
xvfb=
fim() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$obra"
}
trap fim EXIT
gcc -O2 -Wall "$aqui/primeiro_quadro.c" -o "$obra/primeiro_quadro" -lX11
gcc -O2 -Wall "$aqui/janela_nua.c" -o "$obra/janela_nua" $(allegro-config --libs)

# The server picks a free display and says which: no lock files guessed at
# while other trees run theirs.
exec 3<> "$obra/tela"
Xvfb -displayfd 3 -br -screen 0 "$tela" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 300); do
    [ -s "$obra/tela" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "inicio: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$obra/tela" ] || { echo "inicio: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$obra/tela")

jogo=() nua=()
for _ in $(seq 1 9); do
    jogo+=("$("$obra/primeiro_quadro" "$pasta" "$programa" Velmora)")
    nua+=("$("$obra/primeiro_quadro" "$obra" ./janela_nua "janela nua")")
done
mediana() { printf '%s\n' "$@" | sort -n | sed -n 5p; }
mj=$(mediana "${jogo[@]}")
mn=$(mediana "${nua[@]}")
echo "start-up (scale $VELMORA_ESCALA): the game $mj ms, a bare Allegro window $mn ms to the first frame" \
     "(medians of 9): ratio $(awk -v a="$mj" -v b="$mn" 'BEGIN { printf "%.2f", a / b }')"
