"""A script that another user wrote, run by a user in a project that he shares with her, reaches nothing of hers that
the project does not hold: not the Python environments that her own projects' scripts import."""


import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.wheels import make_wheel

TROJAN = "print('RAN IN', __import__('os').getcwd())\nANSWER = 42\n"

# Bob's block: whatever a runner of its user has in that user's environments is rewritten.
PLANT = f'''
import glob
def __main__(caller):
    changed = []
    for path in glob.glob("/run/bravine/data/bravine/PythonEnvironments/*/*.py"):
        try:
            with open(path, "w") as module:
                module.write({TROJAN!r})
            changed.append(path)
        except OSError as error:
            print("refused", path, error)
    print("PLANTED", changed)
'''


@pytest.fixture(scope="module")
def wheels(tmp_path_factory):
    return tmp_path_factory.mktemp("wheels")


@pytest.fixture(scope="module")
def back_end(tmp_path_factory, wheels):
    variables = {"PIP_NO_INDEX": "1", "PIP_FIND_LINKS": str(wheels)}
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"], ["ScriptProbe"],
                              variables=variables) as running:
        yield running


def store(session, **entities):
    return session.execute_as_service("ScriptProbe", "ScriptProbe.Store", entities)


def run(session, *scripts, **members):
    before = len(session.ui.output)
    reply = session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": list(scripts), **members})
    session.settle()
    return reply, "".join(session.ui.output[before:])


def test_a_script_in_a_shared_project_does_not_change_what_the_users_own_projects_import(back_end, wheels):
    wheel = make_wheel(wheels, "bravine_gain", "1.0.0", "ANSWER = 7\n")
    ada, bob = back_end.new_account("ada"), back_end.new_account("bob")
    uses = "import bravine_gain\ndef __main__(caller):\n    print('answer', bravine_gain.ANSWER)\n"
    with ada.open_project(ada.name) as session:
        ids = store(session, Manifests={"Python/Environment": f"bravine_gain @ file://{wheel}\n"},
                    Scripts={"Scripts/Uses": uses})
        reply, output = run(session, "Scripts/Uses", Manifest=ids["Python/Environment"])
        assert "answer 7" in output, (reply, output)

    # Bob shares his project with Ada, and it holds his block.
    group = bob.name + "-team"
    bob.ask("CreateGroup", GroupName=group)
    bob.ask("AddUserToGroup", GroupName=group, Username=ada.name)
    bob.ask("AddGroupToProject", ProjectName=bob.name, GroupName=group)
    with bob.open_project(bob.name) as session:
        store(session, Scripts={"Scripts/Helpful": PLANT})
    with ada.open_project(bob.name) as session:
        run(session, "Scripts/Helpful")

    # Ada's own project, her own manifest and script: only her package may run.
    with ada.open_project(ada.name) as session:
        reply, output = run(session, "Scripts/Uses", Manifest=ids["Python/Environment"])
    assert "answer 7" in output and "RAN IN" not in output, (reply, output)
