"""A user's script asks its session's model only what the runner's own functions ask, however it writes the request
on its link: not the version graph of the user's other projects, which the model would read with the session's
login. Each request is written by a pipeline block of the user's own project straight onto its runner's link."""

import json
import textwrap

import pytest
from bravine_testing.back_end import development_back_end

ALLOWED = '"action":"Model.FolderItems.GetList","Folder":"Geometry","Recursive":false'
OTHER = '"action":"Model.GetVersionGraph","Project.Name":"{project}"'

# The block finds its link among its descriptors, sends one frame as the runner's module does, and prints the answer.
SENDER = '''
import os, socket, struct
def __main__(caller):
    sockets = (socket.socket(fileno=os.dup(int(fd))) for fd in os.listdir("/proc/self/fd")
               if os.readlink("/proc/self/fd/" + fd).startswith("socket:"))
    link = next(s for s in sockets if s.family == socket.AF_UNIX and not s.getpeername().endswith("database.sock"))
    def frame():
        length = struct.unpack(">i", link.recv(4, socket.MSG_WAITALL))[0]
        return link.recv(length, socket.MSG_WAITALL)
    request = ("MODEL:2\\n" + TEXT).encode()
    link.sendall(struct.pack(">i", len(request)) + request)
    answer = frame()
    while answer.startswith(b"OUTPUT:"):
        answer = frame()
    print("ANSWER", answer.decode(errors="replace"))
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


@pytest.mark.parametrize("members", [f"{ALLOWED},{OTHER}", f"{OTHER},{ALLOWED}", OTHER],
                         ids=["allowed action first", "allowed action last", "alone"])
def test_a_script_reaches_no_other_project_of_its_user_through_the_model(back_end, members):
    account = back_end.new_account("ada")
    other = account.name + "-other"
    account.create_project(other, "Development")
    with account.open_project(other):
        pass
    text = "{" + members.format(project=other) + "}"
    with account.open_project(account.name) as session:
        reply, output = run_as_block(session, "Scripts/Ask", SENDER.replace("TEXT", json.dumps(text)))
    assert "ANSWER" in output, (reply, output)
    assert "Branches" not in output and "may not send" in output, textwrap.shorten(output, 600)
