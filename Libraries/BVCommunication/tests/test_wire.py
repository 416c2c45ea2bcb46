"""What the sender and the log forwarding put on the wire, as a server that is not ours sees it."""

import json
import os
import shutil
import subprocess
import threading
from collections import namedtuple
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import pytest

from bravine_testing.certificates import Certificates
from bravine_testing.host import wait_until
from bravine_testing.sandbox import TESTS_FOLDER, reserve_port

Request = namedtuple("Request", "path headers body has_certificate port")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"])).decode()
        has_certificate = bool(self.connection.getpeercert())
        self.server.requests.append(Request(self.path, self.headers, body, has_certificate, self.client_address[1]))
        self.server.may_answer.wait()
        status, text = self.server.answer
        self.send_response(status)
        self.send_header("Content-Length", len(text))
        self.end_headers()
        self.wfile.write(text.encode())

    def log_message(self, *_):
        pass


class Server(ThreadingHTTPServer):
    request_queue_size = 128

    def __init__(self, certificates, address="127.0.0.1"):
        super().__init__((address, reserve_port()), Handler)
        self.socket = certificates.server_context().wrap_socket(self.socket, True, do_handshake_on_connect=False)
        self.url = f"{address}:{self.server_port}"
        self.requests = []
        self.answer = (200, "Ping")
        self.may_answer = threading.Event()
        self.may_answer.set()
        threading.Thread(target=self.serve_forever, args=(0.01,), daemon=True).start()

    def handle_error(self, *_):
        """Handshakes fail on purpose."""

    def __exit__(self, *_):
        self.may_answer.set()
        self.shutdown()
        self.server_close()


