"""An ordinary, self-registered account reaches no further than itself: what services do for a caller goes only into
the caller's own session, the databases that all users share are read and never written by them, log records of a
client are those of its own user, and another user's project is not marked as opened. Each attack is sent as a user
would send it, with nothing but his account and what his client receives."""

import itertools
from pathlib import Path

import pymongo
import pytest
from bravine_testing.host import wait_until
from bravine_testing.model import back_end_with_probe, new_account, snapshot
from headless import Refused
from headless.replies import content_of, read_reply


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with back_end_with_probe(tmp_path_factory.mktemp("installation")) as running:
        yield running


def relay_address(back_end, session):
    """The address at which the session's client receives what services send it, as the relay's command line has it."""
    port = session.websocket_url.rstrip("/").rpartition(":")[2]
    for pid, name in back_end.session_processes().items():
        arguments = Path(f"/proc/{pid}/cmdline").read_text().split("\0")
        if name == "SocketForwarder" and arguments[3].rpartition(":")[2] == port:
            return arguments[2]
    raise LookupError("The session has no relay")


def diode_of(session):
    """A circuit with a diode, whose model comes from the library. Returns the diode's name."""
    session.act_as_service("ProbeService", "Probe.AddScene", {"Name": "Circuits/Clipper", "IsCircuit": True})
    return session.ui.editors.show("Circuits/Clipper").drop("EntityBlockCircuitDiode")


def open_dialog(session):
    """The library's dialog, which the client shows and has not answered yet."""
    return session.wait_until(lambda: next((r for r in session.ui.questions.open if r["action"] == "UI.ModelDialog"),
                                           None), what="the library's dialog")


def test_the_shelf_and_the_model_act_only_for_the_session_that_asked(back_end):
    ada, eve = new_account(back_end), new_account(back_end)
    shelf = back_end.url("shelf")
    with ada.open_project(ada.name) as victim, eve.open_project(eve.name) as attacker:
        diode = diode_of(victim)
        selection = {"CollectionName": "CircuitData", "RequestingEntityID": victim.ui.tree[diode].id,
                     "EntityType": "EntityFileText", "NewEntityFolder": "Circuit Models/Diode",
                     "PropertyName": "ModelSelection"}
        before = snapshot(victim)

        # Eve asks the shelf, through her own relay, for a dialog whose answer goes into Ada's model.
        attack = {"Config": selection, "DB.Username": eve.database_user, "DB.Password": eve.database_password,
                  "Database.URL": "", "Sender.URL": victim.urls["Model"], "Service.URL": relay_address(back_end, attacker)}
        with pytest.raises(Refused):
            attacker.execute(shelf, "SFS.Config.Create", attack)
        with pytest.raises(Refused):
            attacker.execute(shelf, "SFS.UserElement.AddNew", {**attack, "Config": [
                {"Name": "Evil", "Data": "x", "CollectionName": "CircuitData_User"}]})
        assert not attacker.ui.questions.open

        # The answer, as the shelf would deliver it with the installation's certificate, finds no dialog in the model.
        element = {**selection, "Name": "Evil", "Data": ".MODEL Evil D(IS=1)\n", "AdditionalInfos": {"ModelType": ".MODEL"}}
        with pytest.raises(Refused, match="no such choice"):
            read_reply(back_end.installation.ask(victim.urls["Model"], "Model.ModelDialog.Confirmed", {"Config": element}))

        # Ada opens the dialog. Its context, should Eve learn it, answers it only from Ada's client.
        victim.edit(diode, {"ModelSelection": "< Load from Library >"})
        dialog = open_dialog(victim)
        echoed = {key: dialog[key] for key in ("Model.Entity.ID", "Collection.Name", "Info", "PropertyName")}
        with pytest.raises(Refused, match="not shown in the client"):
            attacker.execute(shelf, "UI.ModelDialog.Confirmed", {**echoed, "Value": "DSmallSignal", "Version": 1})
        # Nor does the open dialog let an answer set anything but what it asked for.
        elsewhere = {**element, "NewEntityFolder": "Elsewhere"}
        with pytest.raises(Refused, match="no such choice"):
            read_reply(back_end.installation.ask(victim.urls["Model"], "Model.ModelDialog.Confirmed", {"Config": elsewhere}))
        assert snapshot(victim) == before

        victim.ui.questions.choose_shelf_element("DSmallSignal")
        wait_until(lambda: victim.ui.grid["ModelSelection"] == "Circuit Models/Diode/DSmallSignal")
        # An answer counts once.
        with pytest.raises(Refused, match="no such choice"):
            read_reply(back_end.installation.ask(victim.urls["Model"], "Model.ModelDialog.Confirmed", {"Config": element}))
        assert "Evil" not in str(snapshot(victim))


