"""The shelf against a real database, with a scripted hub, client and requesting service."""

import base64
import hashlib
import http.client
import json
import os
import shutil
from pathlib import Path

import gridfs
import pytest
from bravine_testing.certificates import Certificates
from bravine_testing.database import ADMIN_PASSWORD, DatabaseServer
from bravine_testing.host import HostedService, wait_until
from bravine_testing.peers import ScriptedPeer, request, status
from bravine_testing.sandbox import BIN_FOLDER

LOGIN = {"DB.Username": "admin", "DB.Password": ADMIN_PASSWORD, "Database.URL": "elsewhere:1"}


def element(folder, kind, stem, name, content, **members):
    (folder / kind).mkdir(parents=True, exist_ok=True)
    (folder / kind / f"{stem}.bin").write_bytes(content)
    (folder / kind / f"{stem}.bvmeta.json").write_text(json.dumps({"Name": name, "FileName": f"{stem}.bin", **members}))


class Installation:
    """A host program with a library of its own beside it, a database and a hub that knows both."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.certificates = Certificates(self.folder / "certificates")
        self.database = DatabaseServer(self.folder / "database", self.certificates).__enter__()
        self.build = "Bravine 1"
        self.hub = ScriptedPeer(self.certificates, {
            "Get.GlobalServicesURL": status("Ok", {"Service.DbUrl": self.database.address}),
            "Get.BuildInformation": lambda _: self.build,
        })
        self.host = self.folder / "host" / "bravine"
        self.host.parent.mkdir()
        shutil.copy(BIN_FOLDER / "bravine", self.host)
        self.library = self.host.parent / "LibraryData"
        element(self.library, "PythonEnvironments", "numerics", "Numerics", b"numpy\n")
        element(self.library, "PythonScripts", "divider", "Divider", b"print('divider')\r\n",
                AdditionalInfos={"DependencyID": "Numerics", "DependencyCollection": "PythonEnvironments"})
        element(self.library, "PythonScripts", "orphan", "Orphan", b"x",
                AdditionalInfos={"DependencyID": "Missing", "DependencyCollection": "PythonEnvironments"})
        element(self.library, "CircuitData", "diode", "DSmallSignal", b".MODEL DSmallSignal D(IS=2.5n)\n",
                LibraryElementID=2, MetaData={"Description": "A diode", "Pins": "2"},
                AdditionalInfos={"ElementType": "Diode", "ModelType": ".MODEL"})
        element(self.library, "CircuitData", "transistor", "2N2222", b".MODEL 2N2222 NPN\n",
                AdditionalInfos={"ElementType": "Transistor"})
        # Neither in a sub-folder nor with another ending.
        element(self.library / "CircuitData", "old", "Old", "Old", b"old")
        (self.library / "CircuitData" / "diode.bvmeta.json.bak").write_text('{"Name": "Backup"}')
        self.shelf = None

    def start(self, **environment):
        self.hub.requests.clear()
        self.shelf = HostedService(BIN_FOLDER / "ShelfService.so", self.certificates,
                                   ["logger:1", "{url}", self.hub.url, ""],
                                   {"LD_LIBRARY_PATH": str(BIN_FOLDER), "BRAVINE_ADMIN_PASSWORD": ADMIN_PASSWORD,
                                    "BRAVINE_FILE_LOGGING": "true", "BRAVINE_LOGGING_MODE": "ALL_LOG_FLAGS",
                                    **environment},
                                   program=self.host)
        wait_until(lambda: self.hub.received("ShelfSerivce.New"))
        return self.shelf

    def stop(self):
        self.shelf.stop()

    @property
    def log(self):
        return Path(f"/proc/{self.shelf.process.pid}/cwd/ShelfService.bvlog").read_text()

    def account(self, name):
        """The login of an account as the credential service makes it: a database user of its own that holds the
        account's role, which the catalogue of users names."""
        administrator = self.database.connect()
        role, user = f"user-{name}-role", f"{name}-login"
        administrator.admin.command("createRole", role, privileges=[], roles=[])
        administrator.admin.command("createUser", user, pwd=f"password of {name}", roles=[role])
        administrator.User.Catalog.insert_one({"user_id": f"user-{name}-id", "user_name": name, "user_role_name": role})
        return {"DB.Username": user, "DB.Password": f"password of {name}", "Database.URL": "elsewhere:1"}

    def documents(self, collection):
        return list(self.database.connect().Libraries[collection].find())

    def content(self, collection, document):
        return gridfs.GridFSBucket(self.database.connect().Libraries, collection).open_download_stream(
            document["DataID"]).read()


