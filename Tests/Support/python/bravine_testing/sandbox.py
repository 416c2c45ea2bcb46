"""What lets tests run side by side: the build's folders, data folders of their own, and ports that no other test
uses."""

import hashlib
import os
import random
import socket
from pathlib import Path

SOURCE_FOLDER = Path(__file__).resolve().parents[4]
BUILD_FOLDER = Path(os.environ.get("BRAVINE_BUILD_FOLDER", SOURCE_FOLDER / "build")).resolve()
BIN_FOLDER = BUILD_FOLDER / "bin"
TESTS_FOLDER = BUILD_FOLDER / "tests"

# The variables that name where a program keeps the data that it stores for the user, such as the Python environments
# of script runners, which prefer the program-data folder to the user's data folder.
DATA_FOLDER_VARIABLES = ("XDG_DATA_HOME", "PROGRAMDATA")


def data_folder_variables(folder):
    """The environment of programs that keep the data that they store for the user in `folder`, and nowhere else."""
    return {"XDG_DATA_HOME": str(folder)}


PORT_BLOCK_SIZE = 250

_claims = {}


def _claim(port):
    """A claim is a name in the abstract socket namespace, which the system gives up when the process ends."""
    claim = socket.socket(socket.AF_UNIX)
    try:
        claim.bind(f"\0bravine-test-port-{port}")
    except OSError:
        claim.close()
        return False
    _claims[port] = claim
    return True


def _is_free(port):
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("", port))
        except OSError:
            return False
    return True


def _reserve(first_ports, count):
    for first in random.SystemRandom().sample(first_ports, len(first_ports)):
        if _claim(first) and all(_is_free(port) for port in range(first, first + count)):
            return first
    raise RuntimeError("No free port for the test")


def reserve_port():
    """A free port below the system's dynamic range. No other test gets it while this process lives."""
    return _reserve(range(10_000, 20_000), 1)


def reserve_port_block():
    """The first of PORT_BLOCK_SIZE consecutive ports, for services that hand out the ports above their own."""
    return _reserve(range(20_000, 32_500, PORT_BLOCK_SIZE), PORT_BLOCK_SIZE)


def release_port(port):
    """Gives a port, or the block that begins with it, back to the other tests once nothing listens there any more.
    The ranges hold few blocks, and a file of tests that each start a service would use them all up."""
    if claim := _claims.pop(port, None):
        claim.close()


def environments_of(owners, settings_collection, project_collection):
    """The folder of a user's custom Python environments for one of his projects, below the installation's "owners":
    each project has environments of its own, named by the user's settings and a digest of the project."""
    return owners / f"{settings_collection}@{hashlib.sha256(project_collection.encode()).hexdigest()[:32]}"
