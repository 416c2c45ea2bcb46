"""Connections to a document server from many loopback addresses, one from each, that never log in: TLS with a
certificate that the server accepts, then a command every so often, opened again whenever the server closes it. They are
held by a process of their own, so that the drivers of the test that uses them are not slowed down."""

import itertools
import signal
import socket
import ssl
import struct
import subprocess
import sys
import threading

import bson


class UnprovenConnections:
    """Inside the context, holds one connection from each of `count` addresses, beginning at the `first`; afterwards
    `opened` and `closed` tell how many were opened and how many of them the server closed."""

    def __init__(self, port, authority, key_file, command, period, first, count):
        self._arguments = [str(each) for each in (port, authority, key_file, command, period, first, count)]
        self.opened = self.closed = None

    def __enter__(self):
        self._holder = subprocess.Popen([sys.executable, __file__, *self._arguments], stdout=subprocess.PIPE, text=True)
        assert self._holder.stdout.readline() == "started\n"
        return self

    def __exit__(self, *_):
        self._holder.send_signal(signal.SIGTERM)
        self.opened, self.closed = map(int, self._holder.communicate(timeout=120)[0].split())


def address(number):
    return f"127.{10 + number // 40000}.{number // 200 % 200 + 1}.{number % 200 + 2}"


def hold(port, authority, key_file, command, period, first, count):
    context = ssl.create_default_context(cafile=authority)
    context.load_cert_chain(key_file)
    ending = threading.Event()
    lock = threading.Lock()
    counts = {"opened": 0, "closed": 0}

    def add(name):
        with lock:
            counts[name] += 1

    def message(request_id):
        payload = struct.pack("<IB", 0, 0) + bson.encode({command: 1, "$db": "admin"})
        return struct.pack("<iiii", 16 + len(payload), request_id, 0, 2013) + payload

    def answered(connection):
        head = connection.recv(16)
        left = struct.unpack("<i", head[:4])[0] - len(head) if len(head) == 16 else -1
        while left > 0:
            received = connection.recv(left)
            left = left - len(received) if received else -1
        return left == 0

    def converse(connection):
        """True when the server has closed the connection, False when the holder ends."""
        for request_id in itertools.count(1):
            connection.sendall(message(request_id))
            if not answered(connection):
                return True
            if ending.wait(period):
                return False

    def keep(source):
        while not ending.is_set():
            try:
                plain = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(source, 0))
                with context.wrap_socket(plain, server_hostname="127.0.0.1") as connection:
                    add("opened")
                    if not converse(connection):
                        return
            except OSError:
                pass
            add("closed")
            ending.wait(0.2)

    signal.signal(signal.SIGTERM, lambda *_: ending.set())
    threads = [threading.Thread(target=keep, args=(address(number),)) for number in range(first, first + count)]
    for thread in threads:
        thread.start()
    print("started", flush=True)
    while not ending.wait(0.5):
        pass
    for thread in threads:
        thread.join()
    print(counts["opened"], counts["closed"], flush=True)


if __name__ == "__main__":
    hold(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5]), int(sys.argv[6]),
         int(sys.argv[7]))
