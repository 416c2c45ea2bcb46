"""The hub session service in the real host, among scripted sites."""

import base64
import concurrent.futures
import json
import os
import time

import pytest

from bravine_testing.database import ADMIN_PASSWORD, ADMIN_USER, database_server
from bravine_testing.host import wait_until
from bravine_testing.peers import ScriptedPeer, request, request_text, status
from bravine_testing.sessions import (PASSWORDS, certificates, credential_service, keep, opening, session_id,
                                      start_hub)

AS_CLIENT = "execute-one-way-tls"
OK = ("Ok", "")


@pytest.fixture
def credentials(certificates, keep):
    return keep(credential_service(certificates))


@pytest.fixture
def hub(certificates, credentials, keep):
    return keep(start_hub(certificates, credentials.url, database="tls@database:1"))


@pytest.fixture
def peer(certificates, keep):
    return lambda: keep(ScriptedPeer(certificates))


def register(hub, site, projects=()):
    sessions = [{"Session.ID": session_id(name), "Session.User": "bob", "State": ["SssConfirmed"]} for name in projects]
    result, what = request(hub, "SessionService.New", {"Service.URL": site.url, "Sessions": sessions, "IniList": []})
    assert result == "Ok"
    return json.loads(what)


def place(hub, project, user="ada"):
    return request(hub, "Session.New", opening(project, user), AS_CLIENT)


def from_site(hub, action, project, site_id, user="ada"):
    return request(hub, action, {"Session.ID": session_id(project), "User.Name": user, "Service.ID": site_id})


def proof(user):
    return {"LoggedInUsername": user, "LoggedInUserPassword": PASSWORDS[user]}


def holder(hub, project, user="ada"):
    result, user = request(hub, "Check.ProjectOpen", {"Project.Name": project, **proof(user)}, AS_CLIENT)
    return user if result == "True" else None


def is_closing(hub, project):
    reply = json.loads(request_text(hub, "Check.ProjectOpen", {"Project.Name": project, **proof("ada")}, AS_CLIENT))
    return reply.get("ReturnValues", {}).get("Session.Closing", False)


def test_sessions_go_to_the_least_loaded_site_and_lock_their_project(hub, peer):
    assert place(hub, "A") == ("Failed", "Failed to determine least loaded SSS")
    first, second = peer(), peer()
    assert register(hub, first, ["Running"])["Service.ID"] == 1
    assert register(hub, second)["Service.ID"] == 2

    assert [place(hub, name)[1] for name in ("A", "B: v2", "C")] == [second.url, first.url, second.url]
    assert place(hub, "A") == ("Failed", "Session already open in another instance")
    assert place(hub, "A", "bob") == place(hub, "A, renamed", "bob") == ("Failed", "Session open by other user")
    # A project is known by its collection, whatever its name has become since its session began.
    assert [holder(hub, name) for name in ("A", "B: v2", "B, renamed", "Running", "D")] == ["ada"] * 3 + ["bob", None]


def test_a_site_is_heard_while_the_hub_is_waiting_for_it(hub, peer):
    site = peer()
    register(hub, site)
    place(hub, "A")
    replies = []

    def report_first(_):
        replies.extend(from_site(hub, action, "A", 1) for action in ("Session.Confirm", "Session.ShutdownCompleted"))
        return status("Ok")

    site.replies["ShelfSerivce.New"] = report_first
    assert request(hub, "ShelfSerivce.New", {"ShelfSerivce.URL": "shelf:1"})[0] == "Ok"
    assert replies == [OK, OK] and holder(hub, "A") is None


