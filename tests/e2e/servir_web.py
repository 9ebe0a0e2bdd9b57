#!/usr/bin/python3
"""Serves the web version's folder (build-web/site) on 127.0.0.1, as any web
server should serve it:

- each file with its type: application/wasm for the program (browsers compile
  it as it arrives only with that type), text/javascript, text/html,
  application/manifest+json...;
- compressed: the build puts a gzip copy beside every file that compresses
  (X.gz beside X), sent with Content-Encoding: gzip to a browser that takes it;
- with the page's security policy as a header too (Content-Security-Policy,
  the one index.html holds, with frame-ancestors 'none', which a page cannot
  say of itself);
- a file asked for with the site's version (name?v=..., which the build
  makes from the site's contents, tools/build/selar_site.py) kept by the
  browser for a year, never revalidated (immutable); anything else,
  index.html and the service worker above all, revalidated on every visit
  (no-cache, with an ETag).  A version that is not the site's is answered with today's file, as
  before, but never to be kept.

    servir_web.py [--porta N] PASTA      (N 0: any free port)

Prints the address to open, then serves until it is stopped.
"""

import argparse
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "build"))
import selar_site  # noqa: E402  (where the site's version is written)

TIPOS = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".png": "image/png",
    ".dat": "application/octet-stream",
    ".bin": "application/octet-stream",
}

# The page's policy, as index.html states it.
POLITICA = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">')
# Kept by a browser for a year, unchanged: a file named with its version.
PARA_SEMPRE = "public, max-age=31536000, immutable"
REVALIDAR = "no-cache"


def pagina_da_pasta(pasta):
    """The version and the policy of the site in `pasta`, read from its
    index.html as it is now (a site sealed again has a new version); None
    for what it lacks."""
    try:
        with open(os.path.join(pasta, "index.html"), encoding="utf-8") as f:
            texto = f.read()
    except (OSError, UnicodeDecodeError):
        return None, None
    versao = selar_site.ONDE["index.html"].search(texto)
    politica = POLITICA.search(texto)
    return (versao.group(1) if versao and versao.group(1) != selar_site.MARCA else None,
            politica.group(1) if politica else None)


class Pedido(http.server.BaseHTTPRequestHandler):
    pasta = "."
    # Connections kept open between requests, as a browser expects of a server.
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "servir_web"

    def do_GET(self):
        self.responder(True)

    def do_HEAD(self):
        self.responder(False)

    def arquivo(self):
        """The file a path names inside the folder, or None."""
        caminho = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if caminho.endswith("/"):
            caminho += "index.html"
        partes = [p for p in caminho.split("/") if p]
        if any(p in (".", "..") or p.startswith(".") for p in partes):
            return None
        nome = os.path.join(self.pasta, *partes)
        return nome if os.path.isfile(nome) else None

    def responder(self, com_corpo):
        nome = self.arquivo()
        tipo = TIPOS.get(os.path.splitext(nome or "")[1])
        if nome is None or tipo is None:
            self.send_error(404, "Not Found")
            return
        enviado, codificacao = nome, None
        comprimido = nome + ".gz"
        aceita = self.headers.get("Accept-Encoding", "")
        tem_gz = os.path.isfile(comprimido) and os.path.getmtime(comprimido) >= os.path.getmtime(nome)
        if tem_gz and "gzip" in [a.split(";")[0].strip() for a in aceita.split(",")]:
            enviado, codificacao = comprimido, "gzip"
        info = os.stat(enviado)
        versao, politica = pagina_da_pasta(os.path.dirname(nome))
        pedida = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("v")
        self.guardar = PARA_SEMPRE if versao is not None and pedida == [versao] else REVALIDAR
        self.politica = politica
        etag = '"%x-%x%s"' % (info.st_size, int(info.st_mtime_ns // 1000), "-gz" if codificacao else "")
        if etag in [e.strip() for e in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.cabecalhos_comuns(etag, info, tem_gz)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(info.st_size))
        if codificacao:
            self.send_header("Content-Encoding", codificacao)
        self.cabecalhos_comuns(etag, info, tem_gz)
        self.end_headers()
        if com_corpo:
            with open(enviado, "rb") as f:
                self.enviar_corpo(f, info.st_size)

    def enviar_corpo(self, f, tamanho):
        while True:
            pedaco = f.read(1 << 16)
            if not pedaco:
                break
            self.wfile.write(pedaco)
            self.corpo += len(pedaco)

    def cabecalhos_comuns(self, etag, info, tem_gz):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(info.st_mtime, usegmt=True))
        self.send_header("Cache-Control", self.guardar)
        self.send_header("X-Content-Type-Options", "nosniff")
        if self.politica:
            self.send_header("Content-Security-Policy", self.politica + "; frame-ancestors 'none'")
        if tem_gz:
            self.send_header("Vary", "Accept-Encoding")

    # One line a request, as a server's access log has it, with the bytes of
    # the body sent (as they went, compressed or not) and the Referer (which
    # tells a service worker's own fetches, whose Referer is the worker, from
    # the page's).
    def log_request(self, code="-", size="-"):
        pass

    def handle_one_request(self):
        self.corpo, self.codigo = 0, None
        super().handle_one_request()
        if self.codigo is not None:
            origem = self.headers.get("Referer", "-") if self.headers else "-"
            sys.stderr.write('%s "%s" %s %d "%s"\n' % (self.log_date_time_string(), self.requestline, self.codigo,
                                                        self.corpo, origem.replace('"', "%22")))
            sys.stderr.flush()

    def send_response(self, code, message=None):
        self.codigo = code
        super().send_response(code, message)

    def log_message(self, formato, *args):
        pass


def main():
    p = argparse.ArgumentParser(description="Serve o Velmora para o navegador em 127.0.0.1.")
    p.add_argument("--porta", type=int, default=8000)
    p.add_argument("pasta")
    a = p.parse_args()
    if not os.path.isdir(a.pasta):
        print("%s: pasta não encontrada" % a.pasta, file=sys.stderr)
        return 1
    Pedido.pasta = os.path.abspath(a.pasta)
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Pedido)
    servidor.daemon_threads = True
    print("Velmora em http://127.0.0.1:%d/" % servidor.server_address[1], flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
