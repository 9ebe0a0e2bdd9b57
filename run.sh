#!/bin/sh
# Builds Velmora (Release) and starts it from build/, where img.dat lies.
set -e
cd "$(dirname "$0")"
. tools/scripts/pacotes.sh
instalar_pacotes $PACOTES_BUILD
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTES=OFF
cmake --build build -j2
cd build
exec ./velmora
