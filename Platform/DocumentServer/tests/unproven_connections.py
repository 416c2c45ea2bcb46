"""Holds one connection from each of many loopback addresses that never logs in: TLS with a certificate that the server
accepts, then a command every so often, opened again when the server closes it. Runs until it is ended, and then prints
how many connections it opened and how many of them the server closed.

    unproven_connections.py PORT CA KEY_FILE COMMAND PERIOD FIRST_ADDRESS COUNT
"""

import itertools
import signal
import socket
import ssl
import struct
import sys
import threading
import time

import bson

port, authority, key_file, command = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
period, first, count = float(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
context = ssl.create_default_context(cafile=authority)
context.load_cert_chain(key_file)
ending = threading.Event()
lock = threading.Lock()
opened = closed = 0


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
    """True when the server has closed the connection, False when this program ends."""
    for request_id in itertools.count(1):
        connection.sendall(message(request_id))
        if not answered(connection):
            return True
        if ending.wait(period):
            return False


def hold(address):
    global opened, closed
    while not ending.is_set():
        try:
            plain = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(address, 0))
            with context.wrap_socket(plain, server_hostname="127.0.0.1") as connection:
                with lock:
                    opened += 1
                if not converse(connection):
                    return
        except OSError:
            pass
        with lock:
            closed += 1
        ending.wait(0.2)


signal.signal(signal.SIGTERM, lambda *_: ending.set())
threads = [threading.Thread(target=hold, args=(f"127.{10 + number // 40000}.{number // 200 % 200 + 1}.{number % 200 + 2}",))
           for number in range(first, first + count)]
for thread in threads:
    thread.start()
print("started", flush=True)
while not ending.wait(0.5):
    pass
for thread in threads:
    thread.join()
print(opened, closed, flush=True)
