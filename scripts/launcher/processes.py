"""Programs that outlive the launcher, and are found again by a later run of it."""

import contextlib
import os
import signal
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class _Status:
    state: str
    parent: int
    session: int
    start_time: int


def _status(pid):
    """None for a process that has ended."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
    except OSError:
        return None
    status = _Status(fields[0], int(fields[1]), int(fields[3]), int(fields[19]))
    return None if status.state in "ZX" else status


def _boot_id():
    return Path("/proc/sys/kernel/random/boot_id").read_text().strip()


@dataclass(frozen=True)
class Process:
    """The start time and the boot tell the process from a later one that was given the same ID."""

    pid: int
    start_time: int
    boot_id: str

    @staticmethod
    def start(command, environment, log):
        """In a session of its own, which everything that it starts inherits. Works in the folder of the log."""
        with log.open("ab") as output:
            child = subprocess.Popen(command, env=environment, cwd=log.parent, stdin=subprocess.DEVNULL, stdout=output,
                                     stderr=output, start_new_session=True)
        status = _status(child.pid)
        return Process(child.pid, status.start_time if status else 0, _boot_id())

    @property
    def is_running(self):
        status = _status(self.pid)
        return status is not None and (status.start_time, _boot_id()) == (self.start_time, self.boot_id)

    def family(self):
        """The IDs of the process and of all that it started, also when it has ended before them."""
        statuses = {pid: _status(pid) for pid in map(int, filter(str.isdigit, os.listdir("/proc")))}
        # The system gives a session's ID to another process only when nothing of that session is left.
        if self.boot_id != _boot_id() or (statuses.get(self.pid) and not self.is_running):
            return set()

        members = {pid for pid, status in statuses.items() if status and status.session == self.pid}
        while more := {pid for pid, status in statuses.items() if status and status.parent in members} - members:
            members |= more
        return members

    def stop(self, patience=30):
        """Asks the whole family to end, and after that many seconds forces it."""
        deadline = time.monotonic() + patience
        asked = set()
        while members := self.family() | {pid for pid in asked if _status(pid)}:
            is_late = time.monotonic() > deadline
            for pid in members if is_late else members - asked:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL if is_late else signal.SIGTERM)
            asked = members
            time.sleep(0.02)