def test_only_the_chosen_site_confirms_and_frees_a_session(hub, peer):
    site, directory = peer(), peer()
    register(hub, site)
    register(hub, peer())
    request(hub, "HubDirectoryService.New", {"HubDirectoryService.URL": directory.url})
    place(hub, "A")

    assert from_site(hub, "Session.Confirm", "B", 1) == ("Failed", "Session was not registered before.")
    assert from_site(hub, "Session.Confirm", "A", 2) == ("Failed", "Session registered at different SSS.")
    assert from_site(hub, "Session.Confirm", "A", 1, "Ada") == ("Failed", "Session user mismatch.")
    assert from_site(hub, "Session.Confirm", "A", 1) == OK
    assert from_site(hub, "Session.Confirm", "A", 1) == ("Failed", "Session confirmation failed.")

    assert from_site(hub, "Session.ShutdownCompleted", "A", 2)[0] == "Failed"
    assert holder(hub, "A") == "ada"
    assert from_site(hub, "Session.ShutdownCompleted", "A", 1) == OK
    assert holder(hub, "A") is None
    assert directory.requests == [
        {"action": "Session.ShutdownCompleted", "Session.ID": session_id("A"), "SessionService.URL": site.url}]


def test_opening_a_project_whose_session_is_closing_waits_for_its_end(certificates, credentials, keep, peer):
    # With a hundredth of the time, the wait for a session that does not end gives up after 0.6 seconds.
    hub = keep(start_hub(certificates, credentials.url, variables={"BRAVINE_TIME_SCALE": "0.01"}))
    site = peer()
    register(hub, site, ["Hung"])
    place(hub, "A")
    assert from_site(hub, "Session.Confirm", "A", 1) == OK

    assert from_site(hub, "Session.Shutdown", "A", 2)[0] == "Failed"
    assert holder(hub, "A") == "ada" and not is_closing(hub, "A")
    for project in ("A", "Hung", "Unknown"):
        assert from_site(hub, "Session.Shutdown", project, 1) == OK
    # The project stays locked until the site reports the end of its session, and a client may learn that it ends.
    assert holder(hub, "A") == "ada" and is_closing(hub, "A")

    with concurrent.futures.ThreadPoolExecutor(1) as opener:
        reopening = opener.submit(place, hub, "A", "bob")
        time.sleep(0.3)
        assert not reopening.done()
        assert from_site(hub, "Session.ShutdownCompleted", "A", 1) == OK
        assert reopening.result(timeout=10)[0] == "Ok"
    assert holder(hub, "A") == "bob" and not is_closing(hub, "A")
    assert place(hub, "A") == ("Failed", "Session open by other user")
    assert place(hub, "Hung") == ("Failed", "The project is still being closed. Please try again in a moment.")


def test_a_client_needs_a_login_and_access_to_lock_a_project(hub, peer, credentials):
    register(hub, peer())
    attacks = [
        ({"Session.ID": session_id("Private"), "User.Name": "ada"}, "Wrong login"),
        ({**opening("Private"), "LoggedInUserPassword": "guess"}, "Wrong login"),
        (opening("Private", "bob"), "No access"),
        ({**opening("A", "bob"), "User.Name": "ada"}, "The session's user is not the one who is logged in"),
        ({**opening("A"), "Session.ID": "A:Data-2"}, "The session ID is not that of the project"),
    ]
    for members, reason in attacks:
        assert request(hub, "Session.New", members, AS_CLIENT) == ("Failed", reason)
    # Nor does anyone learn who has a project open without a login that may open it.
    assert place(hub, "Private")[0] == "Ok"
    for members, reason in [({}, "Wrong login"), ({**proof("ada"), "LoggedInUserPassword": "guess"}, "Wrong login"),
                            (proof("bob"), "No access")]:
        assert request(hub, "Check.ProjectOpen", {"Project.Name": "Private", **members}, AS_CLIENT) == ("Failed", reason)
    assert holder(hub, "Private") == "ada"
    for action in ("Session.Confirm", "Session.ShutdownCompleted", "SessionService.New", "HubDirectoryService.New",
                   "ShelfSerivce.New", "Logger.SetGlobal", "Debug.Info.Get", "System.GetInformation"):
        assert request(hub, action, {}, AS_CLIENT) == ("Failed", f'Unknown action received: "{action}"')

    by_token = {"Session.ID": session_id("B"), "User.Name": "bob", "LoggedInUsername": "bob", "AuthToken": "token of bob"}
    assert request(hub, "Session.New", by_token, AS_CLIENT)[0] == "Ok"

    for no_grant in ("", "ERROR: Unknown action", status("Ok"), None):
        credentials.replies["Session.Authorize"] = no_grant
        assert place(hub, "A")[0] == "Failed"
    assert holder(hub, "A") is holder(hub, "Private") is None


