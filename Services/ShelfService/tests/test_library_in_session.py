"""The shelf in a real back end: a user offers a text file of a project to the library, as the session's login."""

from bravine_testing.host import wait_until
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
            assert (stored["Owner"], stored["Version"]) == (account.database_user, 1)
