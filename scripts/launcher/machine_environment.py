"""The machine-wide settings of an installation: "NAME=value" lines, as the database tools and systemd write them."""

import os
import shlex
from pathlib import Path

DEFAULT_PATH = Path("/etc/bravine/environment")


def path():
    return Path(os.environ.get("BRAVINE_MACHINE_ENVIRONMENT") or DEFAULT_PATH)


def read(file=None):
    """The variables of the file; none when there is no such file."""
    try:
        text = (file or path()).read_text(encoding="utf-8")
    except (FileNotFoundError, NotADirectoryError):
        return {}
    variables = {}
    for line in text.splitlines():
        line = line.strip()
        if not line or line[0] in "#;" or "=" not in line:
            continue
        name, value = line.removeprefix("export ").split("=", 1)
        words = shlex.split(value, posix=True)
        variables[name.strip()] = words[0] if words else ""
    return variables


def look_up(name):
    """The process's own value, or else the machine's."""
    return os.environ.get(name) or read().get(name)
