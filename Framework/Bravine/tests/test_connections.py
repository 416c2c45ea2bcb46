"""TLS, and the host under clients that misbehave, block or send a lot."""

import contextlib
import os
import shutil
import socket
import subprocess
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest
from clients import bridged, curl, nghttp, run

from bravine_testing.certificates import Certificates
from bravine_testing.host import HostedService, wait_until

HTTP2_PREFACE = b"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"


def open_tls(host, context=None):
    context = context or host.certificates.client_context()
    return context.wrap_socket(socket.create_connection(("127.0.0.1", host.port), 120), server_hostname="localhost")


def read_to_end(connection):
    with connection, connection.makefile("rb") as stream:
        return stream.read()


def nghttp_command(host, body_file, *options):
    url = bridged(f"https://{host.url}/execute", host.certificates.ca, host.certificates)
    return ["nghttp", f"--data={body_file}", *options, url]


def test_only_modern_protocols_and_ciphers_are_spoken(host):
    for options, is_spoken in [(["-tls1_3"], True), (["-tls1_2"], True),
                               (["-tls1_1", "-cipher", "ALL:@SECLEVEL=0"], False),
                               (["-tls1_2", "-cipher", "AES128-GCM-SHA256:ECDHE-RSA-AES128-SHA256"], False)]:
        result = run(["openssl", "s_client", "-connect", host.url, *options], b"")
        assert (result.returncode == 0) == is_spoken, options


def test_replaced_certificates_serve_the_next_connection(echo_library, foreign_certificates, tmp_path):
    own = Certificates(tmp_path)
    with HostedService(echo_library, own) as host:
        assert host.post("1") == "1"
        shutil.copytree(foreign_certificates.folder, tmp_path, dirs_exist_ok=True)
        assert curl(f"https://{host.url}/execute", "POST", [], b"2", foreign_certificates.ca,
                    foreign_certificates).body == b"2"


def test_unusable_certificate_files_are_reported_for_each_connection(echo_library, certificates, tmp_path):
    pkcs8, encrypted, cut = tmp_path / "pkcs8", tmp_path / "encrypted", tmp_path / "cut"
    run(["openssl", "pkey", "-in", certificates.key, "-out", pkcs8])
    run(["openssl", "rsa", "-in", certificates.key, "-out", encrypted, "-traditional", "-aes128", "-passout", "pass:1234"])
    cut.write_text(certificates.ca.read_text()[:200])

    for variables, report in [({"BRAVINE_CA_CERT": None}, "BRAVINE_CA_CERT is not present"),
                              ({"BRAVINE_CA_CERT": cut}, f"Failed to load root cert store from {cut}"),
                              ({"BRAVINE_SERVER_CERT": tmp_path / "absent"}, "No such file or directory"),
                              ({"BRAVINE_SERVER_CERT": cut}, f"Cannot load certificate from {cut}"),
                              ({"BRAVINE_SERVER_CERT": cut, "BRAVINE_SERVER_CERT_KEY": pkcs8},
                               f"Cannot load certificate from {cut}"),
                              ({"BRAVINE_SERVER_CERT_KEY": pkcs8}, f"No keys found in the private key file {pkcs8}"),
                              ({"BRAVINE_SERVER_CERT_KEY": encrypted}, f"Cannot load private key from {encrypted}")]:
        with HostedService(echo_library, certificates, variables=variables) as host:
            assert curl(f"https://{host.url}/", ca=certificates.ca) is None
            assert report in host.errors and "Received connection from 127.0.0.1:" in host.output


