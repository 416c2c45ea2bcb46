"""The service host against nginx, which has the same TLS settings and gives the same reply without reading any JSON.

The goals: a round trip at most 2 times nginx's, at most 2 times a large body's size in the host's memory, and a body
whose objects nest 500 deep, each with its members out of order, sorted in at most 2 times the time of a flat one.
"""

import contextlib
import json
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from bravine_testing.certificates import Certificates
from bravine_testing.host import HostedService, wait_until
from bravine_testing.sandbox import BUILD_FOLDER, TESTS_FOLDER, reserve_port

BODY_BYTES = 100_000_000

NGINX_SETTINGS = """
daemon off; master_process off; pid nginx.pid;
events {{}}
http {{
    access_log off; keepalive_requests 1000000;
    client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .; scgi_temp_path .;
    server {{
        listen {url} ssl;
        ssl_protocols TLSv1.2 TLSv1.3; ssl_ciphers ECDHE+AESGCM:ECDHE+CHACHA20; ssl_session_tickets off;
        ssl_certificate {files.certificate}; ssl_certificate_key {files.key};
        ssl_client_certificate {files.ca}; ssl_verify_client optional;
        location /execute {{ return 200 '{{"action":"Ping"}}'; }}
    }}
}}
"""


def find_nginx():
    """Debian's nginx, which keeps to the folder and port that it is given here."""
    program = shutil.which("nginx", path=f"{os.environ.get('PATH', '')}:/usr/sbin")
    if not program:
        raise RuntimeError("nginx is missing: scripts/setup.sh installs it")
    return program


@contextlib.contextmanager
def nginx(folder, certificates):
    url = f"127.0.0.1:{reserve_port()}"
    (folder / "nginx.conf").write_text(NGINX_SETTINGS.format(url=url, files=certificates))
    with subprocess.Popen([find_nginx(), "-p", folder, "-c", "nginx.conf", "-e", "stderr"]) as process:
        try:
            wait_until((folder / "nginx.pid").exists)
            yield url
        finally:
            process.terminate()


def measure_memory(certificates, name, content):
    """The members are out of order and the service echoes them, so the body is both sorted and sent back."""
    with HostedService(TESTS_FOLDER / "EchoService.so", certificates) as host:
        host.post('{"b":0,"a":1}')
        before = host.peak_memory
        body = f'{{"z":{content},"a":1}}'
        if host.post(body) != f'{{"a":1,"z":{content}}}':
            raise RuntimeError("The body came back changed")
        print(f"peak memory for {len(body) / 1e6:.0f} MB of {name}: {host.peak_memory / len(body):.2f} times its size, "
              f"{(host.peak_memory - before) / len(body):.2f} times beyond the {before / 1e6:.1f} MB after a small one")


def measure_nesting(certificates):
    """The same bulk, once in one object and once inside 500, each of whose members must change places."""
    bulk = json.dumps("x" * (BODY_BYTES // 2))
    nested = bulk
    for level in range(500):
        nested = f'{{"z":{nested},"a":{level}}}'
    times = {}
    with HostedService(TESTS_FOLDER / "EchoService.so", certificates) as host:
        for name, body in (("flat", f'{{"z":{bulk},"a":0}}'), ("nested", nested)):
            start = time.monotonic()
            host.post(body)
            times[name] = time.monotonic() - start
            print(f"sorting {len(body) / 1e6:.0f} MB, {name}: {times[name]:.2f} s")
    print(f"nested against flat: {times['nested'] / times['flat']:.2f}")


def measure_round_trips(folder, certificates):
    with HostedService(TESTS_FOLDER / "EchoService.so", certificates) as host, nginx(folder, certificates) as peer:
        medians = subprocess.check_output([BUILD_FOLDER / "benchmarks" / "messaging", host.url, peer],
                                          env={**os.environ, **certificates.variables})
    ours, theirs = map(float, medians.split())
    print(f"round trip to the host: {ours:.1f} µs\nround trip to nginx: {theirs:.1f} µs\nratio: {ours / theirs:.2f}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        certificates = Certificates(folder)
        measure_memory(certificates, "text", f'"{"x" * BODY_BYTES}"')
        measure_memory(certificates, "numbers", f'[{"1.5," * (BODY_BYTES // 4)}0]')
        measure_nesting(certificates)
        measure_round_trips(Path(folder), certificates)


if __name__ == "__main__":
    main()
