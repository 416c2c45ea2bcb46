"""The real executor with the real ngspice, driven from a small server on a Unix socket as the solver service is."""

import json
import math
import socket
import subprocess
import time

import pytest
from bravine_testing.sandbox import BIN_FOLDER

RC_STEP = ["*Test", "V_V1 1 0 PULSE(0 1 0 1n 1n 1 2)", "R_R1 1 2 1k", "C_C1 2 0 1u", ".TRAN 10u 5m"]
RC_AC = ["*Test", "V_V1 1 0 DC 0 AC 1", "R_R1 1 2 1k", "C_C1 2 0 100n", ".ac dec 20 10 100k"]
CLOSING = [".Control", "run", 'echo "Simulation Completed!"', ".endc", ".end"]


def netlist(lines):
    return ["circbyline " + line for line in lines + CLOSING]


class Service:
    """The solver service's end of the link, as far as a test needs it."""

    def __init__(self, folder):
        self.path = str(folder / "link")
        self.server = socket.socket(socket.AF_UNIX)
        self.server.bind(self.path)
        self.server.listen(1)
        self.process = subprocess.Popen([str(BIN_FOLDER / "SpiceExecutor"), self.path])
        self.server.settimeout(30)
        self.connection, _ = self.server.accept()
        self.received = b""

    def send(self, message, slices=None):
        data = (json.dumps(message) + "\n\n").encode()
        step = slices or len(data)
        for start in range(0, len(data), step):
            self.connection.sendall(data[start:start + step])
            if slices:
                time.sleep(0.001)

    def execute(self, lines, slices=None):
        self.send({"type": "ExecuteNetlist", "data": netlist(lines)}, slices)

    def messages(self, answer_pings=True, until=("SendResults",), seconds=60):
        """Until one of the types, or the end of the connection."""
        found = []
        self.connection.settimeout(seconds)
        while True:
            while b"\n" not in self.received:
                data = self.connection.recv(1 << 20)
                if not data:
                    return found
                self.received += data
            line, self.received = self.received.split(b"\n", 1)
            message = json.loads(line)
            found.append(message)
            if message["type"] == "Ping" and answer_pings:
                self.send({"type": "ResultPing", "results": "Healthcheck", "data": ["Healthcheck"]})
            if message["type"] in until:
                return found

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.server.close()


@pytest.fixture
def service(tmp_path):
    running = Service(tmp_path)
    yield running
    running.close()


def results(messages):
    [sent] = [message for message in messages if message["type"] == "SendResults"]
    return {vector["key"]: vector["values"] for vector in sent["results"]}


def test_an_rc_step_follows_its_closed_form_and_the_process_ends_on_disconnect(service):
    service.execute(RC_STEP)
    vectors = results(service.messages())
    assert {"time", "V(1)", "V(2)", "v_v1#branch"} <= set(vectors)
    for t, v in zip(vectors["time"], vectors["V(2)"]):
        assert v == pytest.approx(1 - math.exp(-t / 1e-3), abs=0.01)
    service.send({"type": "Disconnect", "results": "Disconnect", "data": ["Disconnect"]})
    assert service.process.wait(10) == 0


def test_an_ac_sweep_sends_magnitudes(service):
    service.execute(RC_AC)
    vectors = results(service.messages())
    corner = 1 / (2 * math.pi * 1e3 * 100e-9)
    for f, v in zip(vectors["frequency"], vectors["V(2)"]):
        assert v == pytest.approx(1 / math.sqrt(1 + (f / corner) ** 2), rel=0.01)


def test_a_divider_sweep_equals_the_command_line_program(service, tmp_path):
    lines = ["*Test", "V_V1 1 0 DC 0", "R_R1 1 2 2k", "R_R2 2 0 3k", ".dc V_V1 0 10 1"]
    service.execute(lines)
    vectors = results(service.messages())
    deck = tmp_path / "divider.cir"
    deck.write_text("\n".join(lines + [".print dc v(2)", ".end"]) + "\n")
    printed = subprocess.run(["ngspice", "-b", str(deck)], capture_output=True, text=True, check=True).stdout
    rows = [line.split() for line in printed.splitlines() if line.strip()[:1].isdigit()]
    assert [float(row[2]) for row in rows] == pytest.approx(vectors["V(2)"], rel=1e-6)


def test_a_netlist_of_a_megabyte_in_small_slices_still_runs(service):
    # A chain of 20,000 resistors: the message is far larger than one read of the socket.
    chain = [f"R_R{index} {index + 1} {index + 2} 1" for index in range(20_000)]
    service.execute(["*Test", "V_V1 1 0 DC 1", *chain, "R_END 20001 0 1", ".op"], slices=4096)
    vectors = results(service.messages(seconds=120))
    assert vectors["V(20001)"] == pytest.approx([1 / 20_001], rel=1e-6)


def test_a_broken_netlist_gives_errors_and_no_results_and_the_process_ends(service):
    service.execute(["*Test", "V_V1 1 0 DC 1", "R_R1 1 0 abc", ".op"])
    messages = service.messages(until=())
    assert any(message["type"] == "Error" for message in messages)
    assert {"type": "Error", "results": "No results produced by simulation - check circuit and solver configuration"} \
        in messages
    assert not any(message["type"] == "SendResults" for message in messages)
    assert service.process.wait(10) == 0


def test_an_unanswered_ping_ends_the_process_with_code_1(service):
    messages = service.messages(answer_pings=False, until=(), seconds=30)
    assert [message["type"] for message in messages] == ["Ping"]
    assert service.process.wait(10) == 1


def test_disconnect_during_a_long_run_ends_the_process_cleanly(service):
    service.execute(["*Test", "V_V1 1 0 SIN(0 1 1k)", "R_R1 1 2 1k", "C_C1 2 0 1u", ".TRAN 1n 10"])
    service.messages(until=("Message",))
    time.sleep(0.5)
    service.send({"type": "Disconnect", "results": "Disconnect", "data": ["Disconnect"]})
    assert service.process.wait(10) == 0
