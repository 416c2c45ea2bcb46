"""A whole back end, started by the real launcher in a folder and on ports of its own."""

import contextlib
import itertools
import json
import os
import subprocess
import sys
import weakref
from pathlib import Path

import pymongo
import pytest
from headless import Client

from .host import wait_until
from .sandbox import (BIN_FOLDER, DATA_FOLDER_VARIABLES, SOURCE_FOLDER, TESTS_FOLDER, data_folder_variables,
                      release_port, reserve_port, reserve_port_block)

sys.path.append(str(SOURCE_FOLDER / "scripts"))
from launcher.back_end import BackEnd as Processes
from launcher.installation import Installation
from launcher.plan import DEFAULT_PORTS


@contextlib.contextmanager
def development_back_end(folder, services, probes=(), variables=None):
    """A back end in `folder` whose "Development" sessions have exactly `services` and `probes`, the test services of
    those names, which are deployed beside the programs because they look for their libraries in "../bin"."""
    programs = folder / "bin"
    programs.mkdir()
    for file in [*BIN_FOLDER.iterdir(), *(TESTS_FOLDER / f"{name}.so" for name in probes)]:
        (programs / file.name).symlink_to(file)
    with BackEnd(folder / "data", "--programs", programs, variables=variables) as running:
        running.set_services("Development", [*services, *probes])
        yield running


_account_numbers = itertools.count()


