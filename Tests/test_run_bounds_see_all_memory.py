"""A run's bounds hold wherever its script keeps its bytes: in memory that no process maps (a memfd, /dev/shm, the
sandbox's root, the buffers of its sockets) as in memory that it maps, and in the user's environments folder as in
its working folder. Each attack is a pipeline block of a fresh account, sent as the user would send it."""

import textwrap

import pytest
from bravine_testing.back_end import development_back_end
from headless.replies import Refused

MEMORY_MIB = 512
FOLDER_MIB = 64

# Each keeps its bytes alive for three seconds, fifteen looks of the watch, and then says so. No file is larger than
# the bound of the folder, which is also the bound of each file.
KEEPERS = {
    "a memfd": '''
        import os
        fds = [os.memfd_create("kept") for _ in range(MIB // 32)]
        for fd in fds:
            for _ in range(32):
                os.write(fd, chunk)
    ''',
    "/dev/shm": '''
        for part in range(MIB // 32):
            with open(f"/dev/shm/kept{part}", "wb") as file:
                for _ in range(32):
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


def test_the_users_environments_folder_is_no_way_around_the_bound_of_the_folder(back_end):
    account = back_end.new_account("filler")
    script = textwrap.dedent(f'''
        chunk = b"x" * (1 << 20)
        try:
            with open("/run/bravine/data/bravine/PythonEnvironments/filler.bin", "wb") as file:
                for _ in range({FOLDER_MIB * 3}):
                    file.write(chunk)
            print("HELD all of it")
        except OSError as error:
            print("REFUSED", error)
    ''')
    with account.open_project(account.name) as session:
        reply, output = run_as_block(session, "Scripts/Fill", script)
    owners = back_end.python_environments / "owners"
    left = sum(path.stat().st_size for path in owners.rglob("*") if path.is_file())
    assert "HELD all of it" not in output and left < FOLDER_MIB << 20, (reply, output, left)
