"""The site session service with the real hub and real relays. The directory and the sessions' services are scripted."""

import contextlib
import json
import stat
import threading

import pytest

from bravine_testing.host import HostedService, wait_until
from bravine_testing.peers import ScriptedPeer, request, request_text, status
from bravine_testing.sandbox import BIN_FOLDER, release_port, reserve_port_block
from bravine_testing.sessions import (PASSWORDS, RelayClient, certificates, collection_of, credential_service, keep,
                                      opening, start_hub, start_relay)

LIBRARY = BIN_FOLDER / "SiteSessionService.so"
AS_CLIENT = "execute-one-way-tls"
OK = ("Ok", "")
SHORT_PERIODS = {"BRAVINE_TIME_SCALE": "0.01"}
DATABASE_PASSWORD = "password for the database"
COLLECTION = collection_of("Antenna")
CLIENT, MODEL, TREE = 1, 2, 3


@contextlib.contextmanager
def port_block():
    """The site's block of ports for one test. All tests that run side by side share few blocks, and this file would
    use up many of them if each test kept its own."""
    first = reserve_port_block()
    try:
        yield first
    finally:
        release_port(first)


class BackEnd:
    """Holds sessions of the project "Antenna", one after the other."""

    def __init__(self, certificates, keep, variables=None, logger=""):
        self.certificates, self.keep = certificates, keep
        self.credentials = keep(credential_service(certificates))
        self.directory = keep(ScriptedPeer(certificates, {"Service.Start.Relay": self._start_relay}))
        self.hub = keep(start_hub(certificates, self.credentials.url, logger=logger))
        request(self.hub, "HubDirectoryService.New", {"HubDirectoryService.URL": self.directory.url})
        self.site = keep(
            HostedService(LIBRARY, certificates, ("", "{url}", self.hub.url), variables, port=keep(port_block())))

    def _start_relay(self, message):
        self.relay = self.keep(start_relay(self.certificates))
        request(self.relay, "Relay.CheckStartupCompleted", {"IniData": message["IniData"]})
        return status("Ok", {"Service.URL": self.relay.url, "Websocket.URL": self.relay.websocket_url})

    def request_session(self, changes=None, route=AS_CLIENT):
        members = {**opening("Antenna"), "Project.Name": "Antenna", "Collection.Name": COLLECTION, "Username": "ada",
                   "Session.Type": "Hierarchical", "Settings.UserCollection": "Settings-2", "DB.Username": "Session-1",
                   "DB.Password": DATABASE_PASSWORD, "Service.Name": "UI", "Service.Type": "UI", "Service.URL": "",
                   "Start.Relay": True}
        return request(self.site, "Session.New", {**members, **(changes or {})}, route)

    def place(self):
        assert request(self.hub, "Session.New", opening("Antenna"), AS_CLIENT) == ("Ok", self.site.url)

    def create(self, changes=None, route=AS_CLIENT):
        self.place()
        result, what = self.request_session(changes, route)
        assert result == "Ok", what
        self.created = json.loads(what)
        self.model, self.tree = (self.keep(ScriptedPeer(self.certificates)) for _ in range(2))

    def connect(self):
        self.client = self.keep(
            RelayClient(self.certificates, self.created["Websocket.URL"], self.created["Session.Secret"]))

    def confirm_services(self):
        for id, service in ((TREE, self.tree), (MODEL, self.model)):
            assert self.about(id, "Service.Confirm", {"Service.URL": service.url})[0] == "Ok"

    def open(self, changes=None):
        self.create(changes)
        self.connect()
        self.confirm_services()
        self.relayed("Service.Confirm")
        assert self.next_action() == "Run"
        self.tree.wait_for("Run")
        return self

    def about(self, id, action, members=None, route="execute"):
        members = {"Session.ID": f"Antenna:{COLLECTION}", "Service.ID": id, **(members or {})}
        return request(self.site, action, members, route)

    def relayed(self, action):
        message = {"action": action, "Session.ID": f"Antenna:{COLLECTION}", "Service.ID": CLIENT}
        reply = json.loads(self.client.execute(self.site.url, message))
        return reply["Status"], reply["What"]

    def reaches(self, service):
        return self.client.execute(service.url, {"action": "Ping"}) == "Ping"

    def next_action(self):
        return json.loads(self.client.receive()[3])["action"]

    def close(self):
        proof = {"Session.Secret": self.created["Session.Secret"]}
        assert self.about(CLIENT, "Session.Shutdown", proof, AS_CLIENT) == OK

    def report_ended(self, *ids):
        for id in ids:
            assert self.is_locked()
            assert self.about(id, "ShutdownCompleted") == OK
        wait_until(lambda: not self.is_locked())

    def is_locked(self):
        members = {"Project.Name": "Antenna", "LoggedInUsername": "ada", "LoggedInUserPassword": PASSWORDS["ada"]}
        return request(self.hub, "Check.ProjectOpen", members)[0] == "True"

    def state(self):
        return json.loads(request_text(self.site, "Debug.Info.Get"))


