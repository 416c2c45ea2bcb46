"""Sessions on real processes: their opening, their end in every way, and who may have one."""

import contextlib
import http.client
import json
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pymongo
import pytest
from bravine_testing.back_end import BackEnd
from bravine_testing.host import wait_until
from bravine_testing.machine import has_ended, listening_ports
from bravine_testing.sandbox import PORT_BLOCK_SIZE
from bravine_testing.unproven_connections import UnprovenConnections
from headless import Refused, SessionLost
from headless.relay import Relay
from headless.replies import content_of


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with BackEnd(tmp_path_factory.mktemp("installation"), variables={"BRAVINE_LOGGING_MODE": "ALL_LOG_FLAGS"}) as running:
        running.set_services("Development", ["DebugService"])
        yield running


def new_account(back_end):
    """With a project of the same name."""
    return back_end.new_account("user")


def open_and_close(back_end, account):
    with account.open_project(account.name) as session:
        assert session.execute("DebugService", "Ping") == "Ping"
        assert account.is_open(account.name)
    back_end.wait_until_idle()


def test_fifty_cycles_from_registration_to_close_leave_no_process_port_or_descriptor(tmp_path):
    with BackEnd(tmp_path) as back_end:
        back_end.set_services("Development", ["DebugService"])
        # The installer and the toolkit have ports of their own but are not started with the back end.
        pids = [back_end.process(name).pid for name in back_end.ports if name not in ("installer", "toolkit")]
        site = back_end.ports["site-directory"]
        session_ports = range(site + 1, site + PORT_BLOCK_SIZE)

        def descriptors():
            return [len(os.listdir(f"/proc/{pid}/fd")) for pid in pids]

        def cycle():
            account = new_account(back_end)
            open_and_close(back_end, account)
            assert listening_ports(session_ports) == set()

        for _ in range(10):
            cycle()
        settled = descriptors()
        for _ in range(40):
            cycle()

        # Each thread of a service keeps its connections, so the count wanders; a leak would add 40.
        wait_until(lambda: all(now <= before + 15 for now, before in zip(descriptors(), settled)))
        assert "ERROR" not in (back_end.installation.logs / "SiteDirectoryService.bvlog").read_text()
    assert [pid for pid in pids if not has_ended(pid)] == []
    assert listening_ports(set(back_end.ports.values()) | set(session_ports)) == set()


def test_two_sites_with_different_offers_serve_one_session(tmp_path):
    with BackEnd(tmp_path / "hub", "--services", "SocketForwarder") as hub:
        hub.set_services("Development", ["DebugService"])
        ada = new_account(hub)
        with pytest.raises(Refused, match="DebugService"):
            ada.open_project(ada.name)
        hub.wait_until_idle()

        without_authority = shutil.ignore_patterns("ca-key.pem")
        shutil.copytree(hub.installation.certificates, tmp_path / "site/certificates", ignore=without_authority)
        with BackEnd(tmp_path / "site", "--join", hub.url("hub"), "--services", "DebugService") as site:
            site.set_services("Development", ["DebugService"])
            with ada.open_project(ada.name) as session:
                assert list(hub.session_processes().values()) == ["SocketForwarder"]
                assert list(site.session_processes().values()) == ["DebugService"]
                assert session.execute("DebugService", "Ping") == "Ping"
            hub.wait_until_idle()
            wait_until(lambda: not site.session_processes())


def test_a_project_opens_again_at_once_after_its_session_was_closed(back_end):
    ada = new_account(back_end)
    # Each opening starts while the services of the session before are still ending, and waits for them.
    for _ in range(5):
        with ada.open_project(ada.name) as session:
            assert session.execute("DebugService", "Ping") == "Ping"
    back_end.wait_until_idle()


def test_the_logs_of_a_session_survive_the_next_ones(back_end):
    """A service of a session that failed has told what it knew in its log; the sessions after it must not wipe it."""
    logs = back_end.installation.logs
    back_end.wait_until_idle()
    first, second = new_account(back_end), new_account(back_end)
    open_and_close(back_end, first)
    open_and_close(back_end, second)

    # A service names its session's collection when it starts, and no other session has that name.
    collections = [account.project(account.name)["Collection"] for account in (first, second)]

    def project_in(path):
        text = path.read_text()
        return tuple(collection in text for collection in collections)

    assert project_in(logs / "DebugService.bvlog") == (False, True)
    assert project_in(logs / "DebugService.1.bvlog") == (True, False)
    # Older sessions move on, and no more than nine earlier runs are kept.
    for _ in range(10):
        open_and_close(back_end, second)
    assert project_in(logs / "DebugService.9.bvlog") == (False, True)
    assert not (logs / "DebugService.10.bvlog").exists()


