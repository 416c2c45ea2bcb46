"""Programs that outlive the launcher, and are found again by a later run of it."""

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


def _started_at(pid):
    status = _status(pid)
    return status.start_time if status else None


def _statuses():
    """Of every process that has not ended."""
    found = {pid: _status(pid) for pid in map(int, filter(str.isdigit, os.listdir("/proc")))}
    return {pid: status for pid, status in found.items() if status}


def _signal(pid, start_time, number):
    """Only to the process that was seen, never to a later one that the system has given its ID. On a busy machine
    an ID comes round again within a minute."""
    try:
        descriptor = os.pidfd_open(pid)
    except OSError:
        # Ended, or its ID now names a thread of another process.
        return
    try:
        status = _status(pid)
        if status and status.start_time == start_time:
            signal.pidfd_send_signal(descriptor, number)
    except ProcessLookupError:
        pass
    finally:
        os.close(descriptor)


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
        return set(self._members())

    def _members(self):
        """The family, each with its start time."""
        statuses = _statuses()
        # The system gives a session's ID to another process only when nothing of that session is left.
        if self.boot_id != _boot_id() or (self.pid in statuses and not self.is_running):
            return {}

        members = {pid: status for pid, status in statuses.items() if status.session == self.pid}
        while more := {pid: status for pid, status in statuses.items() if status.parent in members
                       and pid not in members}:
            members |= more
        return {pid: status.start_time for pid, status in members.items()}

    def stop(self, patience=30):
        """Asks the whole family to end, and after that many seconds forces it. A member that has been asked is
        waited for as long as its ID still names it, also once it has left the family."""
        deadline = time.monotonic() + patience
        asked = {}
        while members := self._members() | {pid: start for pid, start in asked.items() if _started_at(pid) == start}:
            is_late = time.monotonic() > deadline
            for pid, start in members.items():
                if is_late or asked.get(pid) != start:
                    _signal(pid, start, signal.SIGKILL if is_late else signal.SIGTERM)
            asked = members
            time.sleep(0.02)
