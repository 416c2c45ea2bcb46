"""curl and nghttp as witnesses. Each call gives an Answer, or None where the request got none."""

import asyncio
import contextlib
import json
import os
import re
import socket
import ssl
import subprocess
import tempfile
import threading
from collections import namedtuple
from urllib.parse import urlsplit

Answer = namedtuple("Answer", "status headers body")


def run(command, body=None):
    return subprocess.run(command, input=body, capture_output=True, timeout=120)


def curl(url, method="GET", headers=(), body=None, ca=None, identity=None):
    command = ["curl", "--silent", "--include", "--noproxy", "*", "--request", method, url]
    command += ["--cacert", ca] if ca else []
    command += ["--cert", identity.certificate, "--key", identity.key] if identity else []
    command += ["--data-binary", "@-", "--header", "Content-Type:"] if body is not None else []
    for header in headers:
        command += ["--header", header]
    result = run(command, body)
    if result.returncode != 0:
        return None
    head, _, content = result.stdout.partition(b"\r\n\r\n")
    while head.startswith(b"HTTP/1.1 100 "):  # curl asks before it sends a large body
        head, _, content = content.partition(b"\r\n\r\n")
    status, *lines = head.decode().split("\r\n")
    return Answer(int(status.split()[1]), dict(line.split(": ", 1) for line in lines), content)


async def _pump(reader, writer):
    with contextlib.suppress(OSError):
        while data := await reader.read(1 << 16):
            writer.write(data)
            await writer.drain()
    writer.close()


async def _bridge(listener, address, context):
    with listener:
        client = await asyncio.open_connection(sock=listener.accept()[0])
    try:
        server = await asyncio.open_connection(address.hostname, address.port, ssl=context)
        await asyncio.gather(_pump(client[0], server[1]), _pump(server[0], client[1]))
    finally:
        client[1].close()


def bridged(url, ca, identity):
    """An http URL for one connection, which is carried to the https URL over TLS.

    The host speaks HTTP/2 by prior knowledge only, and nghttp does that only without TLS.
    """
    context = ssl.create_default_context(cafile=ca)
    if identity:
        context.load_cert_chain(identity.certificate, identity.key)
    address, listener = urlsplit(url), socket.create_server(("127.0.0.1", 0))
    plain_url = address._replace(scheme="http", netloc=f"127.0.0.1:{listener.getsockname()[1]}").geturl()
    threading.Thread(target=asyncio.run, args=(_bridge(listener, address, context),), daemon=True).start()
    return plain_url


def nghttp(url, method="GET", headers=(), body=None, ca=None, identity=None):
    # The status and headers come from nghttp's transaction record, and the body alone is on its output: its trace
    # of the frames would interleave with the body.
    with tempfile.TemporaryDirectory() as folder:
        record = os.path.join(folder, "answer.har")
        command = ["nghttp", "--no-dep", f"--har={record}", f"--header=:method: {method}", bridged(url, ca, identity)]
        command += ["--data=-"] if body is not None else []
        command += [f"--header={header}" for header in headers]
        content = run(command, body).stdout
        try:
            with open(record, encoding="utf-8") as file:
                entries = json.load(file)["log"]["entries"]
        except (OSError, ValueError, KeyError):
            return None
    if not entries or not entries[0]["response"].get("status"):
        return None
    response = entries[0]["response"]
    fields = {field["name"]: field["value"] for field in response["headers"] if not field["name"].startswith(":")}
    return Answer(int(response["status"]), fields, content)