@pytest.fixture
def installation(tmp_path):
    installation = Installation(tmp_path)
    yield installation
    if installation.shelf:
        installation.stop()
    installation.hub.stop()
    installation.database.__exit__()


def test_the_library_is_stored_once_and_a_changed_element_becomes_its_next_version(installation):
    installation.start()
    assert installation.hub.wait_for("ShelfSerivce.New")["ShelfSerivce.URL"] == installation.shelf.url
    for collection, names in {"PythonEnvironments": ["Numerics"], "PythonScripts": ["Divider"],
                              "CircuitData": ["DSmallSignal", "2N2222"]}.items():
        documents = installation.documents(collection)
        assert sorted(document["Name"] for document in documents) == sorted(names)
        for document in documents:
            data = installation.content(collection, document)
            assert document["originInformation"]["hash"] == hashlib.md5(data).hexdigest()
            assert document["Version"] == 1
    divider = installation.documents("PythonScripts")[0]
    assert installation.content("PythonScripts", divider) == b"print('divider')\r\n"
    diode = next(d for d in installation.documents("CircuitData") if d["Name"] == "DSmallSignal")
    assert diode["LibraryElementID"] == 2
    installation.stop()

    # A new build with one changed file: only that element gets a new version, under its ID.
    (installation.library / "CircuitData" / "diode.bin").write_bytes(b".MODEL DSmallSignal D(IS=3n)\n")
    installation.build = "Bravine 2"
    installation.start()
    diode = next(d for d in installation.documents("CircuitData") if d["Name"] == "DSmallSignal")
    assert (diode["Version"], diode["LibraryElementID"]) == (2, 2)
    assert installation.content("CircuitData", diode) == b".MODEL DSmallSignal D(IS=3n)\n"
    assert [d["Version"] for d in installation.documents("PythonScripts")] == [1]
    # The replaced content is gone, and only after the document named the new one.
    assert installation.database.connect().Libraries["CircuitData.files"].count_documents({}) == 2


def test_the_stored_build_information_decides_whether_the_library_is_brought_up_to_date(installation):
    # Only a library brought up to date without a fault is recorded as up to date.
    for orphan in (installation.library / "PythonScripts").glob("orphan.*"):
        orphan.unlink()
    records = installation.database.connect().Libraries.BuildInfo
    installation.start()
    assert "BuildInfo collection does not exist yet" in installation.log
    assert [(r["Name"], r["BuildInfo"]) for r in records.find()] == [("BuildInformation", "Bravine 1")]
    installation.stop()

    installation.start()
    assert "Retrieved BuildInfo for SiteID '1': Bravine 1" in installation.log
    assert "Build information is up to date" in installation.log
    installation.stop()

    # A damaged record reads as none: the library is brought up to date again and the record mended, not doubled.
    for damaged, message in [({"BuildInfo": 7}, "Error getting build information: "),
                             ({}, "BuildInfo field not found in BuildInformation document")]:
        records.replace_one({"Name": "BuildInformation"}, {"Name": "BuildInformation", **damaged})
        installation.start()
        assert message in installation.log and "Build information has changed" in installation.log
        assert [r["BuildInfo"] for r in records.find()] == ["Bravine 1"]
        installation.stop()