class BackEnd:
    """Runs inside a context. `options` are those of "scripts/backend start"."""

    def __init__(self, folder, *options, variables=None):
        self.installation = Installation(folder)
        self.ports = {name: reserve_port() for name in DEFAULT_PORTS} | {"site-directory": reserve_port_block()}
        # The few blocks would run out in a file of tests that each start a back end. The ports are given back with
        # the object rather than on leaving the context, which may be entered again.
        weakref.finalize(self, _release_ports, list(self.ports.values()))
        self._options = options
        inherited = {name: value for name, value in os.environ.items()
                     if not name.startswith("BRAVINE_") and name not in DATA_FOLDER_VARIABLES}
        # The machine's own settings must not reach a test, and the back end's script runners must neither clean up
        # nor fill the Python environments of the user who runs the tests.
        user_data = Path(folder) / "user-data"
        private = {"BRAVINE_MACHINE_ENVIRONMENT": str(Path(folder) / "machine-environment"),
                   **data_folder_variables(user_data)}
        #: Where the back end's script runners keep the custom Python environments.
        self.python_environments = user_data / "bravine/PythonEnvironments"
        self._environment = inherited | private | (variables or {})

    def __enter__(self):
        result = self.launch("start")
        assert result.returncode == 0, result.stderr
        return self

    def __exit__(self, *_):
        self.launch("stop")

    def launch(self, command):
        ports = [f"--port={name}={port}" for name, port in self.ports.items()]
        arguments = [command, "--data", self.installation.folder, "--programs", BIN_FOLDER, *ports, *self._options]
        return subprocess.run([SOURCE_FOLDER / "scripts/backend", *arguments], env=self._environment, text=True,
                              capture_output=True)

    def url(self, name):
        return f"127.0.0.1:{self.ports[name]}"

    def client(self, source_address=None):
        """A client of the hub. It also holds the services' certificate, with which a test stands in for a service."""
        return Client(self.url("hub"), self.installation.client_files / "ca.pem",
                      self.installation.certificate_variables["BRAVINE_CERT_KEY"], source_address)

    def new_account(self, prefix, project_type="Development"):
        """A user newly registered as `prefix` and a number that no other test account has, logged in, with a project
        of the same name and of this type. Each asks from a loopback address of its own, as users on machines of their
        own do, since the credential service lets one address register only so many accounts."""
        number = next(_account_numbers)
        name = f"{prefix}{number}"
        client = self.client(f"127.1.{number // 250 % 250}.{number % 250 + 1}")
        account = client.register(name, f"the-password-of-{name}")
        account.create_project(name, project_type)
        return account

    def ask(self, name, action, members=None):
        """A request with the back end's own certificate."""
        return json.loads(self.installation.ask(self.url(name), action, members))

    def set_services(self, session_type, names):
        """Gives a type of session, which may be new, exactly these services."""
        for entry in self.ask("site-session", "Debug.Info.Get")["MandatoryServices"]:
            for name in entry["Services"] if entry["SessionType"] == session_type else []:
                members = {"Session.Type": session_type, "Service.Name": name, "Service.Type": name}
                assert self.ask("site-session", "Session.RemoveMandatory", members)["Status"] == "Ok"
        for name in names:
            members = {"Session.Type": session_type, "Service.Name": name, "Service.Type": name}
            assert self.ask("site-session", "Session.AddMandatory", members)["Status"] == "Ok"

    def database(self, account=None):
        """A pymongo client with the rights of the account, or of the administrator."""
        login = ("admin", self.installation.administrator_password())
        user, password = (account.database_user, account.database_password) if account else login
        files = self.installation.certificate_variables
        return pymongo.MongoClient(self.url("database"), username=user, password=password, tls=True,
                                   tlsCAFile=files["BRAVINE_CA_CERT"], tlsCertificateKeyFile=files["BRAVINE_CERT_KEY"])

    def process(self, name):
        """One that the launcher has started."""
        return next(member.process for member in Processes(self.installation).members() if member.name == name)

    def session_processes(self):
        """The ID of each process that the site has started, with the name of its service."""
        site = self.process("site-directory")
        found = {}
        for pid in site.family() - {site.pid}:
            try:
                found[pid] = Path(Path(f"/proc/{pid}/cmdline").read_text().split("\0")[1]).stem
            except (OSError, IndexError):
                pass
        return found

    def children_of(self, service, program=""):
        """The IDs of the processes that the session processes of a service have started, such as a solver's program;
        with `program`, only those whose program file has that name, also where they run in a sandbox that the service
        started."""
        parents = {pid for pid, name in self.session_processes().items() if name == service}

        def parent_of(pid):
            status = Path(f"/proc/{pid}/status").read_text()
            return int(next(line for line in status.splitlines() if line.startswith("PPid:")).split()[1])

        found = []
        for entry in Path("/proc").iterdir():
            try:
                if program and not os.readlink(entry / "exe").endswith("/" + program):
                    continue
                ancestor = parent_of(entry.name)
                # A sandbox puts its own processes between the service and the program: two, and where the services
                # run as root, a second bubblewrap that makes it another account's.
                for _ in range(4 if program else 1):
                    if ancestor in parents:
                        found.append(int(entry.name))
                        break
                    ancestor = parent_of(ancestor)
            except (OSError, ValueError, StopIteration):
                pass
        return found

    def wait_until_idle(self):
        """No session is left, nor any of its processes or ports."""
        wait_until(lambda: not self.session_processes()
                   and not self.ask("site-directory", "Debug.Info.Get")["UsedPorts"]
                   and not self.ask("hub", "Debug.Info.Get")["SessionToSssList"])

    def log_marks(self):
        """Where each log ends now, for `log_text` to begin there. A service that starts again moves its log aside
        ("Name.bvlog" becomes "Name.1.bvlog"), so a log is known by its file, not by its name."""
        return {path.stat().st_ino: path.stat().st_size for path in self.installation.logs.iterdir()}

    def log_text(self, since=None):
        def read(path):
            with open(path, "rb") as log:
                log.seek((since or {}).get(os.fstat(log.fileno()).st_ino, 0))
                return log.read().decode(errors="replace")
        return "".join(read(path) for path in sorted(self.installation.logs.iterdir()))


def _release_ports(ports):
    for port in ports:
        release_port(port)


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """One running back end for all tests of a file."""
    with BackEnd(tmp_path_factory.mktemp("installation")) as running:
        yield running
