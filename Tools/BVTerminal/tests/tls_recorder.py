"""An HTTPS server that knows nothing of the system: it prints one JSON line per request (route, whether the client
showed a certificate that the authority signed, body) and answers "OK". Arguments: port, authority, certificate, key."""

import http.server
import json
import ssl
import sys

port, authority, certificate, key = int(sys.argv[1]), *sys.argv[2:5]


class Recorder(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        print(json.dumps({"route": self.path, "client_certificate": bool(self.connection.getpeercert()), "body": body}),
              flush=True)
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"OK")

    def log_message(self, *_):
        pass


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
context.load_verify_locations(authority)
context.verify_mode = ssl.CERT_OPTIONAL
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Recorder)
server.socket = context.wrap_socket(server.socket, server_side=True)
print("listening", flush=True)
server.serve_forever()
