"""A machine with a database service, imitations of the server releases and a service manager of our own.

Nothing of the real machine is touched: the service manager is a "systemctl" on PATH that keeps its state in a file,
the machine environment lies in the test's folder, and each release is a script that checks the data's feature
compatibility version as that release would and then runs the document server in its place.
"""

import json
import os
import shutil
import socket
import stat
import subprocess
import textwrap
import time
from pathlib import Path

import pymongo
import pymongo.errors
import pytest
from bravine_testing.certificates import Certificates
from bravine_testing.sandbox import BIN_FOLDER, reserve_port

RELEASES = {"4.4.29": ["4.2", "4.4"], "5.0.28": ["4.4", "5.0"], "6.0.16": ["5.0", "6.0"], "7.0.14": ["6.0", "7.0"]}
INSTALLED = "4.2.25"
PASSWORD = "s3cr@t:/%wörd"

SYSTEMCTL = """#!/usr/bin/python3
import json, sys
STATE = {state!r}
arguments = sys.argv[1:]
with open(STATE) as file:
    state = json.load(file)
units = state["units"]
state.setdefault("calls", []).append(arguments)
if arguments[0] == "show":
    names = arguments[1].split("=", 1)[1].split(",")
    unit = units.get(arguments[-1])
    for name in names:
        if unit is None:
            print(f"{{name}}=" + ("not-found" if name == "LoadState" else ""))
        elif name == "ExecStart":
            command = " ".join(unit["argv"])
            print(f"ExecStart={{{{ path={{unit['argv'][0]}} ; argv[]={{command}} ; ignore_errors=no }}}}")
        else:
            print(f"{{name}}=" + {{"LoadState": "loaded", "UnitFileState": "enabled"}}.get(name, unit.get(name, "")))
elif arguments[0] == "stop":
    if state.get("denied"):
        print("Failed to stop " + arguments[-1] + ": Access denied", file=sys.stderr)
        sys.exit(4)
    units[arguments[-1]]["ActiveState"] = "inactive"
with open(STATE, "w") as file:
    json.dump(state, file)
"""

RELEASE = """#!/usr/bin/python3
import os, sys, yaml
RELEASE, SUPPORTED, SERVER, RECORD, FAILS = {release!r}, {supported!r}, {server!r}, {record!r}, {fails!r}
if sys.argv[1:] == ["--version"]:
    print("db version v" + RELEASE)
    sys.exit(0)
with open(RECORD, "a") as record:
    record.write(RELEASE + "\\n")
if FAILS:
    sys.exit(14)
with open(sys.argv[2]) as file:
    folder = yaml.safe_load(file)["storage"]["dbPath"]
path = os.path.join(folder, "featureCompatibilityVersion")
version = open(path).read().strip() if os.path.exists(path) else "7.0"
if version not in SUPPORTED:
    print("UPGRADE PROBLEM: the data's featureCompatibilityVersion " + version + " is not supported", file=sys.stderr)
    sys.exit(62)
os.execv(SERVER, [SERVER, "--config", sys.argv[2]])
"""


