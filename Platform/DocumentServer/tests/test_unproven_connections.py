"""Connections that never log in: drivers' monitors, the services' connections, and many addresses that hold places."""

import os
import socket
import ssl
import struct
import time
from concurrent.futures import ThreadPoolExecutor

import bson
import pytest
from bravine_testing.database import DatabaseServer
from bravine_testing.unproven_connections import UnprovenConnections
from pymongo import MongoClient, monitoring

@pytest.fixture
def server(tmp_path, database_server, monkeypatch):
    # A connection's deadline to log in becomes 1 s.
    monkeypatch.setenv("BRAVINE_TIME_SCALE", "0.1")
    with DatabaseServer(tmp_path, database_server.certificates) as server:
        server.connect().admin.command("createUser", "ada", pwd="ada's secret", roles=[{"role": "readWrite", "db": "test"}])
        yield server


def tls_context(server, key_file):
    context = ssl.create_default_context(cafile=server.certificates.ca)
    context.load_cert_chain(key_file)
    return context


def message(command, request_id):
    payload = struct.pack("<IB", 0, 0) + bson.encode({command: 1, "$db": "admin"})
    return struct.pack("<iiii", 16 + len(payload), request_id, 0, 2013) + payload


def seconds_open(server, context, commands, gap, limit, source):
    """Sends the commands in turn, one every gap seconds, until the server closes the connection or the limit passes."""
    plain = socket.create_connection(("127.0.0.1", server.port), timeout=10, source_address=(source, 0))
    with context.wrap_socket(plain, server_hostname="127.0.0.1") as connection:
        started = time.monotonic()
        for number in range(int(limit / gap)):
            try:
                connection.sendall(message(commands[min(number, len(commands) - 1)], number + 1))
                if not connection.recv(1 << 16):
                    break
            except OSError:
                break
            time.sleep(gap)
        return time.monotonic() - started


def test_a_connection_that_does_not_log_in_is_closed_at_its_deadline_whatever_it_sends(server, client_key):
    client = tls_context(server, client_key)
    services = tls_context(server, server.certificates.certificate_and_key)
    cases = [
        # (what, context, commands in turn, gap in seconds, when it is closed: None for never)
        ("pings", client, ["ping"], 0.1, 1),
        ("hello faster than a monitor", client, ["hello"], 0.05, 1),
        ("a monitor that then asks something else", client, ["hello"] * 6 + ["ping"], 0.4, 2.4),
        ("the legacy hello of a monitor", client, ["isMaster"], 0.5, None),
        ("a monitor", client, ["hello"], 1, None),
        ("the services' certificate", services, ["ping"], 0.1, None),
    ]
    limit = 6
    with ThreadPoolExecutor(len(cases)) as pool:
        held = list(pool.map(lambda case, number: seconds_open(server, case[1], case[2], case[3], limit,
                                                               f"127.0.3.{number + 2}"), cases, range(len(cases))))
    for (what, *_, closed), seconds in zip(cases, held):
        if closed is None:
            assert seconds >= limit - 1, what
        else:
            assert closed - 0.2 <= seconds < closed + 1.5, (what, seconds)


class HeartbeatFailures(monitoring.ServerHeartbeatListener):
    def __init__(self):
        self.failures = []

    def started(self, event):
        pass

    def succeeded(self, event):
        pass

    def failed(self, event):
        self.failures.append(repr(event.reply))


def test_many_addresses_that_hold_unproven_connections_keep_neither_users_drivers_nor_services_out(server, client_key):
    """One connection from each of many addresses, talking as a monitor does or pinging until its deadline, more than
    there are places for; meanwhile users log in, and monitors and the services' connections stay."""
    options = {"tls": True, "tlsCAFile": str(server.certificates.ca), "serverSelectionTimeoutMS": 5_000,
               "socketTimeoutMS": 5_000, "connectTimeoutMS": 5_000}
    user = {**options, "tlsCertificateKeyFile": str(client_key), "username": "ada", "password": "ada's secret"}
    heartbeats = {"user": HeartbeatFailures(), "services": HeartbeatFailures()}
    # A user's driver with its monitor, and a service's that has not logged in, both checking twice a second.
    driver = MongoClient(server.address, heartbeatFrequencyMS=500, event_listeners=[heartbeats["user"]], **user)
    service = MongoClient(server.address, heartbeatFrequencyMS=500, event_listeners=[heartbeats["services"]],
                          tlsCertificateKeyFile=str(server.certificates.certificate_and_key), **options)
    driver.admin.command("ping")
    service.admin.command("hello")
    threads = lambda: len(os.listdir(f"/proc/{server.process.pid}/task"))  # noqa: E731
    idle = threads()

    monitors = UnprovenConnections(server.port, server.certificates.ca, client_key, "hello", 1, 0, 700)
    pingers = UnprovenConnections(server.port, server.certificates.ca, client_key, "ping", 0.2, 700, 400)
    with monitors, pingers:
        ends = time.monotonic() + 12
        while time.monotonic() < ends:
            assert driver.test.c.insert_one({"at": time.time()}).acknowledged
            assert service.admin.command("ping")["ok"] == 1
            # A user who logs in anew, from the services' address.
            with MongoClient(server.address, **user) as newcomer:
                assert newcomer.admin.command("ping")["ok"] == 1
            assert threads() <= idle + 256 + 512 + 64
            time.sleep(0.2)
    assert {name: listener.failures for name, listener in heartbeats.items()} == {"user": [], "services": []}
    # The holders reached the server throughout: the monitors, more than their places, were closed again and again, and
    # each pinger was closed at its deadline, about once a second.
    assert monitors.opened >= 700 and monitors.closed >= 100, (monitors.opened, monitors.closed)
    assert pingers.closed >= 400 * 3, pingers.closed
