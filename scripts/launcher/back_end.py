"""The running processes of an installation."""

import contextlib
import dataclasses
import fcntl
import json
import os
import socket
import time

from . import LaunchError
from .installation import write_private
from .plan import Plan
from .processes import Process

START_LIMIT_SECONDS = 120

# The database driver keeps statistics in a shared memory file of each process, which nothing here reads. A process
# that is killed leaves its file behind, and a later one with the same process ID finds the name taken and warns. The
# driver sets itself up when it is loaded, so only the environment can switch this off.
DRIVER_VARIABLES = {"MONGOC_DISABLE_SHM": "1"}

# Services that the site session service's own session types leave out.
ADDED_SESSION_SERVICES = {"Development": ["TimeDomainService", "ElmerRunnerService"]}


@dataclasses.dataclass
class Member:
    name: str
    url: str
    process: Process


def _check_port_is_free(step):
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        port = int(step.url.rpartition(":")[2])
        try:
            probe.bind(("", port))
        except OSError as error:
            raise LaunchError(f"{step.name} cannot have port {port} ({error.strerror}). "
                              f"Choose another with --port {step.name}=NUMBER") from error


class BackEnd:
    def __init__(self, installation, say=print):
        self._installation = installation
        self._say = say
        self._record = installation.folder / "running.json"

    def members(self):
        """Those of the last start, whether or not they still run."""
        entries = json.loads(self._record.read_text()) if self._record.exists() else []
        return [Member(entry["name"], entry["url"], Process(**entry["process"])) for entry in entries]

    def is_running(self):
        members = self.members()
        return bool(members) and all(member.process.is_running for member in members)

    def log_of(self, name):
        return self._installation.logs / f"{name}.log"

    def start(self, options):
        """Returns when everything is ready. After a failure, nothing is left running."""
        with self._exclusively():
            if self.is_running():
                self._say("The back end is running already.")
                return
            self._stop_members()
            try:
                for step in Plan(self._installation, options).steps():
                    self._start_step(step)
                self._add_session_services()
            except BaseException:
                self._stop_members()
                raise

    def stop(self):
        with self._exclusively():
            self._stop_members()

    @contextlib.contextmanager
    def _exclusively(self):
        with (self._installation.folder / "launcher.lock").open("w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            yield

    def _environment(self, step):
        inherited = {name: value for name, value in os.environ.items() if name != "BRAVINE_ADMIN_PASSWORD"}
        return {"BRAVINE_FILE_LOGGING": "true", **DRIVER_VARIABLES, **inherited,
                **self._installation.certificate_variables, **step.variables}

    def _start_step(self, step):
        self._say(f"Starting {step.name} at {step.url}")
        _check_port_is_free(step)
        process = Process.start(step.command, self._environment(step), self.log_of(step.name))
        members = self.members() + [Member(step.name, step.url, process)]
        write_private(self._record, json.dumps([dataclasses.asdict(member) for member in members], indent=2))

        deadline = time.monotonic() + START_LIMIT_SECONDS
        while not step.is_ready():
            if not process.is_running or time.monotonic() > deadline:
                outcome = "did not become ready" if process.is_running else "ended while starting"
                raise LaunchError(f"{step.name} {outcome}. Its log is {self.log_of(step.name)}")
            time.sleep(0.05)

    def _add_session_services(self):
        site = next((member for member in self.members() if member.name == "site-session"), None)
        if site is None:
            return
        for session_type, names in ADDED_SESSION_SERVICES.items():
            for name in names:
                members = {"Session.Type": session_type, "Service.Name": name, "Service.Type": name}
                reply = self._installation.ask(site.url, "Session.AddMandatory", members)
                if reply is None or json.loads(reply).get("Status") != "Ok":
                    raise LaunchError(f"The session type {session_type} did not take {name}: {reply}")

    def _stop_members(self):
        for member in reversed(self.members()):
            self._say(f"Stopping {member.name}")
            member.process.stop()
        self._record.unlink(missing_ok=True)
