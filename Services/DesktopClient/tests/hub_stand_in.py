"""A hub session service of our own for the client's direct requests: it answers them one after the other with the
replies that it was started with, whichever connection they come on. The reply "ECHO" gives back, as one
template, what the request carried.

Started by the client's tests with a port, a certificate and the replies. It writes "ready" when it listens.
"""

import argparse
import json
import ssl
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        request = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        replies = self.server.replies
        reply = replies.pop(0) if replies else "ERROR: no reply left"
        if reply == "ECHO":
            reply = json.dumps([{"Name": ",".join(request), "Brief": request.get("DB.Username"),
                                 "Type": request.get("DB.Password"), "IsDefault": request.get("action") == "GetProjectTemplates"}])
        body = reply.encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--certificate", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--reply", action="append", default=[])
    arguments = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", arguments.port), Handler)
    server.replies = list(arguments.reply)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(arguments.certificate, arguments.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("ready", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
