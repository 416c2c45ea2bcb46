"""Both set-up tools on the shipped template, read back by PyYAML and by a server that starts from each file."""

import os
import socket
import subprocess
import time
from pathlib import Path

import pymongo
import pytest
import yaml
from bravine_testing.certificates import Certificates
from bravine_testing.sandbox import BIN_FOLDER, SOURCE_FOLDER, reserve_port
from pymongo.errors import OperationFailure, ServerSelectionTimeoutError

DATA = SOURCE_FOLDER / "Tools" / "DbSetupPlain" / "data"
PASSWORD = 'a "quoted" \\ pass\u00e9word'


class UniqueKeyLoader(yaml.SafeLoader):
    def construct_mapping(self, node, deep=False):
        keys = [self.construct_object(key, deep=deep) for key, _ in node.value]
        assert len(keys) == len(set(keys)), f"duplicate keys in {keys}"
        return super().construct_mapping(node, deep)


class Installation:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.configuration = self.folder / "mongod.cfg"
        self.configuration.write_bytes((DATA / "mongod.cfg").read_bytes())
        self.script = self.folder / "createAdministrator.js"
        self.script.write_bytes((DATA / "createAdministrator.js").read_bytes())
        self.data, self.logs = self.folder / "my data", self.folder / "logs"
        self.port = reserve_port()
        self.secrets = self.folder / "etc" / "secrets"
        self.environment = {**os.environ, "BRAVINE_MACHINE_SECRETS": str(self.secrets),
                            "BRAVINE_MACHINE_ENVIRONMENT": str(self.folder / "etc" / "environment"),
                            "PATH": f"{self.folder}:{os.environ['PATH']}"}
        # No service manager on this machine.
        (self.folder / "systemctl").write_text("#!/bin/sh\nexit 1\n")
        (self.folder / "systemctl").chmod(0o700)

    def plain(self, *arguments, password=PASSWORD.encode(), stdin=None):
        arguments = arguments or (self.configuration, self.data, self.logs, "127.0.0.1", str(self.port), password,
                                  self.script)
        return subprocess.run([BIN_FOLDER / "DbSetupPlain", *arguments], env=self.environment, input=stdin,
                              capture_output=True)

    def secured(self, *arguments):
        return subprocess.run([BIN_FOLDER / "DbSetupSecured", *arguments], capture_output=True)

    def settings(self):
        return yaml.load(self.configuration.read_text(), Loader=UniqueKeyLoader)

    def start(self, certificates=None):
        variables = {"SSL_CERT_FILE": str(certificates.ca)} if certificates else {}
        server = subprocess.Popen([BIN_FOLDER / "DocumentServer", "--config", self.configuration],
                                  env={**os.environ, **variables})
        while server.poll() is None:
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", self.port)) == 0:
                    return server
            time.sleep(0.05)
        raise RuntimeError(f"The server did not start: {(self.logs / 'mongodb.log').read_text()}")


@pytest.fixture
def installation(tmp_path):
    return Installation(tmp_path)


def stop(server):
    server.terminate()
    assert server.wait(30) == 0


def test_the_server_starts_open_then_secured_and_refuses_clients_without_tls_or_password(installation, tmp_path):
    assert installation.plain().returncode == 0
    settings = installation.settings()
    assert settings["storage"]["dbPath"] == str(installation.data)
    assert settings["systemLog"]["path"] == str(installation.logs / "mongodb.log")
    assert settings["net"] == {"port": installation.port, "bindIp": "127.0.0.1"}
    assert settings["security"] == {"authorization": "disabled"}
    assert settings["setParameter"] == {"tlsUseSystemCA": True}
    assert installation.data.is_dir() and installation.logs.is_dir()

    server = installation.start()
    copy = Path(f"{installation.script}_tmp")
    assert copy.stat().st_mode & 0o777 == 0o600
    subprocess.run([DATA / "run-setup-script.py", copy, f"127.0.0.1:{installation.port}"], check=True,
                   capture_output=True)
    assert not copy.exists()
    stop(server)

    certificates = Certificates(tmp_path / "certificates")
    assert installation.secured(installation.configuration, certificates.certificate_and_key).returncode == 0
    settings = installation.settings()
    assert settings["security"] == {"authorization": "enabled"}
    assert settings["net"]["tls"] == {"mode": "requireTLS", "certificateKeyFile": str(certificates.certificate_and_key)}

    server = installation.start(certificates)
    try:
        tls = {"tls": True, "tlsCAFile": str(certificates.ca),
               "tlsCertificateKeyFile": str(certificates.certificate_and_key)}
        quick = {"serverSelectionTimeoutMS": 2000}
        with pymongo.MongoClient("127.0.0.1", installation.port, username="admin", password=PASSWORD,
                                 **quick) as without_tls, pytest.raises(ServerSelectionTimeoutError):
            without_tls.admin.command("ping")
        with pymongo.MongoClient("127.0.0.1", installation.port, **tls, **quick) as anonymous, \
                pytest.raises(OperationFailure):
            anonymous.Projects.list_collection_names()
        with pymongo.MongoClient("127.0.0.1", installation.port, username="admin", password=PASSWORD, **tls,
                                 **quick) as admin:
            assert admin.admin.command("ping")["ok"] == 1
    finally:
        stop(server)