@pytest.fixture
def back_end(certificates, keep):
    return BackEnd(certificates, keep)


def names(run_data):
    return [service["Name"] for service in run_data["Services"]]


def test_a_session_starts_runs_closes_and_opens_again(back_end):
    b = back_end
    b.create()
    start = b.directory.wait_for("Service.Start.Multiple")
    assert [(entry["Service.ID"], entry["Service.Name"]) for entry in start["Session.Services"]] == [
        (MODEL, "Model"), (TREE, "ProjectTreeService")]
    assert start["IniData"] == b.created["IniData"]
    # The settings are those of the account, which the credential service names, not those that the client named.
    assert b.created["IniData"].items() >= {
        "ServiceID": CLIENT, "Type": "UI", "SessionServiceURL": b.site.url, "AuthUrl": b.credentials.url,
        "Username": "ada", "DatabasePassword": DATABASE_PASSWORD, "UserCollection": "Settings-1"}.items()
    secret = b.created["Session.Secret"]
    assert len(secret) == 64 and secret not in json.dumps(start)

    b.connect()
    assert b.relayed("Service.CheckStartupCompleted")[0] == "False"
    assert not b.reaches(b.model)
    b.confirm_services()
    assert b.relayed("Service.CheckStartupCompleted")[0] == "True"
    assert b.model.actions == []

    # While the model handles "Run", the site still answers, and the next service waits.
    seen = []
    b.model.replies["Run"] = lambda _: seen.append((len(b.state()["Sessions"]), b.tree.actions)) or ""
    assert names(json.loads(b.relayed("Service.Confirm")[1])["RunData"]) == ["Model", "ProjectTreeService"]
    assert b.next_action() == "Run"
    assert names(b.tree.wait_for("Run")["RunData"]) == ["UI", "Model"]
    assert seen == [(1, [])]
    assert b.reaches(b.model)

    b.close()
    assert "Session.Shutdown" in b.directory.actions
    assert not b.reaches(b.model)
    b.tree.wait_for("Shutdown")
    assert b.model.actions == b.tree.actions == ["Run", "Service.PreShutdown", "Shutdown"]
    b.report_ended(MODEL, TREE)
    b.directory.wait_for("Session.ShutdownCompleted")

    assert b.open().created["Session.Secret"] != secret


def test_strangers_neither_open_nor_close_a_session(back_end):
    b = back_end
    assert b.request_session() == ("Failed", "Failed to confirm session at HSS")
    b.place()
    attacks = [
        {"LoggedInUserPassword": "guess"},
        {"LoggedInUsername": "bob", "LoggedInUserPassword": PASSWORDS["bob"]},
        {"Username": "bob"},
        {"Collection.Name": "Data-2"},
        {"Project.Name": "Other"},
    ]
    for changes in attacks:
        assert b.request_session(changes)[0] == "Failed", changes
    assert b.directory.actions == []

    assert b.request_session()[0] == "Ok"
    for members in ({}, {"Session.Secret": ""}, {"Session.Secret": "0" * 64}):
        assert b.about(CLIENT, "Session.Shutdown", members, AS_CLIENT)[0] == "Failed"
    for action in ("Service.Confirm", "Session.ServiceFailure", "Service.Closing", "Session.AddMandatory",
                   "Debug.Info.Get"):
        assert b.about(MODEL, action, {}, AS_CLIENT) == ("Failed", f'Unknown action received: "{action}"')
    assert "Session.Shutdown" not in b.directory.actions

    assert b.about(CLIENT, "Session.Shutdown") == OK
    wait_until(lambda: not b.is_locked())


def test_a_session_has_its_projects_type_whatever_type_the_client_names(back_end):
    b = back_end.open({"Session.Type": "Development"})
    started = b.directory.received("Service.Start.Multiple")[0]["Session.Services"]
    assert [entry["Service.Name"] for entry in started] == ["Model", "ProjectTreeService"]
    assert [session["SessionType"] for session in b.state()["Sessions"]] == ["Hierarchical"]