def test_garbage_half_sent_requests_and_idle_connections_leave_no_trace(host):
    descriptors = host.descriptor_count
    post = b"POST /execute HTTP/1.1\r\n"
    with contextlib.ExitStack() as connections:
        def plain():
            return connections.enter_context(socket.create_connection(("127.0.0.1", host.port)))

        context = host.certificates.client_context()
        for _ in range(100):
            plain()
            connections.enter_context(open_tls(host, context))
        for opening in [os.urandom(3000), b"GET / HTTP/1.1\r\n\r\n", b"\x16\x03\x01\x02"]:
            plain().sendall(opening)
        for opening in [os.urandom(3000), post, post + b"Content-Length: 9\r\n\r\n{",
                        post + b"Content-Length: 9999999999999999999\r\n\r\n", post + b"a: " + b"a" * 70_000,
                        post + b"Transfer-Encoding: chunked\r\n\r\n5\r\n{", HTTP2_PREFACE[:9], HTTP2_PREFACE,
                        HTTP2_PREFACE + os.urandom(3000)]:
            with contextlib.suppress(OSError):
                connections.enter_context(open_tls(host, context)).sendall(opening)

        wait_until(lambda: host.descriptor_count >= descriptors + 200)
        assert host.post("1") == "1"

    wait_until(lambda: host.descriptor_count == descriptors)
    assert host.post("2") == "2"


def test_peers_without_the_certificate_hold_few_threads_and_only_until_their_deadline(echo_library, certificates):
    # The deadline for the handshake and the first request becomes 2 s.
    with HostedService(echo_library, certificates, variables={"BRAVINE_TIME_SCALE": "0.1"}) as host:
        def threads():
            return len(os.listdir(f"/proc/{host.process.pid}/task"))

        idle_threads, descriptors = threads(), host.descriptor_count
        with contextlib.ExitStack() as connections:
            def plain(address):
                connection = socket.create_connection(("127.0.0.1", host.port), source_address=(address, 0))
                return connections.enter_context(connection)

            # 1,500 idle connections, some with half a handshake, from one address; then a few from another.
            for number in range(1500):
                with contextlib.suppress(OSError):
                    plain("127.0.0.3").sendall(b"\x16\x03\x01\x02" if number % 3 else b"")
            wait_until(lambda: host.descriptor_count >= descriptors + 256)
            time.sleep(0.5)
            # 256 wait, and those that have been shut to make way for them count until they have ended, up to 256 more.
            assert threads() <= idle_threads + 2 * 256 + 8, threads()
            for _ in range(20):
                plain("127.0.0.2")
            # A service with the certificate still gets its answer, and so does a client who has one request to send,
            # from the address of the host's own services.
            assert host.post("1") == "1"
            client = host.connect(with_certificate=False)
            client.request("POST", "/execute-one-way-tls", b"2", {"Content-Type": "application/json"})
            assert client.getresponse().read() == b"2"
            client.close()
            start = time.monotonic()
            wait_until(lambda: threads() <= idle_threads + 2 and host.descriptor_count <= descriptors + 2, 30)
            assert time.monotonic() - start < 10
        # A trusted peer's idle connection is kept past the deadline.
        with open_tls(host) as trusted:
            time.sleep(3)
            trusted.sendall(b"POST /execute HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\n3")
            assert b"\r\n\r\n3" in trusted.recv(4096)


def test_a_few_addresses_that_hold_every_slot_keep_nobody_else_out(host):
    # Five addresses of 256 idle connections each would take all 1,024 places of peers without the certificate.
    with contextlib.ExitStack() as connections:
        for address in range(3, 8):
            for _ in range(256):
                with contextlib.suppress(OSError):
                    connections.enter_context(socket.create_connection(("127.0.0.1", host.port),
                                                                       source_address=(f"127.0.0.{address}", 0)))
        for attempt in range(3):
            client = host.connect(with_certificate=False)
            client.request("POST", "/execute-one-way-tls", str(attempt).encode(), {"Content-Type": "application/json"})
            assert client.getresponse().read() == str(attempt).encode()
            client.close()
        assert host.post("1") == "1"


def test_no_socket_would_reach_a_program_that_the_service_starts(host):
    process = Path(f"/proc/{host.process.pid}")
    with open_tls(host):
        sockets = [link.name for link in (process / "fd").iterdir() if os.readlink(link).startswith("socket:")]
        flags = [int((process / "fdinfo" / name).read_text().split("flags:")[1].split()[0], 8) for name in sockets]
    assert [value & os.O_CLOEXEC for value in flags] == [os.O_CLOEXEC] * 2


