"""The shelf in a real back end: a user offers a text file of a project to the library, as the session's login."""

import base64
import zlib

import bson
import gridfs
from bravine_testing.host import wait_until
from bravine_testing.sandbox import SOURCE_FOLDER
from headless.replies import content_of
from bravine_testing.model import back_end_with_probe, new_account


def test_a_file_of_a_project_becomes_an_element_of_its_user(tmp_path):
    with back_end_with_probe(tmp_path) as back_end:
        # The library that ships with the system is there once the back end has started.
        with back_end.database() as database:
            assert [d["Name"] for d in database.Libraries.CircuitData.find()] == ["DSmallSignal"]
            script = database.Libraries.PythonScripts.find_one({"Name": "ResistorDivider"})
            environment = database.Libraries.PythonEnvironments.find_one({"Name": "Numerics"})
            assert script["additionalInfos"]["DependencyCollection"] == "PythonEnvironments"
            assert environment["Version"] == 1

        account = new_account(back_end)
        with account.open_project(account.name) as session:
            (tmp_path / "clamp.lib").write_bytes(b".MODEL DClamp D(IS=1n BV=5)\n")
            session.press("Model/Import/Import Text File")
            session.ui.questions.choose_files(tmp_path / "clamp.lib")
            session.select("Text Files/clamp.lib")
            session.press("Model/Library/Add to Library")
            wait_until(lambda: "Library element 'clamp.lib' added successfully." in session.ui.messages.output)

        with back_end.database() as database:
            stored = database.Libraries.CircuitData_User.find_one({"Name": "clamp.lib"})
            assert (stored["Owner"], stored["Version"]) == (account.name, 1)


def whole_text(session, name):
    file = content_of(session.execute("Model", "UI.TextEditor.RequestData", {"Model.Entities.Name": name}))
    with session.account.database() as database:
        stream = gridfs.GridFSBucket(database.Projects, file["Collection"]).open_download_stream(bson.ObjectId(file["ID"]))
        return zlib.decompress(base64.b64decode(stream.read()))


def test_a_diode_takes_its_model_from_the_library_through_the_client(tmp_path):
    with back_end_with_probe(tmp_path) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            session.act_as_service("ProbeService", "Probe.AddScene", {"Name": "Circuits/Clipper", "IsCircuit": True})
            diode = session.ui.editors.show("Circuits/Clipper").drop("EntityBlockCircuitDiode")

            session.edit(diode, {"ModelSelection": "< Load from Library >"})
            dialog = session.ui.questions.choose_shelf_element("DSmallSignal")
            # The client is offered the diodes only, and is told no password.
            assert [model["Name"] for model in dialog["Config"]["Models"]] == ["DSmallSignal"]
            assert dialog["DB.Password"] == ""
            model = "Circuit Models/Diode/DSmallSignal"
            wait_until(lambda: session.ui.grid["ModelSelection"] == model)
            shipped = (SOURCE_FOLDER / "Assets" / "LibraryData" / "CircuitData" / "SmallSignalDiode.lib").read_bytes()
            assert whole_text(session, model) == shipped

            # A cancelled choice leaves the diode as it was.
            session.edit(diode, {"ModelSelection": "< Load from Library >"})
            session.ui.questions.choose_shelf_element(None)
            assert session.ui.grid["ModelSelection"] == model
            assert not session.ui.messages.errors