def test_look_ups_need_a_login_that_the_database_accepts_and_names_are_never_ids(installation):
    shelf = installation.start()
    get = lambda value, **members: request(shelf, "SFS.Document.Get", {
        **LOGIN, "Collection.Name": "CircuitData", "Value": value, **members})
    status_, text = get("2N2222")
    assert (status_, json.loads(text)["Name"]) == ("Ok", "2N2222")
    assert json.loads(get("2")[1])["Name"] == "DSmallSignal"
    assert json.loads(get("DSmallSignal", Version=1)[1])["Data"] == ".MODEL DSmallSignal D(IS=2.5n)\n"
    assert get("DSmallSignal", Version=5) == ("Failed", "Document not found")
    status_, text = get("2N2222", **{"DB.Password": "wrong"})
    assert status_ == "Failed" and "refuses this login" in text

    # An element whose content is lost is not handed out without it.
    libraries = installation.database.connect().Libraries
    transistor = libraries.CircuitData.find_one({"Name": "2N2222"})
    gridfs.GridFSBucket(libraries, "CircuitData").delete(transistor["DataID"])
    assert get("2N2222") == ("Failed", "Document not found")
    libraries.CircuitData.update_one({"Name": "DSmallSignal"}, {"$set": {"DataID": None}})
    assert get("DSmallSignal") == ("Failed", "Document not found")

    status_, text = request(shelf, "SFS.Element.Request", {**LOGIN, "Config": {
        "CollectionName": "PythonEnvironments", "Value": "Numerics", "RequestingEntityID": 17,
        "EntityType": "EntityFileText", "NewEntityFolder": "Scripts", "PropertyName": "Environment",
        "CallbackService": "model:1"}})
    answer = json.loads(text)
    assert status_ == "Ok" and answer["action"] == "Model.ModelDialog.Confirmed"
    assert {key: answer["Config"][key] for key in ("Name", "Data", "RequestingEntityID", "PropertyName")} == {
        "Name": "Numerics", "Data": "numpy\n", "RequestingEntityID": 17, "PropertyName": "Environment"}


def test_an_owner_that_another_writer_stored_as_no_text_leaves_the_list_whole(installation):
    shelf = installation.start()
    installation.database.connect().Libraries.CircuitData.update_one({"Name": "2N2222"}, {"$set": {"Owner": 5}})
    client = ScriptedPeer(installation.certificates)
    try:
        assert request(shelf, "SFS.Config.Create", {**LOGIN, "Config": {"CollectionName": "CircuitData"},
                                                     "Sender.URL": client.url, "Service.URL": client.url})[0] == "Ok"
        models = client.wait_for("UI.ModelDialog")["Config"]["Models"]
        assert sorted(model["Name"] for model in models) == ["2N2222", "DSmallSignal"]
    finally:
        client.stop()