def test_a_failed_creation_leaves_neither_lock_nor_relay(back_end):
    b = back_end

    def refusal(changes=None):
        b.place()
        result, what = b.request_session(changes)
        assert result == "Failed" and not b.is_locked() and b.state()["Sessions"] == []
        return what

    b.credentials.project_types["Antenna"] = "Novel"
    assert refusal({"Session.Type": "Hierarchical"}) == \
        'No mandatory services registered for the session { "Type": "Novel" }'
    del b.credentials.project_types["Antenna"]
    assert b.directory.received("Service.Start.Relay") == []

    b.directory.replies["Service.Start.Multiple"] = status("Failed", "not offered")
    assert refusal() == "Failed to start services. Reason: not offered"
    assert b.relay.process.wait(60) == 0
    assert b.directory.actions[-2:] == ["Session.Shutdown", "Session.ShutdownCompleted"]
    # The relay's site reports its end after the session has been given up.
    assert b.about(CLIENT, "ShutdownCompleted") == OK

    b.directory.replies["Service.Start.Relay"] = status("Failed")
    assert refusal() == "Failed to start relay service"


@pytest.mark.parametrize("cause", ["report", "lost ping", "wrong ping"])
def test_a_failed_service_ends_the_session(certificates, keep, cause):
    b = BackEnd(certificates, keep, SHORT_PERIODS).open()
    if cause == "report":
        assert b.about(MODEL, "Session.ServiceFailure") == OK
    else:
        b.model.replies["Ping"] = None if cause == "lost ping" else "Pong"

    assert b.relay.process.wait(60) == 0
    assert b.tree.wait_for("Service.EmergencyShutdown")["Session.Exists"] is False
    assert (b.model.actions, b.tree.actions) == (["Run"], ["Run", "Service.EmergencyShutdown"])
    b.report_ended(CLIENT, TREE)


def test_without_reports_the_project_is_freed_once_no_service_answers(certificates, keep):
    b = BackEnd(certificates, keep, SHORT_PERIODS).open()
    b.close()
    b.tree.wait_for("Shutdown")
    b.tree.stop()
    b.model.wait_for("Ping", len(b.model.received("Ping")) + 3)
    assert b.is_locked() and "Service.EmergencyShutdown" not in b.model.actions

    b.model.stop()
    wait_until(lambda: not b.is_locked())


LATE_REPORTS = ["ShutdownCompleted", "Service.Closing", "Session.ServiceFailure", "Service.Startup.Failed"]


def logged(logger, flag):
    """The texts of the site's records with that flag."""
    records = [record["LogMessage"] for record in logger.received("Log")]
    return [record["Log.Message"] for record in records
            if flag in record["Log.Flags"] and record["Log.Service"] == "SiteSessionService"]


def test_reports_that_arrive_after_the_end_of_their_session_are_no_errors(certificates, keep):
    logger = keep(ScriptedPeer(certificates))
    b = BackEnd(certificates, keep, SHORT_PERIODS, logger=logger.url)
    request(b.hub, "Logger.SetGlobal", {"Flags": ["Detailed", "Warning", "Error"]})
    b.open()
    b.close()
    b.model.wait_for("Shutdown")
    b.tree.wait_for("Shutdown")
    # The session's pings find the processes gone before their site directory has noticed.
    b.model.stop()
    b.tree.stop()
    wait_until(lambda: not b.is_locked())

    for action in LATE_REPORTS:
        for id in (MODEL, TREE):
            assert b.about(id, action) == OK, action
    assert sum("reported for an ended session" in text for text in logged(logger, "Detailed")) == len(LATE_REPORTS) * 2
    assert b.state()["Sessions"] == []
    assert logged(logger, "Error") == []

    # The project opens again under the same session ID, whose reports are no longer late.
    b.open()
    b.close()
    b.report_ended(MODEL, TREE)
    assert logged(logger, "Error") == []

    for action in LATE_REPORTS:
        assert b.about(MODEL, action, {"Session.ID": "Antenna:Data-9"}) == (
            "Failed", 'Session "Antenna:Data-9" not found'), action
    assert logged(logger, "Error").count('Session not found "Antenna:Data-9"') == len(LATE_REPORTS)


