"""A client that stops reading its relay costs the relay no more than the messages that it may hold for the client,
however many requests the client goes on sending whose answers are large."""

import json
import random
import string
import time
from pathlib import Path

import pytest
from bravine_testing.back_end import development_back_end
from headless.ui.views import _REQUESTS, TEXT

MIB = 1 << 20
TEXT_MIB = 12
REQUESTS = 20


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model"]) as running:
        yield running


def resident_bytes_of_relay(websocket_url):
    """The relay is started with the address that its client connects to."""
    for process in Path("/proc").iterdir():
        try:
            arguments = (process / "cmdline").read_bytes().split(b"\0")
            if any(argument.endswith(b"SocketForwarder.so") for argument in arguments) and \
                    websocket_url.encode() in arguments:
                pages = int((process / "statm").read_text().split()[1])
                return pages * 4096
        except OSError:
            continue
    raise AssertionError(f"no relay for {websocket_url}")


def test_the_answers_that_a_client_does_not_read_cost_its_relay_no_more_than_its_bound(back_end, tmp_path):
    account = back_end.new_account("reader")
    text = tmp_path / "big.txt"
    line = "".join(random.Random(1).choice(string.ascii_letters) for _ in range(1 << 16))
    text.write_text(line * (TEXT_MIB * MIB // len(line)))
    with account.open_project(account.name) as session:
        session.press("Model/Import/Import Text File")
        session.ui.questions.choose_files(text)
        session.settle()
        node = session.ui.tree["Text Files/big.txt"]
        whole = {"action": "Model.Visualisation.Data", "Model.Entity.ID": node.id, "Visualization.Config": {
            "SetAsActiveView": False, "OverWriteContent": True, "LoadNextChunkOnly": False, "NextChunkStartIndex": 0,
            "VisualisingEntities": [node.id], "SupressViewHandling": False, "VisualisationType": _REQUESTS[TEXT],
            "IsAppend": False}}
        before = resident_bytes_of_relay(session.websocket_url)

        # The client stops reading, and goes on asking for the whole text.
        relay = session.relay
        relay._loop.call_soon_threadsafe(relay._socket.transport.pause_reading)
        ids = [str(10_000 + number) for number in range(REQUESTS)]

        async def expect_answers():
            for id in ids:
                relay._waiting[id] = relay._loop.create_future()

        relay._run(expect_answers())
        for number in range(REQUESTS):
            relay.send("execute", session.urls["Model"], json.dumps(whole), id=10_000 + number)
        time.sleep(10)
        grown = resident_bytes_of_relay(session.websocket_url) - before
        relay._loop.call_soon_threadsafe(relay._socket.transport.resume_reading)
    # What the relay holds for its client is bounded at 16 MiB; one held-back sender's message (a whole text, twice
    # its size as JSON) and the allocator's slack are allowed besides.
    assert grown < 96 * MIB, f"the relay grew by {grown / MIB:.0f} MiB"
