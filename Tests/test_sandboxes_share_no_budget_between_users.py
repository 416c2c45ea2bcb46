"""One user's script takes nothing from another user's script of what the kernel keeps per account: while the first
holds every descriptor in flight on a socket that its account may have, the second still passes one. Each script is a
pipeline block of a fresh account, sent as the user would send it."""

import threading
import time

import pytest
from bravine_testing.back_end import development_back_end

# Sends descriptors over a socket that nobody reads until the kernel refuses one more, then keeps them in flight.
HOLDER = '''
import array, os, socket, time
def __main__(caller):
    sender, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
    held = 0
    try:
        while True:
            sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [1]))])
            held += 1
    except OSError as error:
        print("HOLDING", held, error)
    time.sleep(20)
'''

PASSER = '''
import array, socket
def __main__(caller):
    sender, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
    try:
        sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [1]))])
        print("PASSED a descriptor")
    except OSError as error:
        print("REFUSED", error)
'''


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"],
                              ["ScriptProbe"]) as running:
        yield running


def run_as_block(session, name, text):
    session.execute_as_service("ScriptProbe", "ScriptProbe.Store", {"Scripts": {name: text}})
    before = len(session.ui.output)
    reply = session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": [name]})
    session.settle()
    return reply, "".join(session.ui.output[before:])


def test_descriptors_that_one_user_keeps_in_flight_leave_another_user_his_own(back_end):
    holder, passer = back_end.new_account("holder"), back_end.new_account("passer")
    with holder.open_project(holder.name) as held, passer.open_project(passer.name) as passing:
        holding = threading.Thread(target=run_as_block, args=(held, "Scripts/Hold", HOLDER))
        holding.start()
        held.wait_until(lambda: "HOLDING" in "".join(held.ui.output), what="the holder's descriptors")
        reply, output = run_as_block(passing, "Scripts/Pass", PASSER)
        holding.join()
    assert "PASSED a descriptor" in output, (reply, output)
