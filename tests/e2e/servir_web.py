#!/usr/bin/python3
"""Serves the web version's folder (build-web/site) on 127.0.0.1, as any web
server should serve it:

- each file with its type: application/wasm for the program (browsers compile
  it as it arrives only with that type), text/javascript, text/html,
  application/manifest+json...;
- compressed: the build puts a gzip copy beside every file that compresses
  (X.gz beside X), sent with Content-Encoding: gzip to a browser that takes it;
- revalidated on every visit (Cache-Control: no-cache, with an ETag), since
  the page's service worker keeps the copy for playing offline.

    servir_web.py [--porta N] PASTA      (N 0: any free port)

Prints the address to open, then serves until it is stopped.
"""

import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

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
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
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