def test_one_connection_carries_pipelined_chunked_and_announced_requests(host):
    connection = open_tls(host)
    connection.sendall(b"POST /execute HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n")
    assert connection.recv(100) == b"HTTP/1.1 100 Continue\r\n\r\n"
    connection.sendall(b"[1]HEAD / HTTP/1.1\r\n\r\n"
                       b"POST /execute HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n[2\r\n1\r\n]\r\n0\r\n\r\n"
                       b"POST /execute HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nno size\r\n")
    answers = [(answer[:3], answer.split(b"\r\n\r\n")[1]) for answer in read_to_end(connection).split(b"HTTP/1.1 ")[1:]]
    assert answers == [(b"200", b"[1]"), (b"200", b""), (b"200", b"[2]"), (b"400", b"Request body read error: bad chunk")]


def test_blocked_exports_starve_nobody(host, tmp_path):
    (tmp_path / "body").write_text('"block"')
    with ThreadPoolExecutor(33) as pool:
        try:
            connections = [pool.submit(host.post, '"block"') for _ in range(32)]
            streams = pool.submit(run, nghttp_command(host, tmp_path / "body", "--multiply=32"))
            wait_until(lambda: host.post('"blocked"') == "64")
        finally:
            host.post('"release"')
        assert [answer.result() for answer in connections] == ['"block"'] * 32
        assert streams.result().stdout == b'"block"' * 32


def test_a_stream_may_outlive_its_connection(host, tmp_path):
    descriptors = host.descriptor_count
    (tmp_path / "body").write_text('"block"')
    client = subprocess.Popen(nghttp_command(host, tmp_path / "body"), stderr=subprocess.DEVNULL)
    wait_until(lambda: host.post('"blocked"') == "1")
    client.kill()
    client.wait()
    host.post('"release"')
    wait_until(lambda: host.descriptor_count == descriptors)
    assert host.post('"unfreed"') == "0"


@pytest.mark.parametrize("version", [1, 2])
def test_a_large_body_comes_back_whole(host, tmp_path, version):
    content = os.urandom(10_000_000).hex()
    (tmp_path / "body").write_text(body := f'{{"z":"{content}","a":1}}')
    answer = host.post(body) if version == 1 else run(nghttp_command(host, tmp_path / "body")).stdout.decode()
    is_whole = answer == f'{{"a":1,"z":"{content}"}}'
    assert is_whole


def http2_frame(kind, flags, stream, payload):
    return len(payload).to_bytes(3, "big") + bytes([kind, flags]) + stream.to_bytes(4, "big") + payload


def hpack_length(length):
    """HPACK's integer with a 7-bit prefix, for a string's length without Huffman coding."""
    if length < 127:
        return bytes([length])
    encoded, length = [127], length - 127
    while length >= 128:
        encoded.append(length % 128 + 128)
        length //= 128
    return bytes([*encoded, length])


def hpack_literal(name, value):
    """A header field of HPACK without indexing, its name and value as plain strings."""
    return bytes([0]) + hpack_length(len(name)) + name + hpack_length(len(value)) + value


def read_http2_frames(connection, seconds=3):
    """The frames that come until the connection ends or is quiet for `seconds`, as (kind, flags, stream, payload)."""
    connection.settimeout(seconds)
    received = b""
    with contextlib.suppress(OSError):
        while data := connection.recv(1 << 16):
            received += data
    frames = []
    while len(received) >= 9 and len(received) >= 9 + (length := int.from_bytes(received[:3], "big")):
        frames.append((received[3], received[4], int.from_bytes(received[5:9], "big"), received[9:9 + length]))
        received = received[9 + length:]
    return frames


def resident_megabytes(process):
    return int(Path(f"/proc/{process.pid}/status").read_text().split("VmRSS:")[1].split()[0]) / 1024


# The preface, empty settings, and one request whose body is "1", on stream 1.
HTTP2_REQUEST = HTTP2_PREFACE + http2_frame(4, 0, 0, b"") + http2_frame(
    1, 0x4, 1, b"".join(hpack_literal(name, value) for name, value in [
        (b":method", b"POST"), (b":scheme", b"https"), (b":authority", b"x"), (b":path", b"/execute-one-way-tls"),
        (b"content-type", b"application/json")])) + http2_frame(0, 0x1, 1, b"1")
