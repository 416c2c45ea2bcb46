"""Scripted neighbours for a service under test, and requests to it."""

import http.client
import json
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from .host import wait_until
from .sandbox import reserve_port


def status(name, what=""):
    """A reply envelope. Anything but a text is written as JSON into its "What"."""
    return {"Status": name, "What": what if isinstance(what, str) else json.dumps(what)}


def init_data(**members):
    """The record that a service is started with. Texts that are not given are empty."""
    texts = ["LoggerUrl", "Name", "Type", "SessionServiceURL", "SessionID", "SessionType", "AuthUrl", "SFSUrl",
             "DatabaseUrl", "Username", "DatabaseUsername", "DatabasePassword", "UserCollection"]
    return {"LogFlags": [], "ServiceID": 2, **dict.fromkeys(texts, ""), **members}


def request_text(service, action, members=None, route="execute"):
    """The reply of a hosted service. Requests on the one-way route are sent without a certificate, as a client's."""
    context = service.certificates.client_context(with_certificate=route != "execute-one-way-tls")
    connection = http.client.HTTPSConnection("127.0.0.1", service.port, context=context, timeout=120)
    try:
        body = json.dumps({"action": action, **(members or {})})
        connection.request("POST", f"/{route}", body.encode(), {"Content-Type": "application/json"})
        return connection.getresponse().read().decode()
    finally:
        connection.close()


def request(service, action, members=None, route="execute"):
    """The status and the text of a reply envelope."""
    reply = json.loads(request_text(service, action, members, route))
    return reply["Status"], reply["What"]


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_POST(self):
        message = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        reply = self.server.answer(self.path.strip("/"), message)
        if reply is None:
            self.close_connection = True
            return
        body = (reply if isinstance(reply, str) else json.dumps(reply)).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


class ScriptedPeer(ThreadingHTTPServer):
    """An HTTPS server that records its requests. It answers "Ping" with "Ping", and everything else with Ok, unless
    `replies` has the action: then with that text or object, or with what that function makes of the request. The reply
    None breaks the connection, and so does every request once the peer has stopped.
    """

    def __init__(self, certificates, replies=None):
        port = reserve_port()
        super().__init__(("127.0.0.1", port), _Handler)
        self.socket = certificates.server_context().wrap_socket(
            self.socket, server_side=True, do_handshake_on_connect=False)
        self.url = f"127.0.0.1:{port}"
        self.replies = {"Ping": "Ping", **(replies or {})}
        self.requests = []
        self.routes = []
        self._stopped = False
        threading.Thread(target=self.serve_forever, args=(0.02,), daemon=True).start()

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        self._stopped = True
        self.shutdown()
        self.server_close()

    def handle_error(self, *_):
        """A service that is killed leaves broken connections."""

    def answer(self, route, message):
        if self._stopped:
            return None
        self.routes.append(route)
        self.requests.append(message)
        reply = self.replies.get(message.get("action"), status("Ok"))
        return reply(message) if callable(reply) else reply

    @property
    def actions(self):
        """Of all requests so far, without the pings."""
        return [message["action"] for message in self.requests if message["action"] != "Ping"]

    def received(self, action):
        return [message for message in self.requests if message.get("action") == action]

    def wait_for(self, action, count=1):
        """The request with which that many of the action have arrived."""
        wait_until(lambda: len(self.received(action)) >= count)
        return self.received(action)[count - 1]
