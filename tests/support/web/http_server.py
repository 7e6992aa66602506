#!/usr/bin/python3
"""HTTP server for the web client tests, on 127.0.0.1 with a port the system picks.

Prints "PORT <n>" on its first line once it listens, then serves until it is
terminated. With --tls it serves HTTPS with a self-signed certificate made at start.

  GET  /text          a short text with a custom response header
  GET  /bytes         100000 bytes covering every byte value
  GET  /status/<n>    an error page with status n
  GET  /headers       the request headers, one "Name: value" line each
  POST /body          the raw request body; its content type in X-Content-Type
  POST /fields        the form fields as the server decoded them, framed as
                      "<len>:<name bytes>,<len>:<value bytes>," per field (UTF-8)
  GET  /stall         headers and part of the body, then nothing more
  GET  /silent        reads the request and never answers
  GET  /large         a body of 1 MiB, its length announced
  GET  /endless       a body of unannounced length that never ends
  GET  /drip          a body of 1000 bytes, one byte every half second
  GET  /silent/...    the same as /silent
  GET  /files/<path>  with --files DIR: the file DIR/<path>, 404 when there is none
"""
import email.parser
import email.policy
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

TEXT = "Hello, world\nsecond line \u00e9\u20ac\n".encode("utf-8")
BYTES = bytes(i % 256 for i in range(100000))
forever = threading.Event()
FILES = None


def frame(data: bytes) -> bytes:
    return str(len(data)).encode() + b":" + data + b","


def decode_fields(content_type: str, body: bytes):
    if content_type.startswith("application/x-www-form-urlencoded"):
        pairs = urllib.parse.parse_qsl(body.decode("ascii"), keep_blank_values=True,
                                       strict_parsing=True, encoding="utf-8",
                                       errors="strict")
        return [(n.encode("utf-8"), v.encode("utf-8")) for n, v in pairs]
    if content_type.startswith("multipart/form-data"):
        msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode("ascii") + b"\r\n\r\n" + body)
        fields = []
        for part in msg.iter_parts():
            name = part.get_param("name", header="content-disposition")
            fields.append((name.encode("utf-8", "surrogateescape"),
                           part.get_payload(decode=True)))
        return fields
    raise ValueError("unknown content type " + content_type)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def reply(self, status, body, content_type="text/plain; charset=utf-8", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == "/text":
            self.reply(200, TEXT, extra=[("X-Test", "yes")])
        elif path == "/bytes":
            self.reply(200, BYTES, "application/octet-stream")
        elif path.startswith("/status/"):
            self.reply(int(path[len("/status/"):]), b"error page\n")
        elif path == "/headers":
            self.reply(200, "".join(f"{n}: {v}\n" for n, v in self.headers.items()).encode())
        elif path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            forever.wait()
        elif path == "/silent" or path.startswith("/silent/"):
            forever.wait()
        elif path == "/large":
            try:
                self.reply(200, b"x" * (1 << 20), "application/octet-stream")
            except OSError:  # the client gave up
                pass
        elif path == "/endless":
            self.send_response(200)
            self.end_headers()
            chunk = b"y" * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:  # the client gave up
                pass
        elif path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"z")
                    self.wfile.flush()
                    time.sleep(0.5)
            except OSError:
                pass
        elif path.startswith("/files/") and FILES:
            name = urllib.parse.unquote(path[len("/files/"):])
            file = os.path.realpath(os.path.join(FILES, name))
            if not file.startswith(FILES + os.sep) or not os.path.isfile(file):
                self.reply(404, b"not found\n")
                return
            with open(file, "rb") as f:
                self.reply(200, f.read(), "application/octet-stream")
        else:
            self.reply(404, b"not found\n")

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        content_type = self.headers.get("Content-Type", "")
        if self.path == "/body":
            self.reply(200, body, "application/octet-stream",
                       extra=[("X-Content-Type", content_type)])
        elif self.path == "/fields":
            try:
                fields = decode_fields(content_type, body)
            except Exception as e:  # a malformed body is the client's fault: say so
                self.reply(400, str(e).encode())
                return
            self.reply(200, b"".join(frame(n) + frame(v) for n, v in fields),
                       "application/octet-stream")
        else:
            self.reply(404, b"not found\n")


def tls_context(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec",
                    "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def main():
    global FILES
    if "--files" in sys.argv:
        FILES = os.path.realpath(sys.argv[sys.argv.index("--files") + 1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if "--tls" in sys.argv:
        with tempfile.TemporaryDirectory() as folder:
            server.socket = tls_context(folder).wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