@pytest.mark.parametrize("victim", ["DebugService", "SocketForwarder", "websocket"])
def test_a_failure_ends_the_session_and_the_project_opens_again(back_end, victim):
    ada = new_account(back_end)
    with ada.open_project(ada.name) as session:
        if victim == "websocket":
            session.relay.close(abruptly=True)
        else:
            os.kill(next(pid for pid, name in back_end.session_processes().items() if name == victim), signal.SIGKILL)
        session.wait_until_lost()
        back_end.wait_until_idle()
    open_and_close(back_end, ada)


def test_a_session_whose_site_directory_has_died_still_frees_its_project(tmp_path):
    with BackEnd(tmp_path, variables={"BRAVINE_TIME_SCALE": "0.1"}) as back_end:
        back_end.set_services("Development", ["DebugService"])
        ada = new_account(back_end)
        with ada.open_project(ada.name):
            os.kill(back_end.process("site-directory").pid, signal.SIGKILL)
        wait_until(lambda: not ada.is_open(ada.name))


def test_a_restarted_hub_keeps_sessions_and_their_locks(tmp_path):
    with BackEnd(tmp_path, variables={"BRAVINE_TIME_SCALE": "0.1"}) as back_end:
        back_end.set_services("Development", ["DebugService"])
        ada = new_account(back_end)
        hub = back_end.process("hub")
        command, variables = (Path(f"/proc/{hub.pid}/{name}").read_text().split("\0")[:-1] for name in ("cmdline", "environ"))

        with ada.open_project(ada.name) as session:
            hub.stop()
            restarted = subprocess.Popen(command, env=dict(entry.split("=", 1) for entry in variables), cwd=tmp_path,
                                         stdout=subprocess.DEVNULL)
            try:
                wait_until(lambda: back_end.installation.ask(back_end.url("hub"), "Ping") and ada.is_open(ada.name))
                assert session.execute("DebugService", "Ping") == "Ping"
                with pytest.raises(Refused):
                    ada.open_project(ada.name)
                session.close()
                back_end.wait_until_idle()
                open_and_close(back_end, ada)
            finally:
                restarted.kill()


def test_a_project_is_read_and_opened_by_others_only_while_it_is_shared(back_end):
    ada, bob = new_account(back_end), new_account(back_end)
    project = ada.project(ada.name)
    members = bob.opening_members(project)
    group = ada.ask("CreateGroup", GroupName="Team")["groupName"]
    ada.ask("AddUserToGroup", GroupName=group, Username=bob.name)

    with back_end.database(bob) as database:
        def assert_closed_to_bob():
            with pytest.raises(pymongo.errors.OperationFailure, match="not authorized"):
                database.Projects[project["Collection"]].find_one()
            with pytest.raises(Refused):
                bob.client.ask(back_end.url("hub"), "Session.New", members)

        assert_closed_to_bob()
        ada.ask("AddGroupToProject", GroupName=group, ProjectName=ada.name)
        database.Projects[project["Collection"]].find_one()
        bob.open_project(ada.name).close()
        back_end.wait_until_idle()
        ada.ask("RemoveGroupFromProject", GroupName=group, ProjectName=ada.name)
        assert_closed_to_bob()


