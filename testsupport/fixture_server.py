#!/usr/bin/env python3
"""HTTP fixture for the download tests, on 127.0.0.1 only.

Serves the files of ROOT. ROOT/routes.json, read at every request, maps a path to
{"status": n, "location": "...", "body": "...", "repeat": n, "type": "...", "get_status": n, "length": n}
for redirects and made-up pages ("get_status" answers GET only; "repeat" sends the body n times;
"length" is the Content-Length sent, so a length beyond the body gives a cut-off transfer, and null
sends none: the body ends when the connection closes; "rate" sends the body at that many bytes a
second, for a server that trickles; "head_trickle": n sends n filler header lines, one a second, before
the headers of a HEAD answer end, for a server that trickles its redirects).
With --tls CERT KEY it speaks https with that certificate chain and key.
Every request is appended to ROOT/requests.log as "METHOD PATH REFERER".
Prints "PORT <n>" once listening; ends when stdin closes (the test program ended, however) or, as a
last resort, after --lifetime seconds, long beyond any test on a busy machine.
"""
import argparse
import http.server
import json
import os
import sys
import ssl
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--lifetime", type=float, default=1800.0)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    log_lock = threading.Lock()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def log_message(self, *a):
            pass

        def record(self):
            with log_lock, open(os.path.join(root, "requests.log"), "a") as log:
                log.write("%s %s %s\n" % (self.command, self.path, self.headers.get("Referer", "-")))

        def route(self):
            try:
                with open(os.path.join(root, "routes.json")) as f:
                    routes = json.load(f)
            except (OSError, ValueError):
                return None
            return routes.get(self.path.split("?")[0]) or routes.get(self.path)

        def answer(self, with_body):
            self.record()
            r = self.route()
            if r is None:
                return super().do_GET() if with_body else super().do_HEAD()
            body = r.get("body", "").encode() * r.get("repeat", 1)
            status = r.get("get_status", r.get("status", 200)) if with_body else r.get("status", 200)
            self.send_response(status)
            if "location" in r:
                self.send_header("Location", r["location"])
            self.send_header("Content-Type", r.get("type", "text/html"))
            if not with_body and r.get("head_trickle"):
                try:
                    for i in range(r["head_trickle"]):
                        self.send_header("X-Wait-%d" % i, "x")
                        self.flush_headers()
                        time.sleep(1.0)
                except OSError:
                    return  # the client gave up
            length = r.get("length", len(body))
            if length is not None:
                self.send_header("Content-Length", str(length))
            self.end_headers()
            if not with_body:
                return
            rate = r.get("rate")
            if not rate:
                self.wfile.write(body)
                return
            try:
                for i in range(0, len(body), rate):
                    self.wfile.write(body[i:i + rate])
                    self.wfile.flush()
                    time.sleep(1.0)
            except OSError:
                pass  # the client gave up

        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.05)


if __name__ == "__main__":
    main()