def test_a_session_that_nobody_joins_is_given_up(certificates, keep):
    b = BackEnd(certificates, keep, {"BRAVINE_TIME_SCALE": "0.001"})
    # Only the back end's own tools take part without a relay; a client names no address of its own.
    for relay in [{"Start.Relay": False}, {"Start.Relay": "true"}]:
        assert b.request_session(relay) == ("Failed", "A client opens a session only with a relay")
    b.create({"Start.Relay": False}, route="execute")
    wait_until(lambda: not b.is_locked())
    assert "Session.Shutdown" in b.directory.actions


def test_a_failed_start_is_told_to_the_waiting_client(back_end):
    b = back_end
    b.create()
    b.connect()
    b.about(TREE, "Service.Confirm", {"Service.URL": b.tree.url})
    assert b.about(MODEL, "Service.Startup.Failed") == OK
    assert b.relayed("Service.CheckStartupCompleted")[0] == "Failed"
    b.tree.wait_for("Service.EmergencyShutdown")
    b.report_ended(TREE)


def test_a_service_that_hangs_in_run_does_not_hold_up_the_shutdown(back_end):
    b = back_end
    b.create()
    b.connect()
    released = threading.Event()
    b.model.replies["Run"] = lambda _: released.wait(120) and ""
    b.confirm_services()
    b.relayed("Service.Confirm")
    b.model.wait_for("Run")

    b.close()
    b.tree.wait_for("Shutdown")
    released.set()
    b.report_ended(MODEL, TREE)
    assert "Run" not in b.tree.actions


def test_a_running_session_hears_of_changes_and_survives_a_service_that_leaves(back_end, certificates, keep):
    b = back_end.open({"Hidden": True})
    assert names(b.model.wait_for("Run")["RunData"]) == ["ProjectTreeService"]
    assert b.relayed("Service.Show") == OK
    assert b.model.wait_for("Service.Connected")["Service.URL"] == b.relay.url

    shelf = keep(ScriptedPeer(certificates))
    assert not b.reaches(shelf)
    request(b.hub, "ShelfSerivce.New", {"ShelfSerivce.URL": shelf.url})
    assert b.next_action() == "ShelfSerivce.New"
    assert b.reaches(shelf)

    request(b.hub, "Logger.SetGlobal", {"Flags": ["Error"]})
    assert b.next_action() == "Logger.SetFlags"
    assert b.tree.wait_for("Logger.SetFlags")["Flags"] == ["Error"]

    assert b.about(MODEL, "ShutdownCompleted") == OK
    assert b.about(TREE, "Service.Closing") == OK
    assert b.directory.received("Service.Disconnected")[0]["Service.ID"] == TREE
    assert b.model.wait_for("Service.Disconnected")["Service.Name"] == "ProjectTreeService"
    assert b.reaches(b.model) and not b.reaches(b.tree) and b.is_locked()
    session, = json.loads(request_text(b.site, "System.GetInformation"))["Sessions"]
    assert [service["Service.Name"] for service in session["Session.Services"]] == ["UI", "Model"]


@pytest.mark.parametrize("variables", [SHORT_PERIODS, None], ids=["at the next check", "after a lost request"])
def test_a_restarted_hub_learns_the_sessions_again(certificates, keep, variables):
    b = BackEnd(certificates, keep, variables).open()
    b.hub.stop()
    if not variables:
        other = {**opening("Other"), "Project.Name": "Other", "Collection.Name": collection_of("Other")}
        assert b.request_session(other) == ("Failed", "Failed to confirm session at HSS")
    b.hub = keep(start_hub(certificates, b.credentials.url, port=b.hub.port))

    wait_until(b.is_locked)
    assert b.reaches(b.model)
    b.close()
    b.report_ended(MODEL, TREE)
    b.directory.wait_for("Session.ShutdownCompleted")


def test_a_site_that_the_hub_has_forgotten_registers_again_and_ends_when_refused(certificates, keep):
    hub = keep(ScriptedPeer(certificates, {"SessionService.New": status("Ok", {"Service.ID": 7}),
                                           "SessionService.CheckRegistered": status("True")}))
    site = keep(HostedService(LIBRARY, certificates, ("", "{url}", hub.url), SHORT_PERIODS))
    assert request(site, "Session.New", {"Start.Relay": True}, AS_CLIENT) == ("Failed", "No hub directory service connected")
    assert hub.wait_for("SessionService.CheckRegistered", 2)["Service.ID"] == 7
    assert len(hub.received("SessionService.New")) == 1

    directory = keep(ScriptedPeer(certificates))
    assert request(site, "HubDirectoryService.New", {"HubDirectoryService.URL": directory.url}) == OK
    wait_until(lambda: json.loads(request_text(site, "Debug.Info.Get"))["HDSConnected"])

    hub.replies.update({"SessionService.New": status("Failed"), "SessionService.CheckRegistered": status("False")})
    assert site.process.wait(60) == 1202 % 256


