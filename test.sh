#!/bin/sh
# Builds a test tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, unit and end-to-end; exits 0 only when all pass.
set -e
cd "$(dirname "$0")"
. tools/scripts/pacotes.sh
instalar_pacotes $PACOTES_BUILD $PACOTES_TESTE $PACOTES_WINDOWS $PACOTES_WEB $PACOTES_TESTE_WEB
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZAR=ON -DVELMORA_TESTES=ON \
    -DVELMORA_TESTES_WINDOWS=ON -DVELMORA_TESTES_WEB=ON
cmake --build build-test -j2
# The Windows zip and the web version, with the pictures this tree has drawn, for the tests that take them.
./tools/scripts/windows.sh --imagens build-test/img.dat
./tools/scripts/web.sh --imagens build-test/img.dat
cd build-test
# Unit tests side by side; the browser's two at a time, each with its own browser
# and server; the other end-to-end ones one at a time, each with its own X server.
ctest --output-on-failure -LE 'e2e|web' -j2
ctest --output-on-failure -L web -j2
ctest --output-on-failure -L e2e
