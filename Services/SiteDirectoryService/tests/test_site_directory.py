"""The site directory service in the real host. The processes that it starts answer as the test's script does."""

import json
import os
import signal
import socket
import subprocess
import threading
import time
from types import SimpleNamespace
from pathlib import Path

import pytest
from bravine_testing.host import HOST_PROGRAM, HostedService, wait_until
from bravine_testing.peers import ScriptedPeer, init_data, request, request_text, status
from bravine_testing.sandbox import BIN_FOLDER, TESTS_FOLDER, release_port, reserve_port, reserve_port_block
from bravine_testing.sessions import certificates

LIBRARY = BIN_FOLDER / "SiteDirectoryService.so"
VARIABLE = "BV_SITEDIRECTORYSERVICE_CONFIGURATION"
CONFIGURATION = {
    "LauncherPath": str(HOST_PROGRAM),
    "ServicesLibraryPath": str(TESTS_FOLDER),
    "DefaultMaxStartupRestarts": 3,
    "SupportedServices": ["ScriptedMember", {"Name": "Missing", "MaxStartupRestarts": 2}],
}


class Site(HostedService):
    def __init__(self, certificates, **variables):
        self.hub = ScriptedPeer(certificates, {"SiteDirectoryService.New": status("Ok", {"Service.ID": 7})})
        self.script = ScriptedPeer(certificates)
        self.session_service = ScriptedPeer(certificates)
        variables |= {VARIABLE: json.dumps(CONFIGURATION), "TEST_SCRIPT_URL": self.script.url}
        super().__init__(LIBRARY, certificates, ("", "{url}", self.hub.url), variables, port=reserve_port_block())

    def stop(self):
        for child in self.children:
            os.kill(child, signal.SIGKILL)
        super().stop()
        release_port(self.port)

    @property
    def children(self):
        """Zombies too."""
        listing = subprocess.run(["ps", "-o", "pid=", "--ppid", str(self.process.pid)], capture_output=True).stdout
        return [int(child) for child in listing.split()]

    @property
    def state(self):
        return json.loads(request_text(self, "Debug.Info.Get"))

    @property
    def running(self):
        sessions = json.loads(request_text(self, "System.GetInformation"))["Sessions"]
        return [service for session in sessions for service in session["Session.Services"]]

    def start(self, name="ScriptedMember", id=2, action="Service.Start.Single", type="Member"):
        data = init_data(Name=name, Type=type, ServiceID=id, SessionID="s", SessionServiceURL=self.session_service.url)
        return request(self, action, {"IniData": data})

    def start_running(self, id=2):
        """The process ID."""
        self.start(id=id)
        wait_until(lambda: id in [service["Service.ID"] for service in self.running])
        return self.script.received("Initialize")[-1]["ProcessID"]

    def wait_until_clean(self):
        wait_until(lambda: not self.children and not self.state["UsedPorts"])


@pytest.fixture
def site(certificates):
    with Site(certificates) as service:
        yield service


def arguments_of(process):
    return Path(f"/proc/{process}/cmdline").read_text().split("\0")[1:-1]


@pytest.mark.parametrize("configuration, url, code", [
    ("", "127.0.0.1:{port}", 7703),
    ("[]", "127.0.0.1:{port}", 7704),
    (json.dumps({**CONFIGURATION, "SupportedServices": [5, "A"]}), "127.0.0.1:{port}", 7704),
    (json.dumps({**CONFIGURATION, "InitializeWorkerCount": 0}), "127.0.0.1:{port}", 7704),
    (json.dumps(CONFIGURATION), "127.0.0.1:70000", 1102),
    # The services of sessions take the ports above its own up to 49151, of which there would be none.
    (json.dumps(CONFIGURATION), "127.0.0.1:49151", 1102),
    (json.dumps(CONFIGURATION), "127.0.0.1:{port}", 1204),
], ids=["unset", "no object", "no services", "no workers", "port", "no port above", "no hub"])
def test_ends_when_it_cannot_work(certificates, configuration, url, code):
    command = [HOST_PROGRAM, LIBRARY, "", url.format(port=reserve_port()), f"127.0.0.1:{reserve_port()}"]
    variables = {**os.environ, **certificates.variables, VARIABLE: configuration, "BRAVINE_TIME_SCALE": "0.01"}
    assert subprocess.run(command, env=variables, capture_output=True).returncode == code % 256


def test_registers_its_offer_and_reports_the_machines_memory(site):
    report = site.hub.wait_for("SystemLoad.Update")
    assert site.hub.received("SiteDirectoryService.New")[0]["Services.Supported"] == ["ScriptedMember", "Missing"]
    assert report["Service.ID"] == 7
    assert int(report["System.PhysicalMemory.Total"]) == os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
    assert site.state["HDSConnected"]
    assert site.start("Other") == ("Failed", 'The service "Other" is not supported by this Site Directory Service')


def test_starts_on_the_next_port_that_is_free_and_reports_a_crash_once(site):
    with socket.create_server(("", site.port + 1)):
        process = site.start_running()
    url = f"127.0.0.1:{site.port + 2}"
    assert arguments_of(process) == [str(TESTS_FOLDER / "ScriptedMember.so"), url, "", "", ""]
    assert site.running == [{"Service.ID": 2, "Service.Name": "ScriptedMember", "Service.Type": "Member", "Service.URL": url}]

    os.kill(process, signal.SIGKILL)
    site.session_service.wait_for("Session.ServiceFailure")
    site.wait_until_clean()
    assert site.session_service.requests == [{"action": "Session.ServiceFailure", "Service.ID": 2, "Session.ID": "s"}]
    assert len(site.script.received("Initialize")) == 1


