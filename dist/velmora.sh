#!/bin/sh
# Velmora reads img.dat from its working directory: start it from its own folder.
aqui=$(dirname "$(readlink -f "$0")")
cd "$aqui/../share/games/velmora" || exit 1
exec ./velmora "$@"
