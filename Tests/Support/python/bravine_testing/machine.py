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


def has_ended(pid):
    """A zombie has ended too: whether one is reaped is up to the machine's first process, once the launcher is gone."""
    try:
        return Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()[0] in "ZX"
    except OSError:
        return True