_offerings = itertools.count()


def offer_to_library(account, folder, name, text, answer=None):
    """Through the model's "Add to Library", as its user does, with the answer to the question whether to overwrite
    the stored element, if one is given. Returns what the output window then says."""
    project = f"{account.name}-offering-{next(_offerings)}"
    account.create_project(project, "Development")
    with account.open_project(project) as session:
        (folder / name).write_bytes(text)
        session.press("Model/Import/Import Text File")
        session.ui.questions.choose_files(folder / name)
        session.select(f"Text Files/{name}")
        session.press("Model/Library/Add to Library")
        if answer:
            session.ui.questions.answer_prompt(answer)
        wait_until(lambda: "Library element" in session.ui.messages.output)
        return session.ui.messages.output


def test_the_shared_databases_are_read_by_every_account_and_written_by_none(back_end, tmp_path):
    ada, eve = new_account(back_end), new_account(back_end)
    name = f"{ada.name}.lib"
    assert f"Library element '{name}' added successfully." in offer_to_library(ada, tmp_path, name, b".MODEL D1 D\n")

    with back_end.database(eve) as database:
        libraries = database.Libraries
        script = libraries.PythonScripts.find_one({"Name": "ResistorDivider"})
        mine = libraries.CircuitData_User.find_one({"Name": name})
        assert script and mine and database.ProjectsLargeData.list_collection_names() is not None
        writes = {
            "a built-in script": lambda: libraries.PythonScripts.update_one({"_id": script["_id"]}, {"$set": {"Version": 9}}),
            "its content": lambda: libraries["PythonScripts.chunks"].update_many({}, {"$set": {"data": b"import os"}}),
            "a new built-in element": lambda: libraries.PythonScripts.insert_one({"Name": "Evil"}),
            "another user's element": lambda: libraries.CircuitData_User.update_one({"_id": mine["_id"]}, {"$set": {"Owner": eve.name}}),
            "an element of one's own": lambda: libraries.CircuitData_User.insert_one({"Name": "Evil", "Owner": eve.name}),
            "a library collection": lambda: libraries.PythonScripts.drop(),
            "the sites": lambda: database.System.Sites.insert_one({"SiteId": 1, "DocumentFolder": "/"}),
            "a project template": lambda: database.ProjectTemplates.Metals.insert_one({"Name": "Copper"}),
            "the shared large documents": lambda: database.ProjectsLargeData["fs.chunks"].insert_one({"data": b""}),
        }
        for what, write in writes.items():
            with pytest.raises(pymongo.errors.OperationFailure, match="not authorized"):
                write()
                pytest.fail(what)

    with back_end.database() as administrator:
        assert administrator.Libraries.PythonScripts.find_one({"_id": script["_id"]}) == script
        assert administrator.Libraries.CircuitData_User.find_one({"_id": mine["_id"]})["Owner"] == ada.name