def test_many_addresses_that_hold_a_connection_each_leave_the_services_and_newcomers_in(echo_library, certificates):
    # 1,100 addresses, more than there are places, each hold one idle connection and open it again when it is closed,
    # so that every newcomer shuts one; the handshakes and requests of the services and of clients get through.
    with HostedService(echo_library, certificates, variables={"BRAVINE_TIME_SCALE": "0.1"}) as host:
        ending = threading.Event()
        closed = []

        def hold(address):
            while not ending.is_set():
                with contextlib.suppress(OSError), socket.create_connection(
                        ("127.0.0.1", host.port), timeout=30, source_address=(address, 0)) as connection:
                    connection.recv(1)
                    closed.append(address)
                ending.wait(0.1)

        addresses = [f"127.0.{number // 200 + 4}.{number % 200 + 2}" for number in range(1100)]
        with ThreadPoolExecutor(len(addresses)) as pool:
            holders = [pool.submit(hold, address) for address in addresses]
            try:
                wait_until(lambda: len(closed) > 500, 60)
                before = len(closed)
                for attempt in range(20):
                    assert host.post(str(attempt)) == str(attempt)
                    client = host.connect(with_certificate=False)
                    client.request("POST", "/execute-one-way-tls", b"2", {"Content-Type": "application/json"})
                    assert client.getresponse().read() == b"2"
                    client.close()
                # The holders were shut and came back all the while.
                assert len(closed) > before + 100
            finally:
                ending.set()
            for holder in holders:
                holder.result()