class Probe(subprocess.Popen):
    def __init__(self, certificates, **variables):
        environment = {**os.environ, **certificates.variables, **variables}
        super().__init__([TESTS_FOLDER / "MessagingProbe"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                         env={name: value for name, value in environment.items() if value is not None})

    def __call__(self, *command):
        print(*command, file=self.stdin, flush=True)
        return self.stdout.readline().rstrip("\n")

    def send(self, receiver, kind="Execute", flags=0, timeout=120, message="{}"):
        return self("send", receiver, kind, flags, timeout, message)


@pytest.fixture(scope="module")
def certificates(tmp_path_factory):
    return Certificates(tmp_path_factory.mktemp("trusted"))


@pytest.fixture
def server(certificates):
    with Server(certificates) as running:
        yield running


@pytest.fixture
def probe(certificates):
    with Probe(certificates, https_proxy="http://127.0.0.1:1", no_proxy="", NO_PROXY="") as running:
        yield running


def test_each_type_takes_its_route_and_only_the_mutual_ones_show_a_certificate(server, probe):
    message = json.dumps("x" * 2_000_000)
    for kind in ["Execute", "ExecuteOneWayTls", "Queue"]:
        assert probe.send(server.url, kind, message=message) == "ok Ping"

    assert [(request.path, request.has_certificate, request.body == message) for request in server.requests] == [
        ("/execute", True, True), ("/execute-one-way-tls", False, True), ("/queue", True, True)]
    assert dict(server.requests[0].headers) == {
        "Host": server.url, "User-Agent": "bravine/0.1", "Accept": "application/json",
        "Content-Type": "application/json", "charset": "utf-8", "Content-Length": str(len(message))}


def test_servers_of_another_authority_or_name_get_nothing(certificates, tmp_path):
    foreign = Certificates(tmp_path)
    with Server(foreign) as stranger, Server(certificates, "127.0.0.2") as misnamed, Probe(certificates) as probe:
        for server in stranger, misnamed:
            for kind in "Execute", "ExecuteOneWayTls":
                assert probe.send(server.url, kind).startswith('failed { "Error message": "SSL peer certificate')
            assert server.requests == []


def test_a_missing_variable_is_named_and_one_way_requests_find_the_authority_elsewhere(certificates, server, tmp_path):
    (tmp_path / "Deployment/Certificates").mkdir(parents=True)
    shutil.copy(certificates.ca, tmp_path / "Deployment/Certificates")
    for variable in "BRAVINE_CA_CERT", "BRAVINE_SERVER_CERT", "BRAVINE_SERVER_CERT_KEY":
        with Probe(certificates, BRAVINE_DEV_ROOT=tmp_path, **{variable: None}) as probe:
            assert f'"Error buffer": "{variable} is not set"' in probe.send(server.url)
            assert probe.send(server.url, "ExecuteOneWayTls") == "ok Ping"


def test_a_receiver_cannot_choose_another_route_or_host(server, probe):
    for receiver in [f"{server.url}/shutdown#", f"{server.url}/shutdown?:1", f"a@{server.url}", "127.0.0.1"]:
        assert "not of the form host:port" in probe.send(receiver)
    assert server.requests == []


def test_an_http_error_is_a_reply_only_when_it_has_a_text(server, probe):
    server.answer = (500, "broken")
    assert probe.send(server.url) == "ok broken"
    server.answer = (404, "")
    assert "HTTP status 404" in probe.send(server.url)


def test_a_thread_keeps_its_connection_unless_told_otherwise(server, probe):
    for flags in [0] * 100 + [1, 0]:
        probe.send(server.url, flags=flags)
    ports = [request.port for request in server.requests]
    assert (len(set(ports[:100])), len(set(ports))) == (1, 3)


def test_time_limits_and_exit_on_failure(certificates, server):
    for value, limit in [(" +120 ", "120"), ("0", "30000"), ("12x", "30000"), ("3000000000", "30000"), (None, "30000")]:
        with Probe(certificates, BRAVINE_GLOBAL_TIMEOUT=value) as probe:
            assert probe("timeout") == limit

    server.may_answer.clear()
    with Probe(certificates, BRAVINE_GLOBAL_TIMEOUT="1") as probe:
        assert "Timeout was reached" in probe.send(server.url, timeout=0)
        probe.send(server.url, flags=4, timeout=1)
        assert probe.wait(60) == 1006 % 256


def test_background_sends_pass_a_blocked_receiver_and_leave_no_descriptors(certificates, server, probe):
    probe("timeout")
    descriptors = set(os.listdir(f"/proc/{probe.pid}/fd"))
    with Server(certificates) as blocked:
        blocked.may_answer.clear()
        probe("async", blocked.url, 100)
        probe("async", server.url, 2000)
        wait_until(lambda: len(server.requests) == 2000, 200)
        blocked.may_answer.set()
        wait_until(lambda: len(blocked.requests) == 100)
        wait_until(lambda: set(os.listdir(f"/proc/{probe.pid}/fd")) == descriptors)


def test_records_of_all_threads_reach_the_logger_that_answered_the_ping(certificates, server):
    with Server(certificates) as impostor, Probe(certificates, BRAVINE_LOGGING_URL=server.url) as probe:
        impostor.answer = (200, "pong")
        for url in ["//" + impostor.url, impostor.url, f"127.0.0.1:{reserve_port()}"]:
            assert probe("logger", url) == server.url
        assert probe("log", 8) == "done"

    ping, *records = [json.loads(request.body) for request in server.requests]
    assert ping == {"action": "Ping"}
    assert sorted((record["action"], record["LogMessage"]["Log.Service"], record["LogMessage"]["Log.Message"])
                  for record in records) == [("Log", "Probe", f"record {number}") for number in range(1, 9)]
    # The ping is one that any process may make; the records go where only a process of the back end is heard.
    assert [(request.path, request.has_certificate) for request in server.requests] == [
        ("/execute-one-way-tls", False)] + [("/execute", True)] * 8

    # A process without the back end's certificate and without a proof of its user's login sends nothing.
    server.requests.clear()
    with Probe(certificates, BRAVINE_LOGGING_URL=server.url, BRAVINE_SERVER_CERT=None) as probe:
        assert probe("log", 3) == "done"
    assert "Log" not in [json.loads(request.body)["action"] for request in server.requests]


def test_a_long_record_is_cut_to_what_the_logger_accepts_at_the_start_of_a_character(server, probe):
    probe("logger", server.url)
    assert probe("log-long", 100_000) == "done"
    assert probe("log", 1) == "done"
    long, *others = [json.loads(request.body)["LogMessage"]["Log.Message"] for request in server.requests[1:]]
    kept = 128 * 1024 // 3
    assert long == "€" * kept + f" ... ({3 * (100_000 - kept)} more bytes left out)"
    assert "record 1" in others


def test_a_hung_logger_costs_one_line_until_it_is_set_again(server, probe):
    probe("logger", server.url)
    server.may_answer.clear()
    assert probe("log", 8) == "Failed to send log message"
    assert probe.stdout.readline() == "done\n"
    assert probe("logger", "//") == ""

    server.may_answer.set()
    assert probe("logger", server.url) == server.url