def test_the_dialog_lists_the_filtered_models_and_the_choice_reaches_the_requester_unaltered(installation):
    shelf = installation.start()
    client, model = ScriptedPeer(installation.certificates), ScriptedPeer(installation.certificates)
    try:
        selection = {"CollectionName": "CircuitData", "RequestingEntityID": 5, "EntityType": "EntityFileText",
                     "NewEntityFolder": "Circuits/Models", "PropertyName": "Model",
                     "AdditionalFilters": [{"FieldName": "ElementType", "Value": "Diode"}],
                     "MetaDataInfo": [{"FieldName": "Pins", "Value": "2"}]}
        assert request(shelf, "SFS.Config.Create", {**LOGIN, "Config": selection, "Sender.URL": model.url,
                                                     "Service.URL": client.url})[0] == "Ok"
        dialog = client.wait_for("UI.ModelDialog")
        assert ADMIN_PASSWORD not in json.dumps(dialog)
        assert [entry["Name"] for entry in dialog["Config"]["Models"]] == ["DSmallSignal"]

        echoed = {key: dialog[key] for key in ("Model.Entity.ID", "Collection.Name", "Info", "DB.Username",
                                               "DB.Password", "Database.URL", "PropertyName")}
        # A context that the client changed is refused.
        payload, signature = dialog["Info"].split(".")
        context = json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))
        context["CallbackService"] = client.url
        altered = base64.urlsafe_b64encode(json.dumps(context).encode()).decode().rstrip("=")
        forged = dict(echoed, Info=f"{altered}.{signature}")
        assert request(shelf, "UI.ModelDialog.Confirmed", {**forged, "Value": "DSmallSignal", "Version": 1})[0] == "Failed"

        # The answer takes only what the dialog showed: not what its filters left out, be it another user's element
        # that a name can reach, a built-in one, or a version that the shown element does not have.
        assert request(shelf, "SFS.UserElement.AddNew", {**installation.account("mal"), "Service.URL": client.url,
                                                          "Config": [{"Name": "Trojan", "Data": ".MODEL Trojan D",
                                                                      "CollectionName": "CircuitData_User"}]})[0] == "Ok"
        wait_until(lambda: installation.documents("CircuitData_User"))
        for value, version, collection in [("Trojan", 1, "CircuitData_User"), ("Trojan", 1, "CircuitData"),
                                           ("Trojan", -1, "CircuitData"), ("2N2222", 1, "CircuitData"),
                                           ("DSmallSignal", 2, "CircuitData"), ("DSmallSignal", 1, "CircuitData_User")]:
            answer = {**echoed, "Value": value, "Version": version, "Collection.Name": collection}
            assert request(shelf, "UI.ModelDialog.Confirmed", answer) == (
                "Failed", "The library dialog did not offer this element"), (value, version, collection)
        assert not model.received("Model.ModelDialog.Confirmed")

        # A relay names the client that sent the answer: only the one that was shown the dialog may give it.
        chosen = {**echoed, "Value": "DSmallSignal", "Version": 1}
        status_, text = request(shelf, "UI.ModelDialog.Confirmed", {**chosen, "Relay.Client": model.url})
        assert (status_, text) == ("Failed", "This was not shown in the client that answers it")
        assert request(shelf, "UI.ModelDialog.Confirmed", {**chosen, "Relay.Client": client.url}) == ("Ok", "")
        chosen = model.wait_for("Model.ModelDialog.Confirmed")["Config"]
        assert (chosen["Data"], chosen["RequestingEntityID"], chosen["NewEntityFolder"]) == (
            ".MODEL DSmallSignal D(IS=2.5n)\n", 5, "Circuits/Models")

        assert request(shelf, "UI.ModelDialog.Canceled", {**echoed, "Relay.Client": model.url})[0] == "Failed"
        request(shelf, "UI.ModelDialog.Canceled", echoed)
        cancelled = model.wait_for("Model.ModelDialog.Canceled")["Config"]
        assert len(model.received("Model.ModelDialog.Canceled")) == 1

        # A client asks for no dialog: it could name another session's model as the receiver of its answer.
        for action in "SFS.Config.Create", "SFS.UserElement.AddNew":
            status_, text = request(shelf, action, {**LOGIN, "Config": selection, "Sender.URL": model.url,
                                                    "Service.URL": client.url, "Relay.Client": client.url})
            assert (status_, text) == ("Failed", "Only a service of the session asks for this, never its client")
        assert len(client.received("UI.ModelDialog")) == 1
        assert (cancelled["PropertyName"], cancelled.get("Data", "")) == ("Model", "")
    finally:
        client.stop()
        model.stop()
    assert ADMIN_PASSWORD not in installation.shelf.output + installation.shelf.errors


