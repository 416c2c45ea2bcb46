"""What a start does to the database, and what outlives a restart."""

import time

import pytest
from bravine_testing.database import ADMIN_PASSWORD, DatabaseServer
from bravine_testing.host import wait_until
from installation import NOT_AUTHENTICATED, Account, Caller, Service, permitted, refusal


@pytest.fixture
def server(tmp_path):
    with DatabaseServer(tmp_path) as running:
        yield running


def test_everything_but_aged_sessions_outlives_a_crash(server):
    with Service(server) as service:
        aged = service.new_account()
        refreshed = Account(service, aged.name, aged.password)
        project = aged.create_project()
        scrambled = service.ask("LoginAdmin", Username="admin", Password=ADMIN_PASSWORD)["Password"]
        service.root.User.Sessions.update_many({}, {"$set": {"time_stamp": int(time.time()) - 25 * 3600}})
        session = {"DB.Username": refreshed.session_name, "DB.Password": refreshed.session_password}
        assert service.ask("RefreshSession", **session) == ""
    server.kill()
    server.start()

    with Service(server, {"BRAVINE_ADMIN_PASSWORD": None}, scrambled) as service:
        assert "Error" not in service.log
        wait_until(lambda: service.root.User.Sessions.distinct("session_name") == [refreshed.session_name])
        assert Caller(service, **aged.session.proof)("GetAllUserCount") == refusal(NOT_AUTHENTICATED)
        for account, alive in (aged, False), (refreshed, True):
            account.database = server.connect(account.session_name, account.session_password)
            assert account.can_read(project) == alive

        again = Caller(service, **refreshed.session.proof)("CreateProject", ProjectName=project["Name"], ProjectType="")
        assert "exists already" in again["description"]
        assert "project_name_unique" in service.root.Projects.Catalog.index_information()


def test_an_old_database_is_upgraded_and_loses_its_wide_rights(server):
    with Service(server) as service:
        ada = service.new_account()
    admin, role = server.connect().admin, ada.entry["user_role_name"]
    wide = {"project_catalog_collection_role": "Projects", "UserSettings_db_role": "UserSettings"}
    for name, database in wide.items():
        admin.command("updateRole", name, roles=[{"role": "readWrite", "db": database}])
    admin.command("updateRole", role, privileges=[], roles=list(wide))
    admin.db_version.delete_many({})

    with Service(server):
        assert admin.db_version.find_one() == {"_id": "schema", "version": 1}
    assert admin.command("rolesInfo", role)["roles"][0]["roles"] == [{"role": "user_permissions_role", "db": "admin"}]
    assert permitted(ada.database.UserSettings[ada.entry["settings_collection_name"]].find_one)
    assert not permitted(ada.database.UserSettings.other.find_one)
    assert not permitted(lambda: ada.database.Projects.Catalog.insert_one({}))


def test_the_service_finds_a_restarted_database_again(server):
    with Service(server) as service:
        ada = service.new_account()
        server.kill()
        assert "error" in ada("GetAllUserCount")
        server.start()
        wait_until(lambda: ada("GetAllUserCount") == "1")


def test_the_administrator_gets_the_answer_of_another_service(service):
    def ask(url):
        return service.administrator("System.GetInformation", **{"Service.URL": url})

    with Service(service.server) as other:
        assert ask(other.url) == refusal(NOT_AUTHENTICATED)
    assert ask(other.url) == ""


@pytest.mark.parametrize("password", [None, "a wrong one"])
def test_the_start_fails_without_the_administrators_password(database_server, password):
    # The database driver may warn before the service reports.
    with pytest.raises(RuntimeError, match=f"(?s)ended with {1803 % 256}: .*Cannot establish MongoDB connection"):
        Service(database_server, {"BRAVINE_ADMIN_PASSWORD": password})
