#!/bin/sh
# Fuzzes the datafile readers with libFuzzer, by hand (not in CI, not run by
# test.sh): tests/fuzz/leitores.cpp over the desktop's library or the browser's.
#
#   tools/scripts/fuzz.sh [--imagens caminho/img.dat] desktop|web [SEGUNDOS] [options of libFuzzer...]
#
# Builds the target in build-fuzz/ with clang (VELMORA_FUZZ), seeds
# build-fuzz/sementes/ from the picture file (build-test/img.dat, which the
# test tree draws, unless --imagens names another) and runs it for SEGUNDOS
# (600) on its corpus, build-fuzz/corpo_<alvo>/, kept from run to run.  An
# input that shows a fault is written to build-fuzz/achados_<alvo>/; the run
# ends there, with the fault's report, and its status is not 0.
set -e
cd "$(dirname "$0")/../.."
. tools/scripts/pacotes.sh

uso() {
    echo "uso: $0 [--imagens caminho/img.dat] desktop|web [SEGUNDOS] [opcoes do libFuzzer...]" >&2
    exit 2
}

IMAGENS=build-test/img.dat
if [ "$1" = --imagens ]; then
    [ $# -ge 2 ] || uso
    IMAGENS=$2
    shift 2
fi
ALVO=$1
case "$ALVO" in desktop | web) ;; *) uso ;; esac
shift
SEGUNDOS=600
case "$1" in [0-9]*) SEGUNDOS=$1; shift ;; esac
[ -f "$IMAGENS" ] || { echo "$IMAGENS: arquivo nao encontrado; ./test.sh constroi build-test/, ou use --imagens." >&2; exit 1; }

instalar_pacotes $PACOTES_BUILD $PACOTES_FUZZ
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DVELMORA_TESTES=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "fuzz_$ALVO"
/usr/bin/python3 tests/fuzz/sementes.py "$IMAGENS" build-fuzz/sementes
mkdir -p "build-fuzz/corpo_$ALVO" "build-fuzz/achados_$ALVO"
# From build-fuzz/, where -jobs writes its processes' logs (fuzz-N.log).
cd build-fuzz
# Inputs up to 16 KB: the miniature of the real file and more, the real file's start.
exec "./fuzz_$ALVO" -max_len=16384 -max_total_time="$SEGUNDOS" -print_final_stats=1 \
    -artifact_prefix="achados_$ALVO/" "$@" "corpo_$ALVO" sementes