def test_users_add_elements_as_themselves_to_user_collections_and_answer_conflicts(installation):
    shelf = installation.start()
    client = ScriptedPeer(installation.certificates)
    ada = installation.account("ada")
    try:
        def add(*elements, login=ada):
            assert request(shelf, "SFS.UserElement.AddNew", {**login, "Service.URL": client.url,
                                                              "Config": list(elements)}) == ("Ok", "")

        def user_element(name, data, collection="CircuitData_User"):
            return {"Name": name, "Data": data, "CollectionName": collection, "Owner": "mallory",
                    "OwnerID": "user-mallory-id", "MetaData": {"Description": name}}

        messages = lambda: [message["Msg"] for message in client.received("UI.DisplayMessage")]
        add(user_element("A", "a"), user_element("B", "b"), user_element("C", "c"))
        wait_until(lambda: len(messages()) == 3)
        stored = {d["Name"]: d for d in installation.documents("CircuitData_User")}
        assert {(d["Owner"], d["OwnerID"]) for d in stored.values()} == {("ada", "user-ada-id")}
        # A login of no account, such as the administrator's, owns nothing.
        assert request(shelf, "SFS.UserElement.AddNew", {**LOGIN, "Service.URL": client.url, "Config": [
            user_element("E", "e")]}) == ("Failed", "The login belongs to no account")
        assert "DependencyID" not in stored["A"]["additionalInfos"]
        assert stored["B"]["additionalInfos"]["DependencyID"] == str(stored["A"]["LibraryElementID"])
        assert stored["C"]["additionalInfos"]["DependencyID"] == str(stored["B"]["LibraryElementID"])

        add(user_element("B", "changed"))
        prompt = client.wait_for("UI.PromptInformation")
        assert ADMIN_PASSWORD not in json.dumps(prompt)
        assert request(shelf, "SFS.Prompt.OverwriteUserElement", {"Result": "No", "Info": prompt["Info"] + "x"})[0] \
            == "Failed"
        assert request(shelf, "SFS.Prompt.OverwriteUserElement", {"Result": "No", "Info": prompt["Info"],
                                                                  "Relay.Client": "127.0.0.1:1"})[0] == "Failed"
        assert request(shelf, "SFS.Prompt.OverwriteUserElement", {"Result": "No", "Info": prompt["Info"]})[0] == "Ok"
        wait_until(lambda: "Library element added with unique name: 'B_1'." in messages())

        add(user_element("B", "changed again"))
        prompt = client.wait_for("UI.PromptInformation", 2)
        request(shelf, "SFS.Prompt.OverwriteUserElement", {"Result": "Yes", "Info": prompt["Info"]})
        wait_until(lambda: "Library element 'B' has been overwritten successfully." in messages())
        versions = sorted((d["Version"], d["LibraryElementID"]) for d in installation.documents("CircuitData_User")
                          if d["Name"] == "B")
        assert [version for version, _ in versions] == [1, 2] and versions[0][1] == versions[1][1]

        # A prompt closed without Yes or No stores nothing of that element, and the rest depends on its stored ID.
        add(user_element("B", "closed"), user_element("D", "d"))
        prompt = client.wait_for("UI.PromptInformation", 3)
        request(shelf, "SFS.Prompt.OverwriteUserElement", {"Result": "Cancel", "Info": prompt["Info"]})
        wait_until(lambda: "Library element 'D' added successfully.\n" in messages())
        stored = {d["Name"]: d for d in installation.documents("CircuitData_User")}
        assert stored["D"]["additionalInfos"]["DependencyID"] == str(stored["B"]["LibraryElementID"])
        assert len([d for d in installation.documents("CircuitData_User") if d["Name"] == "B"]) == 2

        # Another account never overwrites Ada's element, and is not even asked: its own gets a name of its own.
        add(user_element("A", "not ada's"), login=installation.account("bob"))
        wait_until(lambda: "Library element 'A' belongs to another user. Yours was added as 'A_1'.\n" in messages())
        stored = {(d["Name"], d["Version"]): d for d in installation.documents("CircuitData_User")}
        assert (stored[("A", 1)]["Owner"], ("A", 2) in stored, stored[("A_1", 1)]["Owner"]) == ("ada", False, "bob")
        assert installation.content("CircuitData_User", stored[("A", 1)]) == b"a"
        assert len(client.received("UI.PromptInformation")) == 3

        # Built-in collections are the system's.
        add(user_element("Mine", "x", collection="CircuitData"))
        wait_until(lambda: any("was refused" in message for message in messages()))
        assert "Mine" not in [d["Name"] for d in installation.documents("CircuitData")]
        # A collection that the database refuses to create is reported, not passed over in silence.
        add(user_element("Lost", "x", collection="Circuit$Data_User"))
        wait_until(lambda: any(message.startswith("Library element 'Lost' could not be stored") for message in messages()))
        assert not any("Lost' added" in message for message in messages())
    finally:
        client.stop()


def test_a_chosen_user_element_is_not_replaced_by_a_built_in_one_of_its_name(installation):
    shelf = installation.start()
    client, model = ScriptedPeer(installation.certificates), ScriptedPeer(installation.certificates)
    try:
        assert request(shelf, "SFS.UserElement.AddNew", {**installation.account("ada"), "Service.URL": client.url,
                                                          "Config": [{"Name": "DSmallSignal", "Data": "mine",
                                                                      "CollectionName": "CircuitData_User"}]}) == ("Ok", "")
        request(shelf, "SFS.Config.Create", {**LOGIN, "Sender.URL": model.url, "Service.URL": client.url,
                                             "Config": {"CollectionName": "CircuitData", "PropertyName": "Model"}})
        dialog = client.wait_for("UI.ModelDialog")
        assert sorted(m["CollectionName"] for m in dialog["Config"]["Models"] if m["Name"] == "DSmallSignal") == [
            "CircuitData", "CircuitData_User"]
        # As the desktop client writes it: the request's collection, and then the chosen model's.
        members = {key: dialog[key] for key in ("Model.Entity.ID", "Info", "PropertyName")}
        body = json.dumps({"action": "UI.ModelDialog.Confirmed", "Collection.Name": "CircuitData", **members,
                           "Value": "DSmallSignal", "Version": 1})[:-1] + ', "Collection.Name": "CircuitData_User"}'
        connection = http.client.HTTPSConnection("127.0.0.1", shelf.port,
                                                 context=installation.certificates.client_context(), timeout=60)
        connection.request("POST", "/execute", body.encode(), {"Content-Type": "application/json"})
        assert json.loads(connection.getresponse().read())["Status"] == "Ok"
        connection.close()
        assert model.wait_for("Model.ModelDialog.Confirmed")["Config"]["Data"] == "mine"
    finally:
        client.stop()
        model.stop()


