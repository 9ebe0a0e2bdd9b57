#!/bin/sh
# Velmora reads img.dat from its working directory: start the program, which
# lies in lib/games/velmora, from share/games/velmora.  Both are found from
# where this script itself lies, so any install prefix works.
aqui=$(dirname -- "$(readlink -f -- "$0")")
cd -- "$aqui/../share/games/velmora" || exit 1
exec "$aqui/../lib/games/velmora/velmora" "$@"
