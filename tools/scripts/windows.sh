#!/bin/sh
# Builds the Windows game with mingw-w64 and packs it as
# build-windows/velmora-1.0-win64.zip and build-windows/velmora-1.0-win64.msi
# (tools/build/empacotar_windows.sh).  Prints the zip's path, then the installer's.
#
#   tools/scripts/windows.sh [--imagens caminho/img.dat]
#
# The pictures and the icon come from the native generator, so that the Windows
# files are the very ones the Linux build makes: by default the Release tree
# build/ draws them; --imagens takes a folder already drawn, through its img.dat
# (img2x.dat and velmora.ico are taken from beside it).  Allegro is built from
# Debian's source once, and again only when its inputs change.
set -e
cd "$(dirname "$0")/../.."
RAIZ=$(pwd)
. tools/scripts/pacotes.sh

IMAGENS=""
while [ $# -gt 0 ]; do
    case "$1" in
        --imagens) [ $# -ge 2 ] || { echo "uso: $0 [--imagens caminho/img.dat]" >&2; exit 2; }
                   IMAGENS=$(realpath "$2"); shift 2 ;;
        *) echo "uso: $0 [--imagens caminho/img.dat]" >&2; exit 2 ;;
    esac
done

instalar_pacotes $PACOTES_BUILD $PACOTES_WINDOWS

SAIDA="$RAIZ/build-windows"
ALVO=x86_64-w64-mingw32
TOOLCHAIN="$RAIZ/cmake/mingw-w64.cmake"
# The project's own changes to the library, each saying why.
PATCHES="$RAIZ/tools/windows/allegro-dinput.patch $RAIZ/tools/windows/allegro-win64-enderecos.patch"
ALLEGRO_VERSAO=4.4.3.1
ALLEGRO_TAR="allegro4.4_$ALLEGRO_VERSAO.orig.tar.gz"
ALLEGRO_SHA256=ec19dbc9a021244582b4819b3583ee594b50141f9fcf6944a4ed8069cbf8d4d4
ALLEGRO_OPCOES="-DCMAKE_BUILD_TYPE=Release -DSHARED=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF \
-DWANT_JPGALLEG=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF"
mkdir -p "$SAIDA"

# ---------------------------------------------------------------- the library's source

# deb-src lines for every Debian source the system itself uses, from
# /etc/apt/sources.list (one-line form) and debian.sources (deb822 form).
fontes_deb_src() {
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]\{1,\}/deb-src /p' /etc/apt/sources.list
    fi
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        awk '
            function sair() {
                if (tipos ~ /(^| )deb( |$)/ && tolower(ligado) != "no") {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++)
                        for (k = 1; k <= m; k++)
                            print "deb-src " (chave ~ /^\// ? "[signed-by=" chave "] " : "") u[i] " " s[k] \
                                  (s[k] ~ /\/$/ ? "" : " " comps)
                }
                tipos = uris = suites = comps = chave = ligado = ""
            }
            /^#/ { next }
            /^[[:space:]]*$/ { sair(); next }
            /^[[:space:]]/ { next }   # continuation of a multi-line field
            {
                campo = tolower($1); sub(/:$/, "", campo)
                valor = $0; sub(/^[^:]*:[[:space:]]*/, "", valor); sub(/[[:space:]]+$/, "", valor)
                if (campo == "types") tipos = valor
                else if (campo == "uris") uris = valor
                else if (campo == "suites") suites = valor
                else if (campo == "components") comps = valor
                else if (campo == "signed-by") chave = valor
                else if (campo == "enabled") ligado = valor
            }
            END { sair() }
        ' /etc/apt/sources.list.d/debian.sources
    fi
}

# Fetches the .orig.tar.gz with apt-get source, through an apt setup of our own
# under build-windows/apt: the system's lists, state and caches are not touched.
buscar_fonte() {
    apt_dir="$SAIDA/apt"
    mkdir -p "$apt_dir/estado/lists/partial" "$apt_dir/cache/archives/partial" "$SAIDA/fonte"
    : > "$apt_dir/estado/status"
    fontes_deb_src > "$apt_dir/sources.list"
    if ! grep -q '^deb-src ' "$apt_dir/sources.list"; then
        echo "Nenhuma fonte Debian em /etc/apt/sources.list nem em /etc/apt/sources.list.d/debian.sources." >&2
        exit 1
    fi
    set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State="$apt_dir/estado" -o Dir::State::status="$apt_dir/estado/status" \
        -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root
    apt-get "$@" -qq update || echo "apt-get update falhou em parte; tentando assim mesmo." >&2
    # Only the .orig.tar.gz is needed; a mirror that lacks the rest of the
    # source package makes apt-get fail after fetching it, which is checked below.
    (cd "$SAIDA/fonte" && apt-get "$@" -q source --download-only allegro4.4) ||
        echo "apt-get source terminou com erro; conferindo o que foi baixado." >&2
}