def test_the_elements_that_an_account_adds_are_held_to_its_bound_and_each_to_the_size_of_a_model(installation):
    shelf = installation.start(BRAVINE_ACCOUNT_STORAGE_MIB="8")
    client = ScriptedPeer(installation.certificates)
    ada, bob = installation.account("ada"), installation.account("bob")
    mebibyte = 1 << 20
    try:
        def next_message(step):
            shown = len(client.received("UI.DisplayMessage"))
            step()
            wait_until(lambda: len(client.received("UI.DisplayMessage")) > shown)
            return client.received("UI.DisplayMessage")[-1]["Msg"]

        def send(login, name, data="", **members):
            assert request(shelf, "SFS.UserElement.AddNew", {**login, "Service.URL": client.url, "Config": [
                {"Name": name, "Data": data, "CollectionName": "CircuitData_User", **members}]}) == ("Ok", "")

        def add(login, name, data="", **members):
            return next_message(lambda: send(login, name, data, **members))

        def names(owner):
            return sorted(d["Name"] for d in installation.documents("CircuitData_User") if d["Owner"] == owner)

        # An element is a model or a script, whatever part of it holds the bytes.
        too_large = f"it holds {4 * mebibyte + 1} bytes, more than the 4 MiB ({4 * mebibyte} bytes)"
        # Counted are the name "Huge", the collection's name and the content.
        assert too_large in add(ada, "Huge", "x" * (4 * mebibyte + 1 - len("Huge") - len("CircuitData_User")))
        assert "was refused: it holds" in add(ada, "Described", MetaData={"Description": "x" * (4 * mebibyte)})
        assert names("ada") == []

        # The account's elements count together, in their content and their entries alike.
        assert add(ada, "A", "a" * (3 * mebibyte)) == "Library element 'A' added successfully.\n"
        assert "added successfully" in add(ada, "B", MetaData={"Description": "b" * (3 * mebibyte)})
        refusal = add(ada, "C", "c" * (2 * mebibyte))
        assert refusal == ("Library element 'C' could not be stored: the library elements of your account would exceed "
                           "the 8 MiB that BRAVINE_ACCOUNT_STORAGE_MIB allows one account.\n")
        # Every version counts: a changed A, confirmed, would be a third element of 3 MiB.
        send(ada, "A", "A" * (3 * mebibyte))
        prompt = client.wait_for("UI.PromptInformation")
        assert next_message(lambda: request(shelf, "SFS.Prompt.OverwriteUserElement", {
            "Result": "Yes", "Info": prompt["Info"]})) == refusal.replace("'C'", "'A'")
        assert names("ada") == ["A", "B"]
        # A small one still fits, and another account has a bound of its own.
        assert "added successfully" in add(ada, "D", "d" * mebibyte)
        assert "added successfully" in add(bob, "C", "c" * (3 * mebibyte))
        assert "added successfully" in add(bob, "E", "e" * (3 * mebibyte))
        assert names("bob") == ["C", "E"]
    finally:
        client.stop()


@pytest.mark.parametrize("setting", ["8 MiB", "0", "1073741825", "-1", "0x10"])
def test_a_storage_bound_that_is_no_whole_number_of_mib_stops_the_start(installation, setting):
    with pytest.raises(RuntimeError, match="Exiting with code 7703: Environment error"):
        installation.start(BRAVINE_ACCOUNT_STORAGE_MIB=setting)
    assert not installation.hub.received("ShelfSerivce.New")
