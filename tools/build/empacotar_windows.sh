#!/bin/sh
# Packs the Windows game as velmora-VERSION-win64.zip and velmora-VERSION-win64.msi:
#
#   tools/build/empacotar_windows.sh PROGRAMA IMAGENS LICENCA_ALLEGRO SAIDA
#
# PROGRAMA is velmora.exe; IMAGENS the folder that holds img.dat, img2x.dat and
# velmora.ico; LICENCA_ALLEGRO the library's licence; SAIDA the folder that gets
# both packages (and pacote/, what they hold).  Prints the zip's path, then the
# installer's.
#
# Every file is dated from the last commit (SOURCE_DATE_EPOCH when it is set), in
# UTC and in a fixed order, so that the same commit gives the same zip wherever
# and whenever it is built.  tools/scripts/windows.sh runs this after building the game.
set -e
[ $# -eq 4 ] || { echo "uso: $0 PROGRAMA IMAGENS LICENCA_ALLEGRO SAIDA" >&2; exit 2; }
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAMA=$(realpath "$1")
IMAGENS=$(realpath "$2")
LICENCA_ALLEGRO=$(realpath "$3")
mkdir -p "$4"
SAIDA=$(realpath "$4")

for f in "$PROGRAMA" "$IMAGENS/img.dat" "$IMAGENS/img2x.dat" "$IMAGENS/velmora.ico" "$LICENCA_ALLEGRO"; do
    [ -f "$f" ] || { echo "$f: arquivo nao encontrado; o build nativo desenha img.dat, img2x.dat e velmora.ico na mesma pasta." >&2; exit 1; }
done

# The version, from the one place that holds it.
versao() {
    sed -n "s/^#define $1 \"\(.*\)\"\$/\1/p" "$RAIZ/src/constantes.h"
}
VERSAO=$(versao VERSAO_JOGO)
VERSAO_ARQUIVO=$(versao VERSAO_ARQUIVO_TEXTO)
[ -n "$VERSAO" ] && [ -n "$VERSAO_ARQUIVO" ] || { echo "src/constantes.h: versao nao encontrada." >&2; exit 1; }

if [ -z "$SOURCE_DATE_EPOCH" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$RAIZ" log -1 --format=%ct 2>/dev/null) ||
        { echo "Sem SOURCE_DATE_EPOCH e sem historico git em $RAIZ: defina SOURCE_DATE_EPOCH." >&2; exit 1; }
fi
export TZ=UTC

TOPO="velmora-$VERSAO"
ZIP="$SAIDA/velmora-$VERSAO-win64.zip"
MSI="$SAIDA/velmora-$VERSAO-win64.msi"
PACOTE="$SAIDA/pacote"
rm -rf "$PACOTE" "$ZIP" "$MSI"
mkdir -p "$PACOTE/$TOPO"
cd "$PACOTE/$TOPO"

# Texts with Windows line ends; LEIA-ME in UTF-8 with a byte-order mark, so that
# Notepad shows its accents.
cp "$PROGRAMA" velmora.exe
cp "$IMAGENS/img.dat" img.dat
cp "$IMAGENS/img2x.dat" img2x.dat
{ printf '\357\273\277'; sed 's/$/\r/' "$RAIZ/dist/windows/LEIA-ME.txt"; } > LEIA-ME.txt
sed 's/$/\r/' "$RAIZ/dist/copyright" > LICENCA-VELMORA.txt
sed 's/$/\r/' "$LICENCA_ALLEGRO" > LICENCA-ALLEGRO.txt
ARQUIVOS="velmora.exe img.dat img2x.dat LEIA-ME.txt LICENCA-VELMORA.txt LICENCA-ALLEGRO.txt"

# Modes and dates are written into the zip: fixed ones, whatever the umask and the clock.
chmod 644 $ARQUIVOS
chmod 755 .
touch -d "@$SOURCE_DATE_EPOCH" $ARQUIVOS .
cd "$PACOTE"
zip -q -X -9 "$ZIP" "$TOPO/" $(for f in $ARQUIVOS; do echo "$TOPO/$f"; done)

# wixl reads its files by paths relative to where it runs.
cp "$IMAGENS/velmora.ico" velmora.ico
wixl -a x64 -D Versao="$VERSAO_ARQUIVO" -D Pacote="$TOPO" -D Icone=velmora.ico \
    -o "$MSI" "$RAIZ/dist/windows/velmora.wxs"

echo "$ZIP"
echo "$MSI"