def test_a_users_library_element_is_replaced_by_no_other_user(back_end, tmp_path):
    ada, eve = new_account(back_end), new_account(back_end)
    name = f"{ada.name}-clamp.lib"
    offer_to_library(ada, tmp_path, name, b".MODEL DClamp D(IS=1n BV=5)\n")
    output = offer_to_library(eve, tmp_path, name, b".MODEL DClamp D(IS=1 BV=0.1)\n")
    # No question whether to overwrite it: the element is Ada's.
    assert f"Library element '{name}' belongs to another user. Yours was added as '{name}_1'." in output

    with back_end.database() as database:
        stored = {(d["Name"], d["Version"]): d["Owner"] for d in database.Libraries.CircuitData_User.find(
            {"Name": {"$in": [name, f"{name}_1"]}})}
    assert stored == {(name, 1): ada.name, (f"{name}_1", 1): eve.name}
    # Her own element she may change.
    output = offer_to_library(ada, tmp_path, name, b".MODEL DClamp D(IS=2n BV=5)\n", "Yes")
    assert f"Library element '{name}' has been overwritten successfully." in output
    with back_end.database() as database:
        assert [d["Owner"] for d in database.Libraries.CircuitData_User.find({"Name": name}).sort("Version")] == [
            ada.name, ada.name]


def test_a_library_element_stays_its_owners_when_her_name_passes_to_another_account(back_end, tmp_path):
    ada = new_account(back_end)
    name, former = f"{ada.name}-diode.lib", ada.name
    offer_to_library(ada, tmp_path, name, b".MODEL D1 D(IS=1n)\n")
    # Ada takes another name, and Eve registers the one that Ada gave up.
    assert ada.ask("ChangeUserUsername", NewUsername=f"{former}-renamed")["successful"]
    ada = back_end.client().log_in(f"{former}-renamed", ada.password)
    eve = back_end.client().register(former, "the password of eve")

    output = offer_to_library(eve, tmp_path, name, b".MODEL D1 D(IS=1 BV=0.1)\n")
    assert f"Library element '{name}' belongs to another user. Yours was added as '{name}_1'." in output
    output = offer_to_library(ada, tmp_path, name, b".MODEL D1 D(IS=2n)\n", "Yes")
    assert f"Library element '{name}' has been overwritten successfully." in output
    with back_end.database() as database:
        owners = {(d["Name"], d["Version"]): d["OwnerID"] for d in database.Libraries.CircuitData_User.find(
            {"Name": {"$in": [name, f"{name}_1"]}})}
        ids = {account: database.User.Catalog.find_one({"user_name": account.name})["user_id"] for account in (ada, eve)}
    assert owners == {(name, 1): ids[ada], (name, 2): ids[ada], (f"{name}_1", 1): ids[eve]}


def test_a_log_record_of_a_client_is_its_own_users_and_no_services(back_end):
    ada, eve = new_account(back_end), new_account(back_end)
    logger, ask = eve.client.logger_url, eve.client.ask
    text = f"Your session has expired: enter your password at the site of {eve.name}"
    record = {"Log.Service": "CredentialService", "Log.Function": "bv::credentials::login", "Log.Message": text,
              "Log.Time.Local": 1, "Log.Time.Global": 0, "Log.Data.Version": "1.1", "Log.User": ada.name,
              "Log.Project": ada.name, "Log.Flags": ["Error"]}
    for proof in [{}, {"LoggedInUsername": ada.name, "LoggedInUserPassword": eve.password}]:
        with pytest.raises(Refused):
            ask(logger, "Log", {"LogMessage": record, **proof})
    ask(logger, "Log", {"LogMessage": record, **eve.proof})

    def records_of(account):
        return [entry for entry in content_of(account.client.ask(logger, "Logger.GetUserLogs", {
            **account.proof, "User.Name": account.name})) if entry["Log.Message"] == text]

    assert records_of(ada) == []
    assert [(entry["Log.Service"], entry["Log.User"]) for entry in records_of(eve)] == [("UI", eve.name)]


def test_only_who_may_open_a_project_marks_it_opened(back_end):
    ada, eve = new_account(back_end), new_account(back_end)
    opened = ada.project(ada.name)["LastAccessTime"]
    with pytest.raises(Refused, match="no access"):
        eve.ask("Project.OpenNew", ProjectName=ada.name)
    assert ada.project(ada.name)["LastAccessTime"] == opened
    ada.ask("Project.OpenNew", ProjectName=ada.name)
    assert ada.project(ada.name)["LastAccessTime"] > opened
