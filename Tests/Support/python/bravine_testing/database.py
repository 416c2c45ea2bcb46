"""A private document server for a test. Importing `database_server` into a test file makes it a fixture there."""

import os
import subprocess
import threading
from pathlib import Path

import pymongo
import pytest

from .certificates import Certificates
from .sandbox import BIN_FOLDER, reserve_port

PROGRAM = BIN_FOLDER / "DocumentServer"
ADMIN_USER = "admin"
ADMIN_PASSWORD = "test-administrator"


class DatabaseServer:
    """A server on a free port, with TLS and access control. As a context, it runs and has its administrator."""

    def __init__(self, folder, certificates=None, environment=None):
        self.folder = Path(folder)
        self.environment = environment or {}
        self.folder.mkdir(parents=True, exist_ok=True)
        self.certificates = certificates or Certificates(self.folder / "certificates")
        self.port = reserve_port()
        self.address = f"127.0.0.1:{self.port}"
        self.process = None
        self._clients = []
        self.configuration = self.folder / "server.cfg"
        self.configuration.write_text(
            f"storage:\n  dbPath: {self.folder / 'data'}\n"
            "security:\n  authorization: enabled\n"
            f"net:\n  port: {self.port}\n  tls:\n    mode: requireTLS\n    CAFile: {self.certificates.ca}\n"
            f"    certificateKeyFile: {self.certificates.certificate_and_key}\n"
        )

    def __enter__(self):
        self.start()
        with self.connect(None) as client:
            client.admin.command("createUser", ADMIN_USER, pwd=ADMIN_PASSWORD, roles=["root"])
        return self

    def __exit__(self, *_):
        for client in self._clients:
            client.close()
        self.kill()

    @property
    def variables(self):
        """The environment variables through which Bravine's programs reach this server."""
        return {**self.certificates.variables, "BRAVINE_MONGODB_ADDRESS": self.address}

    def start(self):
        """Returns when the server listens. The system ends it with the calling thread at the latest."""
        command = ["setpriv", "--pdeathsig", "KILL", PROGRAM, "--config", self.configuration]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        env={**os.environ, **self.environment})
        output = b""
        for line in self.process.stdout:
            output += line
            if b"Waiting for connections" in line:
                threading.Thread(target=self.process.stdout.read, daemon=True).start()
                return
        raise RuntimeError(f"The document server did not start:\n{output.decode()}")

    def kill(self):
        """Ends the server at once, as a crash would."""
        self.process.kill()
        self.process.wait()

    def connect(self, user=ADMIN_USER, password=ADMIN_PASSWORD, **options):
        """A pymongo client; for the user None, one that does not log in."""
        login = {"username": user, "password": password} if user else {}
        tls = {
            "tls": True,
            "tlsCAFile": str(self.certificates.ca),
            "tlsCertificateKeyFile": str(self.certificates.certificate_and_key),
        }
        self._clients.append(pymongo.MongoClient(self.address, **{**login, **tls, **options}))
        return self._clients[-1]


@pytest.fixture(scope="module")
def database_server(tmp_path_factory):
    """One running server for all tests of a file."""
    with DatabaseServer(tmp_path_factory.mktemp("database")) as server:
        yield server
