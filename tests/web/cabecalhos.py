#!/usr/bin/python3
"""The headers tests/e2e/servir_web.py sends, on a site of two files: a file
asked for with the site's version kept for good, anything else (the page, a
file by its name, an older version's address) revalidated, on a 200 and on a
304 alike; and the page's own policy, with frame-ancestors, on every answer.

    cabecalhos.py SERVIR_WEB_PY
"""

import http.client
import os
import shutil
import subprocess
import sys
import tempfile

POLITICA = "default-src 'none'; script-src 'self'"
VERSAO = "0123456789abcdef"
PAGINA = ('<!DOCTYPE html><html><head>'
          '<meta http-equiv="Content-Security-Policy" content="%s">'
          '<meta name="velmora-versao" content="%s"></head></html>' % (POLITICA, VERSAO))
PARA_SEMPRE = "public, max-age=31536000, immutable"
REVALIDAR = "no-cache"
# (address, Cache-Control it gets)
CASOS = [
    ("/", REVALIDAR),
    ("/index.html", REVALIDAR),
    ("/a.js?v=" + VERSAO, PARA_SEMPRE),
    ("/a.js", REVALIDAR),
    ("/a.js?v=fedcba9876543210", REVALIDAR),
    ("/a.js?v=" + VERSAO + "&v=" + VERSAO, REVALIDAR),
]


def main():
    pasta = tempfile.mkdtemp(prefix="velmora-cabecalhos-")
    with open(os.path.join(pasta, "index.html"), "w") as f:
        f.write(PAGINA)
    with open(os.path.join(pasta, "a.js"), "w") as f:
        f.write("'use strict';\n")
    proc = subprocess.Popen(["/usr/bin/python3", sys.argv[1], "--porta", "0", pasta],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    falhas = []
    try:
        porta = int(proc.stdout.readline().strip().rstrip("/").rsplit(":", 1)[1])
        for endereco, esperado in CASOS:
            etag = None
            for vez in ("200", "304"):
                c = http.client.HTTPConnection("127.0.0.1", porta, timeout=30)
                c.request("GET", endereco, headers={"If-None-Match": etag} if etag else {})
                r = c.getresponse()
                r.read()
                etag = r.getheader("ETag")
                visto = (str(r.status), r.getheader("Cache-Control"), r.getheader("Content-Security-Policy"))
                querido = (vez, esperado, POLITICA + "; frame-ancestors 'none'")
                if visto != querido:
                    falhas.append("%s (%s): %s, expected %s" % (endereco, vez, visto, querido))
                c.close()
    finally:
        proc.terminate()
        proc.wait(30)
        proc.stdout.close()
        shutil.rmtree(pasta, ignore_errors=True)
    for f in falhas:
        print("FAILED:", f)
    print("%d of %d addresses as they should be" % (len(CASOS) - len({f.split(" ")[0] for f in falhas}), len(CASOS)))
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