def test_a_site_that_registers_again_keeps_its_id_and_replaces_its_running_sessions(hub, peer):
    site = peer()
    register(hub, site, ["Ended", "Running"])
    place(hub, "Waiting")

    assert register(hub, site, ["Running"])["Service.ID"] == 1
    assert [holder(hub, name) for name in ("Ended", "Running", "Waiting")] == [None, "bob", "ada"]
    assert from_site(hub, "Session.Confirm", "Waiting", 1) == OK
    for url, answer in ((site.url, "True"), ("another:1", "False")):
        assert request(hub, "SessionService.CheckRegistered", {"Service.ID": 1, "Service.URL": url})[0] == answer


def test_unconfirmed_sessions_expire_and_dead_sites_are_dropped(certificates, credentials, keep, peer):
    hub = keep(start_hub(certificates, credentials.url, variables={"BRAVINE_TIME_SCALE": "0.01"}))
    healthy, dead, confused = peer(), peer(), peer()
    for site, project in ((healthy, "Kept"), (dead, "A"), (confused, "B")):
        register(hub, site, [project])
    assert place(hub, "Unconfirmed") == ("Ok", healthy.url)
    dead.stop()
    confused.replies["Ping"] = status("Ok")

    wait_until(lambda: not any(holder(hub, name) for name in ("Unconfirmed", "A", "B")))
    assert holder(hub, "Kept") == "bob"
    assert json.loads(request_text(hub, "System.GetInformation"))["SiteSessionServices"] == [{"URL": healthy.url}]


def test_addresses_and_log_flags_reach_every_central_service(certificates, credentials, keep, peer):
    logger, site, directory = peer(), peer(), peer()
    hub = keep(start_hub(certificates, credentials.url, database="tls@database:1", logger=logger.url))
    assert "HubDirectoryService.URL" not in register(hub, site)

    assert request(hub, "HubDirectoryService.New", {"HubDirectoryService.URL": 5})[0] == "Failed"
    assert request(hub, "HubDirectoryService.New", {"HubDirectoryService.URL": directory.url}) == OK
    assert site.wait_for("HubDirectoryService.New")["HubDirectoryService.URL"] == directory.url

    assert request(hub, "ShelfSerivce.New", {}) == ("Failed", "ShelfService Url is already registered")
    shelf = {"ShelfSerivce.URL": "shelf:1"}
    site.replies["ShelfSerivce.New"] = None
    assert request(hub, "ShelfSerivce.New", shelf)[0] == "Retry"
    del site.replies["ShelfSerivce.New"]
    assert json.loads(request(hub, "ShelfSerivce.New", shelf)[1])["Service.DbUrl"] == "database:1"
    # A shelf that restarts under its URL is registered again, without a new round to the sites.
    status, text = request(hub, "ShelfSerivce.New", shelf)
    assert (status, json.loads(text)["Service.DbUrl"]) == ("Ok", "database:1")

    assert request(hub, "Logger.SetGlobal", {"Flags": ["Error"]}) == OK
    for receiver in (site, directory, credentials, logger):
        assert receiver.wait_for("Logger.SetGlobal")["Flags"] == ["Error"]

    common = {"Service.AuthUrl": credentials.url, "Global.LoggerUrl": logger.url, "Global.LogFlags": ["Error"]}
    assert json.loads(request(hub, "Get.GlobalServicesURL", {}, AS_CLIENT)[1]) == {
        **common, "Service.DbUrl": "database:1", "Service.HdsUrl": directory.url}
    assert register(hub, peer()) == {
        **common, **shelf, "Service.ID": 2, "Database.URL": "database:1", "HubDirectoryService.URL": directory.url}