def executable(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return path


class Machine:
    """The installation: Tools/DbUpgrader beside MongoDB_Server/<release>/mongod, and the service "MongoDB"."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.certificates = Certificates(self.folder / "certificates")
        self.port = reserve_port()
        self.data = self.folder / "data"
        self.data.mkdir()
        self.record = self.folder / "starts.txt"
        self.state = self.folder / "systemctl.json"
        self.environment_file = self.folder / "etc" / "environment"
        self.server_root = self.folder / "MongoDB_Server"
        self.upgrader = self.folder / "Tools" / "DbUpgrader"
        self.upgrader.parent.mkdir()
        shutil.copy(BIN_FOLDER / "DbUpgrader", self.upgrader)
        executable(self.folder / "bin" / "systemctl", SYSTEMCTL.format(state=str(self.state)))
        for release in RELEASES:
            self.install_release(release)
        self.installed = executable(self.folder / "installed" / "mongod", self._release_script(INSTALLED, []))
        self.configuration = self.folder / "installed" / "mongod.cfg"
        self.configuration.write_text(textwrap.dedent(f"""\
            # The service's own settings.
            storage:
              dbPath: "{self.data}"
              journal:
                enabled: true
            systemLog:
              destination: file
              path: {self.folder / 'server.log'}
              logAppend: true
            net:
              bindIp: 127.0.0.1
              port: {self.port}  # main
              tls:
                mode: requireTLS
                certificateKeyFile: {self.certificates.certificate_and_key}
            security:
              authorization: enabled
            """))
        self.set_service({"argv": [str(self.installed), "--config", str(self.configuration)],
                          "User": os.environ.get("USER", "root"), "ActiveState": "active"})

    def _release_script(self, release, supported, fails=False):
        return RELEASE.format(release=release, supported=supported, server=str(BIN_FOLDER / "DocumentServer"),
                              record=str(self.record), fails=fails)

    def install_release(self, release, fails=False):
        executable(self.server_root / release / "mongod", self._release_script(release, RELEASES[release], fails))

    def set_service(self, unit, denied=False):
        self.state.write_text(json.dumps({"units": {"MongoDB.service": unit}, "denied": denied}))

    def service(self):
        return json.loads(self.state.read_text())

    @property
    def variables(self):
        return {
            "PATH": f"{self.folder / 'bin'}:{os.environ['PATH']}",
            "LD_LIBRARY_PATH": str(BIN_FOLDER),
            # The upgrader names no authority, as against a real deployment, so the test's is the system's.
            "SSL_CERT_FILE": str(self.certificates.ca),
            "BRAVINE_MACHINE_ENVIRONMENT": str(self.environment_file),
            "BRAVINE_MACHINE_SECRETS": str(self.folder / "etc" / "secrets"),
        }

    def run(self, *arguments, stdin=None, log_folder=None):
        return subprocess.run([self.upgrader, *arguments, "--LogPath", log_folder or self.folder], cwd=self.folder,
                              env={**os.environ, **self.variables}, input=stdin, capture_output=True, text=True,
                              timeout=240)

    @property
    def log(self):
        return (self.folder / "DbUpgrader.log").read_text()

    def starts(self):
        return self.record.read_text().split() if self.record.exists() else []

    def compatibility(self):
        return (self.data / "featureCompatibilityVersion").read_text().strip()

    def fill(self, compatibility):
        """Data with an administrator and documents, left at the given feature compatibility version."""
        plain = self.folder / "plain.cfg"
        plain.write_text(f"storage:\n  dbPath: {self.data}\nnet:\n  port: {self.port}\n")
        server = subprocess.Popen([BIN_FOLDER / "DocumentServer", "--config", plain], stdout=subprocess.PIPE)
        for line in server.stdout:
            if b"Waiting for connections" in line:
                break
        with pymongo.MongoClient("127.0.0.1", self.port) as client:
            client.admin.command("createUser", "admin", pwd=PASSWORD, roles=["root"])
            client.Projects.Antenna.insert_many([{"_id": number, "Name": f"Part {number}"} for number in range(3)])
            try:
                client.admin.command("shutdown")
            except pymongo.errors.AutoReconnect:
                pass  # the server closes the connection as it goes
        server.wait(30)
        (self.data / "featureCompatibilityVersion").write_text(compatibility + "\n")

    def documents(self):
        """The documents, read by another driver from a server of the newest release."""
        server = subprocess.Popen([self.server_root / "7.0.14" / "mongod", "--config", self.server_root / "mongod.cfg"],
                                  env={**os.environ, **self.variables})
        try:
            # It logs to its file, so its port tells when it is ready.
            while server.poll() is None:
                with socket.socket() as probe:
                    if probe.connect_ex(("127.0.0.1", self.port)) == 0:
                        break
                time.sleep(0.05)
            with pymongo.MongoClient("127.0.0.1", self.port, username="admin", password=PASSWORD, tls=True,
                                     tlsCAFile=str(self.certificates.ca),
                                     tlsCertificateKeyFile=str(self.certificates.certificate_and_key)) as client:
                return list(client.Projects.Antenna.find())
        finally:
            server.terminate()
            server.wait(30)

    def servers_left(self):
        """The document servers that still run on this machine's data."""
        left = []
        for process in Path("/proc").glob("[0-9]*"):
            try:
                command = (process / "cmdline").read_bytes()
            except OSError:
                continue
            if b"DocumentServer" in command and str(self.server_root).encode() in command:
                left.append(process.name)
        return left


@pytest.fixture
def machine(tmp_path):
    return Machine(tmp_path)
