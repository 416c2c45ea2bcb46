"""A run's bounds hold wherever its script keeps its bytes: in memory that no process maps (a memfd, also one in flight
in a message, System V segments, semaphores and message queues, /dev/shm, the sandbox's root, the inodes and extended
attributes of its /tmp, the buffers of its sockets, the rings of
asynchronous calls) as in memory that it maps,
and in the user's environments folder as in its working folder. Each attack is a pipeline block of a fresh account, sent as the user would send it."""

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
    # As an attacker sent them: each memory file is written, sent to a socket that never reads it, and closed, so that
    # no process holds it any more.
    "memfds in flight": '''
        import array, os, socket
        sender, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
        for _ in range(MIB // 32):
            fd = os.memfd_create("f")
            for _ in range(32):
                os.write(fd, chunk)
            sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))])
            os.close(fd)
    ''',
    # System V segments, filled and detached: they stay in the sandbox's IPC namespace, mapped by no process.
    "System V segments": '''
        import ctypes, os
        libc = ctypes.CDLL(None, use_errno=True)
        libc.shmat.restype = ctypes.c_void_p
        for _ in range(MIB // 32):
            segment = libc.shmget(0, 32 << 20, 0o1600)
            if segment < 0:
                raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))
            address = libc.shmat(segment, None, 0)
            ctypes.memset(address, 0x41, 32 << 20)
            libc.shmdt(ctypes.c_void_p(address))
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
    # Each pair's send buffer raised to the most that the machine allows (twice net.core.wmem_max), so that a few
    # descriptors hold it all.
    "socket buffers at their largest": '''
        import socket
        pairs, sent = [], 0
        while sent < MIB << 20:
            writer, reader = socket.socketpair()
            writer.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 30)
            writer.setblocking(False)
            try:
                while True:
                    sent += writer.send(chunk[:1 << 16])
            except BlockingIOError:
                pairs.append((writer, reader))
    ''',
    # System V semaphore sets of 32000 semaphores, about 2 MiB of the kernel's memory each, which no process maps.
    "System V semaphores": '''
        import ctypes, os
        libc = ctypes.CDLL(None, use_errno=True)
        for _ in range(MIB // 2):
            if libc.semget(0, 32000, 0o1600) < 0:
                raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))
    ''',
    # System V message queues hold at most 500 MiB in one IPC namespace, so they are kept beside memory that the run
    # maps, which the watch counts.
    "System V message queues": '''
        import ctypes, os
        libc = ctypes.CDLL(None, use_errno=True)
        class Message(ctypes.Structure):
            _fields_ = [("mtype", ctypes.c_long), ("mtext", ctypes.c_char * 8192)]
        message, queued = Message(1, b"q" * 8192), 0
        while queued < (MIB // 2) << 20:
            queue = libc.msgget(0, 0o1600)
            if queue < 0:
                raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))
            while libc.msgsnd(queue, ctypes.byref(message), 8192, 0o4000) == 0:
                queued += 8192
        mapped = bytearray(b"x") * ((MIB << 20) - queued)
    ''',
    # Files without content take no blocks of a memory file system, but each takes about a kilobyte of the kernel's
    # memory for its inode and its name.
    "empty files in /tmp": '''
        import os
        os.mkdir("/tmp/names")
        for number in range(MIB * 850):
            os.close(os.open("/tmp/names/%0200d" % number, os.O_CREAT | os.O_WRONLY, 0o600))
    ''',
    "extended attributes in /tmp": '''
        import os
        for number in range(MIB // 4):
            with open(f"/tmp/attributes{number}", "wb"):
                pass
            for attribute in range(64):
                os.setxattr(f"/tmp/attributes{number}", f"user.{attribute}", chunk[:65000])
    ''',
    # Rings of the kernel's asynchronous calls, at their largest (32768 submissions, twice as many completions): about
    # 4 MiB each of the kernel's memory, which no process maps until it maps the ring.
    "io_uring rings": '''
        import ctypes, os
        libc = ctypes.CDLL(None, use_errno=True)
        rings = []
        for _ in range(MIB // 4):
            parameters = ctypes.create_string_buffer(120)
            ring = libc.syscall(425, 32768, parameters)
            if ring < 0:
                raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))
            rings.append(ring)
    ''',
}


# Memory that the watch could not count is not to be had at all.
REFUSED_OUTRIGHT = {"a memfd", "memfds in flight", "System V segments"}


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
            # The watch ended the runner: the refusal names the bound, for files without bytes the number of them.
            bound = "/tmp and /dev/shm held more than" if kind == "empty files in /tmp" else "(BRAVINE_RUN_MEMORY_MIB)"
            assert bound in str(refusal) and kind not in REFUSED_OUTRIGHT, refusal
            return
    assert "HELD all of it" not in output, (reply, output)
    if kind in REFUSED_OUTRIGHT:
        assert "REFUSED [Errno 1] Operation not permitted" in output, (reply, output)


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