def test_attacks_on_a_session_are_refused_and_leave_it_running(back_end):
    ada, eve = new_account(back_end), new_account(back_end)
    ada.create_project("Closed", "Development")
    hub, site, ask = back_end.url("hub"), back_end.url("site-session"), eve.client.ask
    closed = eve.opening_members(ada.project("Closed"))
    own = eve.opening_members(eve.project(eve.name))
    as_ada = {"User.Name": ada.name, "Username": ada.name}

    with ada.open_project(ada.name) as victim, eve.open_project(eve.name) as attacker:
        attacks = {
            "opening without a login": lambda: ask(hub, "Session.New", {"Session.ID": closed["Session.ID"], **as_ada}),
            "opening with a guessed password": lambda: ask(hub, "Session.New", {**closed, **as_ada, "LoggedInUsername": ada.name}),
            "opening under the owner's name": lambda: ask(hub, "Session.New", {**closed, **as_ada}),
            "opening past the hub": lambda: ask(site, "Session.New", closed),
            "opening another collection": lambda: ask(hub, "Session.New", {**own, "Session.ID": f"{eve.name}:{closed['Collection.Name']}"}),
            "closing without the secret": lambda: ask(site, "Session.Shutdown", victim.identity),
            "closing with another secret": lambda: ask(site, "Session.Shutdown", {**victim.identity, "Session.Secret": attacker.secret}),
            "closing through the own relay": lambda: attacker.execute(site, "Session.Shutdown", victim.identity),
            "feigning a failure": lambda: ask(site, "Session.ServiceFailure", victim.identity),
            "freeing the lock": lambda: ask(hub, "Session.ShutdownCompleted", victim.identity),
            "posing as a site": lambda: ask(hub, "SessionService.New", {"Service.URL": "127.0.0.1:1"}),
            "reaching another session's service": lambda: attacker.execute(victim.urls["DebugService"], "Shutdown"),
            "reaching a directory service": lambda: attacker.execute(back_end.url("site-directory"), "Debug.Info.Get"),
            "reading another's log": lambda: ask(eve.client.logger_url, "Logger.GetUserLogs", {**eve.proof, **as_ada}),
            "reading a log with a guessed password": lambda: ask(
                eve.client.logger_url, "Logger.GetUserLogs", {**eve.proof, **as_ada, "LoggedInUsername": ada.name}),
        }
        for name, attack in attacks.items():
            with pytest.raises(Refused):
                attack()
                pytest.fail(name)

        with pytest.raises(SessionLost):
            Relay(victim.websocket_url, eve.client.tls, attacker.secret, print, lambda: None).execute(site, {"action": "Ping"})
        assert victim.execute("DebugService", "Ping") == "Ping"
        assert ada.is_open(ada.name) and not ada.is_open("Closed")
    back_end.wait_until_idle()


def test_the_clients_certificate_opens_the_database_and_no_protected_route(back_end):
    ada = new_account(back_end)
    with ada.database() as database:
        assert database.Projects.Catalog.find_one({"project_name": ada.name})

    ada.client.tls.load_cert_chain(back_end.installation.client_files / "certificateKeyFile.pem")
    connection = http.client.HTTPSConnection(back_end.url("hub"), context=ada.client.tls, timeout=120)
    with contextlib.closing(connection), contextlib.suppress(OSError):
        connection.request("POST", "/execute", json.dumps({"action": "Debug.Info.Get"}))
        assert "SessionToSssList" not in connection.getresponse().read().decode()


def test_database_connections_that_never_log_in_from_many_addresses_keep_no_session_and_no_user_out(back_end):
    """With the certificate that every client holds, 600 addresses each say hello every 10 s as a driver's monitor does,
    more than may stay, and 300 more ping until they are closed; none of them logs in, and each opens again at once."""
    ada = new_account(back_end)
    files = back_end.installation.client_files
    unproven = [back_end.ports["database"], files / "ca.pem", files / "certificateKeyFile.pem"]
    with ada.database() as database, UnprovenConnections(*unproven, "hello", 10, 0, 600) as monitors, \
            UnprovenConnections(*unproven, "ping", 1, 600, 300) as pingers:
        ends = time.monotonic() + 40
        while time.monotonic() < ends:
            open_and_close(back_end, ada)
            assert database.Projects.Catalog.find_one({"project_name": ada.name})
            with ada.database() as again:
                assert again.Projects.Catalog.find_one({"project_name": ada.name})
    assert monitors.opened >= 600 and pingers.closed >= 300 * 4, (monitors.opened, pingers.closed)


def test_users_get_their_own_records_and_no_log_holds_a_secret(back_end):
    ada = new_account(back_end)
    # The desktop client keeps the scrambled form, which the service can read back, and proves its login with it.
    login = {"Username": ada.name, "Password": ada.password, "EncryptedPassword": False}
    scrambled = ada.client.ask(ada.client.credentials_url, "Login", login)["Password"]
    ada.ask("GetUserData", Username=ada.name, LoggedInUserPassword=scrambled, EncryptedPassword=True)
    with ada.open_project(ada.name) as session:
        pass
    back_end.wait_until_idle()

    own = content_of(ada.client.ask(ada.client.logger_url, "Logger.GetUserLogs", {**ada.proof, "User.Name": ada.name}))
    assert {record["Log.User"] for record in own} == {ada.name}

    listener = {"Service.URL": "127.0.0.1:1"}
    collected = json.dumps(back_end.ask("logger", "Service.Register", listener))
    assert "Session.New" in collected and "IniData" in collected
    logs = collected + back_end.log_text()
    secrets = [ada.password, ada.database_password, session.secret, back_end.installation.administrator_password()]
    secrets.append(scrambled)
    assert [secret for secret in secrets if secret in logs] == []
