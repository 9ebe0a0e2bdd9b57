#!/bin/sh
# Builds a test tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, unit and end-to-end; exits 0 only when all pass.
set -e
cd "$(dirname "$0")"
. tools/pacotes.sh
instalar_pacotes $PACOTES_BUILD $PACOTES_TESTE $PACOTES_WINDOWS
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZAR=ON -DVELMORA_TESTES=ON \
    -DVELMORA_TESTES_WINDOWS=ON
cmake --build build-test -j2
# The Windows zip, with the pictures this tree has drawn, for the tests that take it.
./tools/windows.sh --imagens build-test/img.dat
cd build-test
# Unit tests side by side; the end-to-end ones one at a time, each with its own X server.
ctest --output-on-failure -LE e2e -j2
ctest --output-on-failure -L e2e