sha256() {
    sha256sum "$1" | cut -d' ' -f1
}

TAR="$SAIDA/fonte/$ALLEGRO_TAR"
if [ ! -f "$TAR" ] || [ "$(sha256 "$TAR")" != "$ALLEGRO_SHA256" ]; then
    rm -f "$TAR"
    buscar_fonte
fi
if [ ! -f "$TAR" ]; then
    echo "$ALLEGRO_TAR nao foi baixado." >&2
    exit 1
fi
if [ "$(sha256 "$TAR")" != "$ALLEGRO_SHA256" ]; then
    echo "$ALLEGRO_TAR: SHA-256 $(sha256 "$TAR"), esperado $ALLEGRO_SHA256; recusado." >&2
    rm -f "$TAR"
    exit 1
fi

# ---------------------------------------------------------------- the library

# Everything the built library depends on; the build is reused while it stays the same.
ALLEGRO="$SAIDA/allegro"
CARIMBO="$ALLEGRO/carimbo"
carimbo_novo=$(printf '%s\n' "fonte $ALLEGRO_SHA256" $(for p in $PATCHES; do echo "patch:$(basename "$p"):$(sha256 "$p")"; done) \
    "toolchain $(sha256 "$TOOLCHAIN")" "opcoes $ALLEGRO_OPCOES" "compilador $(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)")
if [ -f "$CARIMBO" ] && [ "$(cat "$CARIMBO")" = "$carimbo_novo" ] && [ -f "$ALLEGRO/instalado/lib/liballeg.a" ]; then
    echo "Allegro $ALLEGRO_VERSAO para Windows: ja construida ($ALLEGRO)."
else
    echo "Construindo Allegro $ALLEGRO_VERSAO para Windows..."
    rm -rf "$ALLEGRO"
    mkdir -p "$ALLEGRO"
    tar -xzf "$TAR" -C "$ALLEGRO"
    fonte=$(find "$ALLEGRO" -mindepth 1 -maxdepth 1 -type d)
    for p in $PATCHES; do
        patch -d "$fonte" -p1 --forward --quiet < "$p"
    done
    # The library guesses its install folder from the compiler's unless told.
    MINGDIR="$ALLEGRO/instalado" cmake -S "$fonte" -B "$ALLEGRO/construcao" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_INSTALL_PREFIX="$ALLEGRO/instalado" $ALLEGRO_OPCOES > "$ALLEGRO/construir.log" 2>&1 &&
    cmake --build "$ALLEGRO/construcao" -j2 >> "$ALLEGRO/construir.log" 2>&1 &&
    cmake --install "$ALLEGRO/construcao" >> "$ALLEGRO/construir.log" 2>&1 ||
        { tail -n 40 "$ALLEGRO/construir.log" >&2; echo "Falhou a construcao da Allegro: $ALLEGRO/construir.log" >&2; exit 1; }
    cp "$fonte/docs/txt/license.txt" "$ALLEGRO/license.txt"
    printf '%s\n' "$carimbo_novo" > "$CARIMBO"
fi

# ---------------------------------------------------------------- the game

if [ -z "$IMAGENS" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTES=OFF
    cmake --build build -j2 --target arte
    IMAGENS="$RAIZ/build/img.dat"
fi
[ "$(basename "$IMAGENS")" = img.dat ] || { echo "--imagens: o caminho de um img.dat, com img2x.dat e velmora.ico ao lado." >&2; exit 2; }
PASTA_IMAGENS=$(dirname "$IMAGENS")
for f in "$IMAGENS" "$PASTA_IMAGENS/img2x.dat" "$PASTA_IMAGENS/velmora.ico"; do
    [ -f "$f" ] || { echo "$f: arquivo nao encontrado; o build nativo desenha img.dat, img2x.dat e velmora.ico na mesma pasta." >&2; exit 1; }
done

cmake -S . -B "$SAIDA/jogo" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_ALLEGRO_WINDOWS="$ALLEGRO/instalado" -DVELMORA_ICONE="$PASTA_IMAGENS/velmora.ico"
cmake --build "$SAIDA/jogo" -j2

# ---------------------------------------------------------------- the zip and the installer

exec "$RAIZ/tools/build/empacotar_windows.sh" "$SAIDA/jogo/velmora.exe" "$PASTA_IMAGENS" "$ALLEGRO/license.txt" "$SAIDA"