def test_running_each_tool_twice_leaves_the_file_as_after_the_first_run(installation, tmp_path):
    assert installation.plain().returncode == 0
    first = installation.configuration.read_text()
    assert installation.plain().returncode == 0
    assert installation.configuration.read_text() == first
    assert installation.secured(installation.configuration, "/etc/ssl/key.pem").returncode == 0
    secured = installation.configuration.read_text()
    assert installation.secured(installation.configuration, "/etc/ssl/key.pem").returncode == 0
    assert installation.configuration.read_text() == secured
    # An uncommented security section keeps its place; the plain tool sets it back to disabled.
    assert installation.plain().returncode == 0
    assert installation.settings()["security"] == {"authorization": "disabled"}
    assert installation.settings()["net"]["tls"]["mode"] == "requireTLS"


def test_a_template_without_the_expected_lines_gets_the_settings_added(installation):
    installation.configuration.write_text("storage:\n    journal:\n        commitIntervalMs: 100\n")
    assert installation.plain().returncode == 0
    assert installation.secured(installation.configuration, "/k.pem").returncode == 0
    settings = installation.settings()
    assert settings["storage"] == {"journal": {"commitIntervalMs": 100}, "dbPath": str(installation.data)}
    assert settings["security"] == {"authorization": "enabled"}
    assert settings["net"] == {"bindIp": "127.0.0.1", "port": installation.port,
                               "tls": {"mode": "requireTLS", "certificateKeyFile": "/k.pem"}}


def test_each_key_is_set_in_its_own_section(installation):
    # Another section's "path:" is not the log's, and the file's own setParameter section takes the new key.
    installation.configuration.write_text(
        "auditLog:\n    destination: file\n    path: /var/log/audit.json\nsystemLog:\n    path: /old.log\n"
        "setParameter:\n    enableLocalhostAuthBypass: false\n#security:\n")
    assert installation.plain().returncode == 0
    settings = installation.settings()
    assert settings["auditLog"] == {"destination": "file", "path": "/var/log/audit.json"}
    assert settings["systemLog"] == {"path": str(installation.logs / "mongodb.log"), "destination": "file"}
    assert settings["setParameter"] == {"enableLocalhostAuthBypass": False, "tlsUseSystemCA": True}
    assert settings["security"] == {"authorization": "disabled"}


def test_the_password_reads_back_exactly_from_the_script_copy(installation):
    # The password arrives in ISO 8859-1 and is kept as UTF-8; from the standard input it stays out of the process list.
    assert installation.plain(password=PASSWORD.encode("latin-1")).returncode == 0
    line = Path(f"{installation.script}_tmp").read_text(encoding="utf-8").splitlines()[5]
    assert line == '    pwd: "a \\"quoted\\" \\\\ pass\u00e9word",'
    stdin = installation.plain(password="-", stdin=PASSWORD.encode() + b"\n")
    assert stdin.returncode == 0
    assert Path(f"{installation.script}_tmp").read_text(encoding="utf-8").splitlines()[5] == line
    assert installation.secrets.stat().st_mode & 0o777 == 0o600
    assert PASSWORD.encode() not in installation.secrets.read_bytes()


@pytest.mark.parametrize("change, message", [
    (lambda i: {"configuration": i.folder / "missing.cfg"}, b"Cannot read "),
    (lambda i: {"port": "27017\nsecurity:"}, b"The port must not hold a line break"),
    (lambda i: {"port": "70000"}, b"The port must be a number from 1 to 65535"),
    (lambda i: {"bind": "127.0.0.1\n  port: 1"}, b"The bind address must not hold a line break"),
    (lambda i: {"password": b"one\ntwo"}, b"The password must not hold a line break"),
    (lambda i: {"script": i.folder / "missing.js"}, b"Cannot read "),
])
def test_a_refused_run_reports_and_leaves_the_configuration_whole(installation, change, message):
    values = {"configuration": installation.configuration, "data": installation.data, "logs": installation.logs,
              "bind": "127.0.0.1", "port": str(installation.port), "password": PASSWORD.encode(),
              "script": installation.script, **change(installation)}
    before = installation.configuration.read_bytes()
    result = installation.plain(*values.values())
    assert result.returncode == 1
    assert message in result.stdout
    assert installation.configuration.read_bytes() == before


def test_files_that_cannot_be_written_give_an_exit_code(installation):
    installation.environment["BRAVINE_MACHINE_SECRETS"] = "/proc/bravine/secrets"
    result = installation.plain()
    assert result.returncode == 1 and b"Cannot store the password" in result.stdout
    result = installation.plain(installation.configuration, "/proc/bravine/data", installation.logs, "127.0.0.1",
                                "27017", "x", installation.script)
    assert result.returncode == 1 and b"ERROR: Directory could not be created: /proc/bravine/data" in result.stdout
    assert (installation.secured(installation.folder / "missing.cfg", "/k.pem").returncode,
            installation.secured().stdout) == (1, b"Usage: DbSetupSecured <config file path> <tls key path>\n")
