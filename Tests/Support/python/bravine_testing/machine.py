"""What the machine shows of the processes and ports that a test has left."""

from pathlib import Path


def listening_ports(ports):
    """Those of the range on which some process of the machine listens."""
    found = set()
    for table in "/proc/net/tcp", "/proc/net/tcp6":
        for line in Path(table).read_text().splitlines()[1:]:
            local, state = line.split()[1], line.split()[3]
            if state == "0A" and int(local.rpartition(":")[2], 16) in ports:
                found.add(int(local.rpartition(":")[2], 16))
    return found


def _stat_fields(pid):
    """The fields of the process's stat line after its name, which may hold blanks and brackets of its own."""
    return Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()


def started_at(pid):
    """When the process started, in the kernel's clock ticks; None for one that has ended. With the ID it tells the
    process apart from a later one that the machine gives the same ID, as a busy machine soon does."""
    try:
        return int(_stat_fields(pid)[19])
    except (OSError, IndexError, ValueError):
        return None


def has_ended(pid, started=None):
    """A zombie has ended too: whether one is reaped is up to the machine's first process, once the launcher is gone.
    Given when the process started, a later process with the same ID does not count as the one that was meant."""
    try:
        fields = _stat_fields(pid)
    except OSError:
        return True
    return fields[0] in "ZX" or (started is not None and int(fields[19]) != started)