@pytest.mark.parametrize("name, replies, processes", [
    ("ScriptedMember", {"Initialize": status("Failed")}, 3),
    ("ScriptedMember", {"Ping": "Pong"}, 3),
    ("Missing", {}, 0),
])
def test_gives_up_a_hopeless_start_and_leaves_nothing_behind(site, name, replies, processes):
    site.script.replies.update(replies)
    assert site.start(name) == ("Ok", "")

    site.session_service.wait_for("Service.Startup.Failed")
    assert (site.children, site.state["UsedPorts"]) == ([], [])
    assert len({message["ProcessID"] for message in site.script.requests}) == processes
    assert site.session_service.actions == ["Service.Startup.Failed"]


def test_expected_ends_are_reported_as_completed_and_forgotten_ones_not_at_all(site):
    leaving, staying = site.start_running(2), site.start_running(3)
    request(site, "Service.Disconnected", {"Session.ID": "s", "Service.ID": 2})
    request(site, "Session.Shutdown", {"Session.ID": "s"})
    for process in (leaving, staying):
        os.kill(process, signal.SIGTERM)

    site.session_service.wait_for("ShutdownCompleted")
    site.wait_until_clean()
    assert site.session_service.requests == [{"action": "ShutdownCompleted", "Service.ID": 3, "Session.ID": "s"}]
    request(site, "Session.ShutdownCompleted", {"Session.ID": "s"})
    assert site.state["AliveSessions"] == []


def test_services_that_should_end_and_do_not_are_killed(certificates):
    with Site(certificates, BRAVINE_TIME_SCALE="0.001") as site:
        site.start_running(2)
        staying = site.start_running(3)
        request(site, "Service.Disconnected", {"Session.ID": "s", "Service.ID": 2})
        wait_until(lambda: site.children == [staying])

        request(site, "Session.Shutdown", {"Session.ID": "s"})
        assert site.session_service.wait_for("ShutdownCompleted")["Service.ID"] == 3
        site.wait_until_clean()


@pytest.mark.parametrize("answer", ["Ok", "Failed"])
def test_a_shutdown_also_ends_the_service_that_is_being_initialised(site, answer):
    shut_down = threading.Event()
    site.script.replies["Initialize"] = lambda _: shut_down.wait() and status(answer)
    site.start()
    process = site.script.wait_for("Initialize")["ProcessID"]
    request(site, "Session.Shutdown", {"Session.ID": "s"})
    shut_down.set()

    if answer == "Ok":
        site.script.wait_for("Service.EmergencyShutdown")
        os.kill(process, signal.SIGTERM)
    site.session_service.wait_for("ShutdownCompleted")
    site.wait_until_clean()
    assert (site.running, site.state["RequestedServices"], len(site.script.received("Initialize"))) == ([], [], 1)


def test_the_relay_is_awaited_started_again_when_it_fails_and_then_watched(site):
    answers = iter(["Failed"] * 3 + ["False"] * 5)
    site.script.replies["Relay.CheckStartupCompleted"] = lambda _: status(next(answers, "True"))

    result, what = site.start(action="Service.Start.Relay", type="SocketForwarder")
    websocket, url = (f"127.0.0.1:{site.port + offset}" for offset in (3, 4))
    assert (result, json.loads(what)) == ("Ok", {"Service.URL": url, "Websocket.URL": websocket})
    [relay] = site.children
    assert arguments_of(relay)[1:3] == [url, websocket]

    os.kill(relay, signal.SIGKILL)
    site.session_service.wait_for("Session.ServiceFailure")
    site.wait_until_clean()


@pytest.mark.parametrize("closes", [True, False], ids=["client closes its session", "client vanishes"])
def test_a_relay_whose_client_has_left_ends_the_session_only_when_the_client_did_not_close_it(site, closes):
    # The relay ends with code 0 when its client disconnects, and the client's request to close the session may reach
    # this site only after that end has been seen.
    site.script.replies["Relay.CheckStartupCompleted"] = status("True")
    site.script.replies["Client.Left"] = "End"
    result, what = site.start(id=1, action="Service.Start.Relay", type="SocketForwarder")
    assert result == "Ok"
    relay = SimpleNamespace(port=int(json.loads(what)["Service.URL"].rpartition(":")[2]), certificates=site.certificates)
    with pytest.raises(Exception):
        request_text(relay, "Client.Left")
    wait_until(lambda: site.state["FailedServices"] or site.session_service.requests)

    if closes:
        request(site, "Session.Shutdown", {"Session.ID": "s"})
        site.session_service.wait_for("ShutdownCompleted")
        site.wait_until_clean()
        time.sleep(0.5)
        assert site.session_service.requests == [{"action": "ShutdownCompleted", "Service.ID": 1, "Session.ID": "s"}]
    else:
        site.session_service.wait_for("Session.ServiceFailure")
        site.wait_until_clean()
        assert site.session_service.actions == ["Session.ServiceFailure"]