def test_custom_templates_come_first_and_only_with_the_requests_own_login(database_server, keep):
    database = database_server.connect()
    database.Projects.Catalog.insert_one({})
    database.ProjectTemplates.Filter.insert_one(
        {"Information": "", "ProjectType": "3D Simulation", "BriefDescription": 5, "Description": "{not styled"})
    database.ProjectTemplates.Broken.insert_one({"Information": "something"})
    hub = keep(start_hub(database_server.certificates, "credentials:1", database=database_server.address))
    connection = hub.connect(with_certificate=False)

    def templates(password):
        body = {"action": "GetProjectTemplates", "DB.Username": ADMIN_USER, "DB.Password": password}
        connection.request("POST", f"/{AS_CLIENT}", json.dumps(body))
        return json.load(connection.getresponse())

    custom, *built_in = templates(ADMIN_PASSWORD)
    assert [custom[key] for key in ("Name", "Type", "Brief", "IsDefault")] == ["Filter", "3D Simulation", "", False]
    assert "{not styled" in json.dumps(custom["Description"])
    assert len(built_in) == 8 and all(entry["IsDefault"] for entry in built_in)
    assert templates("wrong") == built_in

    database.ProjectTemplates.Filter.update_one({}, {"$set": {"Description": json.dumps(built_in[0]["Description"])}})
    assert templates(ADMIN_PASSWORD)[0]["Description"] == built_in[0]["Description"]


def test_the_installer_is_handed_out_as_base64(certificates, keep, tmp_path):
    hub = keep(start_hub(certificates, "credentials:1", variables={"BRAVINE_DEV_ROOT": str(tmp_path)}))
    assert request_text(hub, "Get.PrepareFrontendInstaller", {}, AS_CLIENT) == "0"

    installer = tmp_path / "Deployment/FrontendInstaller/Install_Bravine_Frontend.exe"
    installer.parent.mkdir(parents=True)
    installer.write_bytes(os.urandom(100_000))
    text = base64.b64encode(installer.read_bytes()).decode()
    assert request_text(hub, "Get.PrepareFrontendInstaller", {}, AS_CLIENT) == str(len(text) + 1)
    assert request_text(hub, "Get.FrontendInstaller", {}, AS_CLIENT) == text

    installer.write_bytes(b"new")
    assert request_text(hub, "Get.FrontendInstaller", {}, AS_CLIENT) == "bmV3"


@pytest.mark.parametrize("database, credentials_url, exit_code",
                         [("tls@", "credentials:1", 1802), ("database:1", "", 1112)])
def test_a_missing_address_ends_the_start(certificates, database, credentials_url, exit_code):
    with pytest.raises(RuntimeError, match=f"ended with {exit_code % 256}:"):
        start_hub(certificates, credentials_url, database)


def test_a_user_has_at_most_five_sessions_among_all_sites_or_as_many_as_set(certificates, credentials, hub, keep, peer):
    first, second = peer(), peer()
    register(hub, first, ["Running"])
    register(hub, second)
    placed = {name: place(hub, name) for name in "ABCDE"}
    assert all(result == "Ok" for result, _ in placed.values())
    too_many = ("Failed", "You have as many projects open as one user may have at once (5). Please close one of them "
                          "first.")
    assert place(hub, "F") == too_many
    assert place(hub, "F", "bob")[0] == "Ok"

    site_of_a = 1 if placed["A"][1] == first.url else 2
    assert from_site(hub, "Session.ShutdownCompleted", "A", site_of_a) == OK
    assert place(hub, "G")[0] == "Ok"

    strict = keep(start_hub(certificates, credentials.url, variables={"BRAVINE_SESSIONS_PER_USER": "1"}))
    register(strict, peer())
    assert place(strict, "A")[0] == "Ok"
    assert "at once (1)" in place(strict, "B")[1]


