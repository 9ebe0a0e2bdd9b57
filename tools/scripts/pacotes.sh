# Debian packages Velmora needs, and the one way they are installed.
# Sourced by run.sh and test.sh.

PACOTES_BUILD="g++ cmake make pkg-config liballegro4-dev libfreetype-dev fonts-dejavu-core libpng-dev"
# What cpack -G DEB needs on top of the build: dpkg-shlibdeps reads the
# program's dependencies, file tells it which files are programs.
PACOTES_PACOTE="dpkg-dev file"
PACOTES_TESTE="libgtest-dev libbenchmark-dev zlib1g-dev libx11-dev xvfb xauth xdotool imagemagick x11-utils \
desktop-file-utils python3 $PACOTES_PACOTE lintian appstream"
# The Windows build (tools/scripts/windows.sh): the cross compiler and its resource
# compiler, the zip, the installer (wixl, from msitools) and the commit's date
# (git); its tests: unzip, Wine, and wrestool (icoutils) to read the program's resources.
PACOTES_WINDOWS="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 patch zip unzip wixl git wine wine64 icoutils"
# The web version (tools/scripts/web.sh): Emscripten (its emcc runs on Node), libwebp
# for the pictures' pieces (tools/build/pedacos_web.cpp, built natively), gzip for
# the compressed copies, Python for the site's seal (tools/build/selar_site.py) and
# the server of tools/scripts/web.sh --servir; its tests and measurements, in three
# engines: Debian's Chromium (over the DevTools protocol) and Firefox ESR (over
# WebDriver BiDi, its own server), both spoken to with python3-websocket;
# WebKitGTK's WebKitWebDriver (webkit2gtk-driver) with the MiniBrowser that
# libwebkit2gtk-4.1-0 holds, in a private Xvfb (xvfb).
PACOTES_WEB="emscripten nodejs libwebp-dev gzip python3"
PACOTES_TESTE_WEB="chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb python3-websocket"
# The datafile readers' fuzz targets, run by hand (tools/scripts/fuzz.sh): clang and its
# runtime libraries, libFuzzer's among them.
PACOTES_FUZZ="clang libclang-rt-14-dev python3"

# Installs whichever of the named packages are missing; as root with apt-get,
# otherwise it prints the command to run and fails.
instalar_pacotes() {
    faltando=""
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            faltando="$faltando $p"
        fi
    done
    [ -z "$faltando" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Instalando:$faltando"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends $faltando
    else
        echo "Faltam pacotes. Rode como root:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y$faltando" >&2
        return 1
    fi
}
