#!/bin/sh
# Installs Lighthouse and axe-core, at the versions tools/scripts/lighthouse/ pins
# (package.json, package-lock.json), into PASTA/node_modules for the page's
# Lighthouse test and tests/medidas/medir_lighthouse.py; again only when the pins change.
#
#   tools/scripts/instalar_lighthouse.sh [PASTA]      (build-test/lighthouse by default)
set -e
cd "$(dirname "$0")/../.."
. tools/scripts/pacotes.sh
PASTA=${1:-build-test/lighthouse}
# Node's own npm where it comes with Node; Debian's package otherwise.
command -v npm >/dev/null 2>&1 || instalar_pacotes npm
mkdir -p "$PASTA"
if [ -d "$PASTA/node_modules/lighthouse" ] && cmp -s tools/scripts/lighthouse/package-lock.json "$PASTA/package-lock.json"; then
    exit 0
fi
cp tools/scripts/lighthouse/package.json tools/scripts/lighthouse/package-lock.json "$PASTA/"
(cd "$PASTA" && npm ci --no-audit --no-fund --loglevel=error)