def test_all_users_together_have_at_most_as_many_sessions_as_set(certificates, credentials, keep, peer):
    hub = keep(start_hub(certificates, credentials.url, variables={"BRAVINE_SESSIONS_IN_ALL": "3"}))
    # The site's session of bob that was there before counts too.
    register(hub, peer(), ["Running"])
    assert [place(hub, project)[0] for project in "AB"] == ["Ok"] * 2
    full = ("Failed", "The installation has as many projects open as it may have at once (3). Please try again later.")
    assert place(hub, "C", "bob") == place(hub, "D") == full
    assert from_site(hub, "Session.ShutdownCompleted", "A", 1) == OK
    assert place(hub, "C", "bob")[0] == "Ok"


def by_token(project, user):
    """Any account name logs in this way, so that a test can have as many users as it needs."""
    return {"Session.ID": session_id(project), "User.Name": user, "LoggedInUsername": user,
            "AuthToken": f"token of {user}"}


def test_reservations_without_a_site_session_hold_no_place_among_all_for_long(certificates, credentials, keep, peer):
    # The attack: accounts send only step 1, as often as the hub lets them, so that nobody else gets a place.
    # With a tenth of the time, a reservation holds its place among all for a second.
    hub = keep(start_hub(certificates, credentials.url,
                         variables={"BRAVINE_SESSIONS_IN_ALL": "3", "BRAVINE_TIME_SCALE": "0.1"}))
    register(hub, peer())
    hogs = [request(hub, "Session.New", by_token(project, f"hog{index}"), AS_CLIENT)[0]
            for index, project in enumerate("ABCD")]
    assert hogs == ["Ok"] * 3 + ["Failed"]
    victim = by_token("V", "victim")
    assert "as it may have at once (3)" in request(hub, "Session.New", victim, AS_CLIENT)[1]
    time.sleep(1.2)
    assert request(hub, "Session.New", victim, AS_CLIENT)[0] == "Ok"
    # The reservations still lock their projects, and count for their users, until they lapse.
    assert holder(hub, "A", "ada") == "hog0"
    assert request(hub, "Session.New", by_token("A", "hog1"), AS_CLIENT) == ("Failed", "Session open by other user")
    assert from_site(hub, "Session.Confirm", "A", 1, "hog0") == OK


def test_the_last_quarter_of_all_places_is_kept_for_users_without_a_session(certificates, credentials, keep, peer):
    hub = keep(start_hub(certificates, credentials.url, variables={"BRAVINE_SESSIONS_IN_ALL": "8"}))
    register(hub, peer())
    # Two accounts running five and one sessions take the six places open to everybody.
    for user, projects in (("hog0", "ABCDE"), ("hog1", "F")):
        for project in projects:
            assert request(hub, "Session.New", by_token(project, user), AS_CLIENT)[0] == "Ok"
            assert from_site(hub, "Session.Confirm", project, 1, user) == OK
    kept = ("Failed", "The installation is nearly full, and its last places are kept for users who have no project "
                      "open. Please close one of yours or try again later.")
    assert request(hub, "Session.New", by_token("G", "hog1"), AS_CLIENT) == kept
    assert request(hub, "Session.New", by_token("H", "first"), AS_CLIENT)[0] == "Ok"
    assert request(hub, "Session.New", by_token("I", "second"), AS_CLIENT)[0] == "Ok"
    assert request(hub, "Session.New", by_token("J", "third"), AS_CLIENT) == (
        "Failed", "The installation has as many projects open as it may have at once (8). Please try again later.")
