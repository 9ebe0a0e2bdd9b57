#!/usr/bin/python3
"""tests/e2e/servir_web.py with a network that misbehaves, for the browser tests:
the first requests of a file are answered with half its body, then

- cut off (--cortar NOME:N): the connection closed, the rest never sent,
  though the length said was the whole;
- stalled (--travar NOME:N): nothing more sent, the connection held open.

Any later request of that file is answered whole.

    servidor_com_falhas.py [--porta N] [--cortar NOME:N]... [--travar NOME:N]... PASTA
"""

import argparse
import os
import threading
import time

import servir_web


class ComFalhas(servir_web.Pedido):
    falhas = {}          # name -> [kind, how many requests are still to fail]
    trava = threading.Lock()

    def enviar_corpo(self, f, tamanho):
        nome = os.path.basename(f.name)
        nome = nome[:-3] if nome.endswith(".gz") else nome
        with self.trava:
            falha = self.falhas.get(nome)
            tipo = None
            if falha and falha[1] > 0:
                falha[1] -= 1
                tipo = falha[0]
        if tipo is None:
            return super().enviar_corpo(f, tamanho)
        metade = f.read(tamanho // 2)
        self.wfile.write(metade)
        self.wfile.flush()
        self.corpo = len(metade)
        if tipo == "travar":
            # Held until the server ends.
            while True:
                time.sleep(3600)
        self.close_connection = True
        self.connection.shutdown(2)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, default=0)
    p.add_argument("--cortar", action="append", default=[])
    p.add_argument("--travar", action="append", default=[])
    p.add_argument("pasta")
    a = p.parse_args()
    for tipo, lista in (("cortar", a.cortar), ("travar", a.travar)):
        for item in lista:
            nome, vezes = item.rsplit(":", 1)
            ComFalhas.falhas[nome] = [tipo, int(vezes)]
    ComFalhas.pasta = os.path.abspath(a.pasta)
    servidor = servir_web.http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), ComFalhas)
    servidor.daemon_threads = True
    print("Velmora em http://127.0.0.1:%d/" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