HTTP1_REQUEST = (b"POST /execute-one-way-tls HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                 b"Content-Length: 1\r\n\r\n1")


@pytest.mark.parametrize("request_bytes", [HTTP1_REQUEST, HTTP2_REQUEST], ids=["HTTP/1.1", "HTTP/2"])
def test_connections_that_asked_once_and_then_wait_keep_nobody_else_out(host, request_bytes):
    # Each of five addresses holds 256 connections on which it has sent one request and been answered.
    context = host.certificates.client_context(with_certificate=False)
    context.set_alpn_protocols(["h2", "http/1.1"])

    def ask_once(address):
        with contextlib.suppress(OSError):
            plain = socket.create_connection(("127.0.0.1", host.port), timeout=30, source_address=(address, 0))
            connection = context.wrap_socket(plain, server_hostname="localhost")
            connection.sendall(request_bytes)
            answer = b""
            while not answer.endswith(b"1"):
                received = connection.recv(4096)
                if not received:
                    return None
                answer += received
            return connection

    with contextlib.ExitStack() as connections, ThreadPoolExecutor(32) as pool:
        for opened in pool.map(ask_once, [f"127.0.0.{address}" for address in range(3, 8) for _ in range(256)]):
            if opened:
                connections.enter_context(opened)
        for attempt in range(3):
            client = host.connect(with_certificate=False)
            client.request("POST", "/execute-one-way-tls", str(attempt).encode(), {"Content-Type": "application/json"})
            assert client.getresponse().read() == str(attempt).encode()
            client.close()


@pytest.mark.parametrize("client", [curl, nghttp], ids=["HTTP/1.1", "HTTP/2"])
def test_heads_of_requests_are_bounded(host, client):
    # HTTP/2 counts 32 bytes more for each field, and lets every stream of a connection hold a head, so its bound is
    # lower; a field beyond 64 KiB ends the connection, as its decoder of headers does.
    bounds = [(15_000, 200, 200), (17_000, 200, 431), (40_000, 200, 431), (70_000, 400, None)]
    for padding, status_over_1, status_over_2 in bounds:
        for identity in None, host.certificates:
            answer = client(f"https://{host.url}/execute-one-way-tls", "POST", [f"x-pad: {'a' * padding}"], b"1",
                             host.certificates.ca, identity)
            status = status_over_1 if client is curl else status_over_2
            assert (answer and answer.status) == status, (padding, identity)
            if status == 431:
                assert answer.body == b"The request's headers are larger than the 16384 bytes allowed here"


def test_http2_connections_without_the_certificate_hold_few_streams_and_little_memory(host):
    def settings_of(connection):
        frames = read_http2_frames(connection, 1)
        payload = next(payload for kind, flags, _, payload in frames if kind == 4 and not flags & 1)
        return {int.from_bytes(payload[n:n + 2], "big"): int.from_bytes(payload[n + 2:n + 6], "big")
                for n in range(0, len(payload), 6)}

    def open_http2(address="127.0.0.1", with_certificate=False):
        context = host.certificates.client_context(with_certificate=with_certificate)
        plain = socket.create_connection(("127.0.0.1", host.port), 30, source_address=(address, 0))
        connection = context.wrap_socket(plain, server_hostname="localhost")
        connection.sendall(HTTP2_PREFACE + http2_frame(4, 0, 0, b""))
        return connection

    # The concurrent streams and the size of a head's fields.
    for with_certificate, streams in (False, 4), (True, 256):
        with open_http2(with_certificate=with_certificate) as connection:
            assert settings_of(connection) == {3: streams, 4: 16 * 1024 * 1024, 6: 16 * 1024}

    # The attack as it was sent: 100 connections from addresses of their own, each opening 255 streams whose heads
    # carry 32 KB of fields, and whose bodies never come. Before, each connection held 8 MB.
    head = b"".join(hpack_literal(name, value) for name, value in [
        (b":method", b"POST"), (b":scheme", b"https"), (b":authority", b"x"), (b":path", b"/execute-one-way-tls"),
        (b"content-length", b"10")])
    padding = [hpack_literal(b"x-pad%d" % number, b"a" * 16_000) for number in range(2)]
    before = resident_megabytes(host.process)
    with contextlib.ExitStack() as connections:
        for number in range(100):
            connection = connections.enter_context(open_http2(f"127.0.8.{number + 1}"))
            for stream in range(1, 511, 2):
                connection.sendall(http2_frame(1, 0, stream, head) + http2_frame(9, 0, stream, padding[0]) +
                                   http2_frame(9, 0x4, stream, padding[1]))
        time.sleep(1)
        grown = resident_megabytes(host.process) - before
        # Each stream is answered 431 and reset, or refused as one too many.
        frames = read_http2_frames(connection)
        answered = {stream for kind, _, stream, payload in frames if kind == 0 and b"headers are larger" in payload}
        resets = {stream: int.from_bytes(payload, "big") for kind, _, stream, payload in frames if kind == 3}
        assert all(resets[stream] == (0 if stream in answered else 7) for stream in range(1, 511, 2)), resets
        assert host.post("1") == "1"
    print(f"100 such connections took {grown:.0f} MB")
    assert grown < 100


def test_http2_bodies_that_come_at_once_share_the_limit_of_one(host):
    # Two bodies of 600 KB, each below the 1 MiB of its route, come interleaved on one connection without the
    # certificate: the first is served, the second refused, since together they would hold more than one may.
    head = b"".join(hpack_literal(name, value) for name, value in [
        (b":method", b"POST"), (b":scheme", b"https"), (b":authority", b"x"), (b":path", b"/execute-one-way-tls"),
        (b"content-type", b"application/json")])
    body = b'"' + b"a" * 599_998 + b'"'
    chunks = [body[start:start + 16_000] for start in range(0, len(body), 16_000)]
    context = host.certificates.client_context(with_certificate=False)
    with context.wrap_socket(socket.create_connection(("127.0.0.1", host.port), 30),
                             server_hostname="localhost") as connection:
        # Windows that take the whole answer.
        window = (1 << 30).to_bytes(4, "big")
        connection.sendall(HTTP2_PREFACE + http2_frame(4, 0, 0, (4).to_bytes(2, "big") + window) +
                           http2_frame(8, 0, 0, window) + http2_frame(1, 0x4, 1, head) + http2_frame(1, 0x4, 3, head))
        for number, chunk in enumerate(chunks):
            is_last = 0x1 if number == len(chunks) - 1 else 0
            connection.sendall(http2_frame(0, is_last, 1, chunk) + http2_frame(0, is_last, 3, chunk))
        frames = read_http2_frames(connection)
    bodies = {stream: b"".join(payload for kind, _, number, payload in frames if kind == 0 and number == stream)
              for stream in (1, 3)}
    assert bodies == {1: body, 3: b"The requests that this connection sends at once have bodies larger than the "
                                  b"1048576 bytes allowed here together"}