def test_the_table_of_mandatory_services_can_be_changed(back_end):
    def change(action, name, session_type="Hierarchical"):
        members = {"Session.Type": session_type, "Service.Name": name, "Service.Type": name}
        return request(back_end.site, f"Session.{action}Mandatory", members)[0]

    assert [change("Add", "MODEL"), change("Remove", "Absent"), change("Remove", "Model", "Novel")] == ["Failed"] * 3
    assert change("Remove", "projecttreeservice") == change("Add", "Extra") == change("Add", "Solo", "Novel") == "Ok"

    table = {entry["Session.Type"]: [service["Service.Name"] for service in entry["Session.Services"]]
             for entry in json.loads(request_text(back_end.site, "Get.MandatoryServices"))}
    assert table.pop("Novel") == ["Solo"] and table["Hierarchical"] == ["Model", "Extra"]
    assert len(table) == 9 and all(services[0] == "Model" for services in table.values())


def test_services_in_debug_mode_are_started_by_hand_from_private_files(certificates, keep, tmp_path):
    deployment = tmp_path / "Deployment"
    deployment.mkdir()
    b = BackEnd(certificates, keep, {"BRAVINE_DEV_ROOT": str(tmp_path)})

    def debug(name, session_type="Other"):
        members = {"Session.Type": session_type, "Service.Name": name, "Service.Type": name}
        request(b.site, "Session.AddMandatory", members)
        assert request(b.site, "Service.DebugEnable", {"Service.Name": name}) == OK

    def start_relay_by_hand():
        wait_until((deployment / "socketforwarder.cfg").exists)
        start = json.loads((deployment / "socketforwarder.cfg").read_text())
        keep(start_relay(certificates, start["Websocket.URL"], port=int(start["Service.URL"].split(":")[1])))

    assert request(b.site, "Service.DebugEnable", {"Service.Name": "Unlisted"})[0] == "Failed"
    debug("Model", "Escape")
    debug("../outside", "Escape")
    b.place()
    b.credentials.project_types["Antenna"] = "Escape"
    assert b.request_session()[0] == "Failed"
    del b.credentials.project_types["Antenna"]
    assert list(tmp_path.rglob("*.cfg")) == b.state()["BlockedPorts"] == []

    debug("SocketForwarder")
    threading.Thread(target=start_relay_by_hand).start()
    b.open()
    started = b.directory.wait_for("Service.Start.Multiple")["Session.Services"]
    assert [entry["Service.ID"] for entry in started] == [TREE]
    file = deployment / "model.cfg"
    assert stat.S_IMODE(file.stat().st_mode) == 0o600
    assert json.loads(file.read_text())["IniData"]["ServiceID"] == MODEL
    assert len(b.state()["BlockedPorts"]) == 3

    b.close()
    b.model.wait_for("Shutdown")
    b.report_ended(TREE)
    assert list(tmp_path.rglob("*.cfg")) == b.state()["BlockedPorts"] == []


def test_no_secret_is_logged_or_shown(certificates, keep):
    logger = keep(ScriptedPeer(certificates))
    b = BackEnd(certificates, keep, logger=logger.url)
    flags = ["Information", "Detailed", "Warning", "Error", "InboundMessage", "OneWayTLSMessage", "OutgoingMessage"]
    request(b.hub, "Logger.SetGlobal", {"Flags": flags})
    b.open()
    shown = json.dumps(b.state())
    b.close()

    log = json.dumps(logger.received("Log"))
    assert "Service.Start.Relay" in log and "Session.Authorize" in log and "UI.TTB.TabOrder" in log
    for secret in (DATABASE_PASSWORD, PASSWORDS["ada"], b.created["Session.Secret"]):
        assert secret not in log + shown


@pytest.mark.parametrize("url, exit_code",
                         [("", 1102), ("localhost", 7801), ("localhost:-1", 7801), ("localhost:80a", 7801)])
def test_an_unusable_own_address_ends_the_start(certificates, url, exit_code):
    with pytest.raises(RuntimeError, match=f"ended with {exit_code % 256}:"):
        HostedService(LIBRARY, certificates, ("", url, "hub:1"))
