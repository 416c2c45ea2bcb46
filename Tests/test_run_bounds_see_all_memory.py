"""A run's bounds hold wherever its script keeps its bytes: in memory that no process maps (a memfd, /dev/shm, the
sandbox's root, the buffers of its sockets) as in memory that it maps. Each attack is a pipeline block of a fresh
account, sent as the user would send it."""

import textwrap

import pytest
from bravine_testing.back_end import development_back_end
from headless.replies import Refused

MEMORY_MIB = 512
FOLDER_MIB = 64

# Each keeps its bytes alive for three seconds, fifteen looks of the watch, and then says so.
KEEPERS = {
    "a memfd": '''
        import os
        fd = os.memfd_create("kept")
        for _ in range(MIB):
            os.write(fd, chunk)
    ''',
    "/dev/shm": '''
        with open("/dev/shm/kept", "wb") as file:
            for _ in range(MIB):
                file.write(chunk)
    ''',
    "the sandbox's root": '''
        with open("/run/kept", "wb") as file:
            for _ in range(MIB):
                file.write(chunk)
    ''',
    "socket buffers": '''
        import socket
        pairs, sent = [], 0
        while sent < MIB << 20:
            writer, reader = socket.socketpair()
            writer.setblocking(False)
            try:
                while True:
                    sent += writer.send(chunk)
            except BlockingIOError:
                pairs.append((writer, reader))
    ''',
}


def keeper(kind, mib):
    body = textwrap.dedent(KEEPERS[kind])
    return (f"import time\nMIB = {mib}\nchunk = b'x' * (1 << 20)\ntry:\n" + textwrap.indent(body, "    ") +
            "    time.sleep(3)\n    print('HELD all of it')\nexcept OSError as error:\n    print('REFUSED', error)\n")


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    limits = {"BRAVINE_RUN_MEMORY_MIB": str(MEMORY_MIB), "BRAVINE_RUN_FOLDER_MIB": str(FOLDER_MIB)}
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"], ["ScriptProbe"],
                              variables=limits) as running:
        yield running


def run_as_block(session, name, text):
    """The runner's reply and the output of one pipeline block that runs `text`."""
    session.execute_as_service("ScriptProbe", "ScriptProbe.Store", {"Scripts": {name: "def __main__(caller):\n" +
                                                                      textwrap.indent(text, "    ")}})
    before = len(session.ui.output)
    reply = session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": [name]})
    session.settle()
    return reply, "".join(session.ui.output[before:])


@pytest.mark.parametrize("kind", KEEPERS)
def test_memory_that_no_process_maps_counts_against_the_bound_of_the_run(back_end, kind):
    account = back_end.new_account("keeper")
    with account.open_project(account.name) as session:
        try:
            reply, output = run_as_block(session, "Scripts/Keep", keeper(kind, MEMORY_MIB * 3 // 2))
        except Refused as refusal:
            # The watch ended the runner: the refusal names the bound.
            assert "(BRAVINE_RUN_MEMORY_MIB)" in str(refusal), refusal
            return
    assert "HELD all of it" not in output, (reply, output)
