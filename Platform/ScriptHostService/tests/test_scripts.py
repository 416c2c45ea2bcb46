"""Script orders of a pipeline block, sent as blocks send them, run by the stand-in service in a real session."""

import json
import os
import time
from pathlib import Path

import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.model import items, new_account
from bravine_testing.sandbox import environments_of
from bravine_testing.wheels import make_wheel
from headless.replies import Refused

TABLE = "Files/Table"
VALUES = "Values/Gain"


# Environments that nobody has used for a month, which the clean-up of a runner removes.
OLD_ENVIRONMENTS = [f"old-{number}" for number in range(6)]


def add_old_environments(root):
    month_ago = time.time() - 30 * 86400
    for name in OLD_ENVIRONMENTS:
        (root / name).mkdir(parents=True)
        os.utime(root / name, (month_ago, month_ago))


def owned_environments(back_end, session):
    """The folder of the custom environments of the session's user for its project, whose runners alone use and change
    them."""
    return environments_of(back_end.python_environments / "owners", session.account.settings_collection,
                           session.collection)


@pytest.fixture(scope="module")
def users_environments(tmp_path_factory):
    """The folders of the environments of the user who runs the tests, as this process's environment names them."""
    data, program_data = tmp_path_factory.mktemp("user-data"), tmp_path_factory.mktemp("program-data")
    return {"XDG_DATA_HOME": (data, data / "bravine/PythonEnvironments"),
            "PROGRAMDATA": (program_data, program_data / "Bravine/PythonEnvironments")}


@pytest.fixture(scope="module")
def back_end(tmp_path_factory, users_environments):
    # Pip may not reach any index.
    names = ("PIP_NO_INDEX", "PIP_FIND_LINKS", *users_environments)
    saved = {name: os.environ.get(name) for name in names}
    for name, (folder, environments) in users_environments.items():
        os.environ[name] = str(folder)
        add_old_environments(environments)
    os.environ["PIP_NO_INDEX"] = "1"
    # The only "index": a folder of wheels that tests put there.
    os.environ["PIP_FIND_LINKS"] = str(tmp_path_factory.mktemp("wheels"))
    try:
        with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"],
                                  ["ScriptProbe"]) as running:
            yield running
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


@pytest.fixture
def session(back_end):
    account = new_account(back_end)
    with account.open_project(account.name) as opened:
        yield opened


def store(session, **entities):
    return session.execute_as_service("ScriptProbe", "ScriptProbe.Store", entities)


def run(session, *scripts, **members):
    return session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": list(scripts), **members})


def test_a_stored_script_reads_a_cell_sets_a_property_and_returns_json(session):
    store(session, Tables={TABLE: "name,gain\nfirst,1.25\nsecond,2.5\n"}, Values={VALUES: 1.0}, Scripts={
        "Scripts/Double": "import Bravine, json\n"
                          "def __main__(caller):\n"
                          f"    cell = Bravine.GetTableCellValue('{TABLE}', 2, 1)\n"
                          f"    Bravine.SetPropertyValue('{VALUES}', 'Value', float(cell) * 2)\n"
                          f"    Bravine.SetPropertyValue('{VALUES}', 'Shape', 'Oval')\n"
                          "    numbers = json.loads(Bravine.GetPortData('in'))\n"
                          "    Bravine.SetPortData('out', json.dumps({'sum': sum(numbers)}))\n"
                          "    try:\n"
                          "        Bravine.SetPortData('bad', json.dumps(float('nan')))\n"
                          "    except RuntimeError as error:\n"
                          "        print('refused:', error)\n"
                          "    for index in (2 ** 31, 2 ** 40):\n"
                          "        try:\n"
                          f"            Bravine.GetTableCellValue('{TABLE}', index, 0)\n"
                          "        except RuntimeError as error:\n"
                          "            print('refused cell', index, error)\n"
                          "    for count in (2 ** 31, -2 ** 31 - 1, -2 ** 31):\n"
                          "        try:\n"
                          f"            Bravine.SetPropertyValue('{VALUES}', 'Count', count)\n"
                          "        except RuntimeError as error:\n"
                          "            print('refused count', count, error)\n"
                          "    for name, value in (('Steps', 0), ('Steps', 101), ('Steps', 100), ('Value', float('inf'))):\n"
                          "        try:\n"
                          f"            Bravine.SetPropertyValue('{VALUES}', name, value)\n"
                          "        except RuntimeError as error:\n"
                          "            print('refused', name, value, error)\n"
                          "    print('ran for', caller)\n"
                          "    return json.dumps({'cell': cell})\n",
        "Scripts/Read": "import Bravine\n"
                        "def __main__(caller):\n"
                        f"    print('value', Bravine.GetPropertyValue('{VALUES}', 'Value'),\n"
                        f"          Bravine.GetPropertyValue('{VALUES}', 'Count'),\n"
                        f"          Bravine.GetPropertyValue('{VALUES}', 'Steps'))\n"})

    reply = run(session, "Scripts/Double", Ports={"in": [[1, 2, 3.5], {"unit": "V"}]})
    assert reply["Status"] == "Ok", reply
    returned = reply["ReturnValues"]["Python.Portdata"]
    assert returned["out"] == {"Data": {"sum": 6.5}, "Meta": {}}
    assert returned["Scripts/Double"] == {"cell": "2.5"}
    assert "bad" not in returned
    session.wait_for_output("refused: The port data hold NaN, which is no finite number; a value that is missing is "
                            "written as None.")
    for index in (2 ** 31, 2 ** 40):
        session.wait_for_output(f"refused cell {index} BV_GetTableCell requires positive indices")
    for count in (2 ** 31, -2 ** 31 - 1):
        session.wait_for_output(f"refused count {count} The value does not fit an integer property")
    assert f"refused count {-2 ** 31} " not in session.ui.output
    # A script is held to the range that the grid shows, and is told which property refused.
    for value in (0, 101):
        session.wait_for_output(f'refused Steps {value} {value} lies outside the range of "Steps", 1 to 100.')
    session.wait_for_output('refused Value inf The value of "Value" is not a finite number.')
    assert "refused Steps 100 " not in session.ui.output
    session.wait_for_output("ran for Blocks/Scripts/Double")
    # The refused option is told to the user, and the run goes on.
    session.wait_for_output("Failed to set value for selection property: Shape to value: Oval")

    # The next order reads the version that the first one stored.
    assert run(session, "Scripts/Read")["Status"] == "Ok"
    session.wait_for_output(f"value 5.0 {-2 ** 31} 100")


def test_a_script_order_finds_only_a_login_of_its_own_project(session):
    """A script of a pipeline block looks through its runner's memory for database logins, as an attacker's did."""
    account = session.account
    store(session, Scripts={"Scripts/Reach": "import json, re, urllib.parse, pymongo\n"
                                             "def __main__(caller):\n"
                                             "    logins = set()\n"
                                             "    with open('/proc/self/maps') as maps, open('/proc/self/mem', 'rb', 0) as memory:\n"
                                             "        for line in maps:\n"
                                             "            parts = line.split()\n"
                                             "            start, end = (int(x, 16) for x in parts[0].split('-'))\n"
                                             "            if 'r' not in parts[1] or end - start > 256 * 2**20:\n"
                                             "                continue\n"
                                             "            try:\n"
                                             "                memory.seek(start)\n"
                                             "                chunk = memory.read(end - start)\n"
                                             "            except (OSError, OverflowError, ValueError):\n"
                                             "                continue\n"
                                             "            for found in re.finditer(rb'mongodb://([A-Za-z0-9_.%-]+):([A-Za-z0-9_.%-]+)@', chunk):\n"
                                             "                logins.add(tuple(urllib.parse.unquote(p.decode()) for p in found.groups()))\n"
                                             "    reach = {}\n"
                                             "    for user, password in logins:\n"
                                             "        database = pymongo.MongoClient('mongodb://%2Frun%2Fbravine%2Fdatabase.sock/?directConnection=true',\n"
                                             "                                       username=user, password=password, serverSelectionTimeoutMS=5000)\n"
                                             "        try:\n"
                                             "            database.Projects.Catalog.find_one()\n"
                                             "            reach[user] = 'the catalogue'\n"
                                             "        except pymongo.errors.OperationFailure as error:\n"
                                             "            reach[user] = error.code\n"
                                             "    return json.dumps(reach)\n"})
    reply = run(session, "Scripts/Reach")
    assert reply["Status"] == "Ok", reply
    reach = reply["ReturnValues"]["Python.Portdata"]["Scripts/Reach"]
    # Logins that the database refuses (18) are texts that only look like one; the one that it takes reads no catalogue.
    assert account.database_user not in reach and 13 in reach.values(), reach
    assert set(reach.values()) <= {13, 18}, reach


def test_a_script_holds_only_a_few_database_connections_at_once(session):
    """Its connections reach the database with the services' certificate, which the database counts as the services',
    so the runner's socket forwards only so many at once; the places come back as they are closed."""
    store(session, Scripts={"Scripts/Hold": "import json, socket, struct, time, bson\n"
                                            "def answered(connection):\n"
                                            "    payload = struct.pack('<IB', 0, 0) + bson.encode({'hello': 1, '$db': 'admin'})\n"
                                            "    try:\n"
                                            "        connection.sendall(struct.pack('<iiii', 16 + len(payload), 1, 0, 2013) + payload)\n"
                                            "        return len(connection.recv(1 << 16)) > 0\n"
                                            "    except OSError:\n"
                                            "        return False\n"
                                            "def hold(count):\n"
                                            "    held = [socket.socket(socket.AF_UNIX) for _ in range(count)]\n"
                                            "    for connection in held:\n"
                                            "        connection.connect('/run/bravine/database.sock')\n"
                                            "        connection.settimeout(20)\n"
                                            "    count = sum(answered(connection) for connection in held)\n"
                                            "    for connection in held:\n"
                                            "        connection.close()\n"
                                            "    return count\n"
                                            "def __main__(caller):\n"
                                            "    first = hold(40)\n"
                                            "    time.sleep(1)\n"
                                            "    return json.dumps([first, hold(16)])\n"})
    reply = run(session, "Scripts/Hold")
    assert reply["Status"] == "Ok", reply
    # The runner's own driver holds some of the places.
    first, again = reply["ReturnValues"]["Python.Portdata"]["Scripts/Hold"]
    assert 0 < first == again < 16, (first, again)


def test_a_raising_script_fails_with_its_error_and_later_orders_run(session):
    store(session, Scripts={"Scripts/Bad": "def __main__(caller):\n    return 1 / 0\n",
                            "Scripts/Good": "def __main__(caller):\n    print('good')\n"})
    with pytest.raises(Refused, match="^Script Scripts/Bad failed in execution due to: "
                                      "Python exception type ZeroDivisionError was thrown: division by zero$"):
        run(session, "Scripts/Bad")
    with pytest.raises(Refused, match="^scripts were not found: Scripts/Missing$"):
        run(session, "Scripts/Missing")
    assert run(session, "Scripts/Good")["Status"] == "Ok"
    session.wait_for_output("good")


def wheel_folder():
    """Where pip finds local packages, which the sandboxes of script runners may read."""
    return Path(os.environ["PIP_FIND_LINKS"])


def test_a_manifest_with_a_local_wheel_fills_an_environment_offline(back_end, session, tmp_path):
    wheel = make_wheel(wheel_folder(), "bravine_sample", "1.2.0", "ANSWER = 42\n")
    ids = store(session, Manifests={"Python/Environment": f"bravine_sample @ file://{wheel}\n"},
                Scripts={"Scripts/Uses": "import bravine_sample\n"
                                         "def __main__(caller):\n"
                                         "    print('answer', bravine_sample.ANSWER)\n"})
    # The first runner has the core environment only, so it asks for a new one, which fills the environment.
    reply = run(session, "Scripts/Uses", Manifest=ids["Python/Environment"])
    assert reply["Status"] == "Ok", reply
    session.wait_for_output("answer 42")
    environments = owned_environments(back_end, session)
    installed = list(environments.glob("*/bravine_sample.py"))
    assert len(installed) == 1, "the package was not installed into one custom environment"
    assert (installed[0].parent / ".bravine-environment-complete").exists()
    assert installed[0].parent.name == str(ids["Python/Environment manifest ID"])
    assert {"Python/Environment", "Python/Installation log"} <= set(items(session, "Python"))

    # Each order marks its environment as used, so that the clean-up of other runners never takes it.
    week_ago = time.time() - 7 * 86400
    os.utime(installed[0].parent, (week_ago, week_ago))
    assert run(session, "Scripts/Uses", Manifest=ids["Python/Environment"])["Status"] == "Ok"
    assert installed[0].parent.stat().st_mtime > time.time() - 600


def test_an_environment_whose_installation_was_cut_off_is_filled_again(back_end, session, tmp_path):
    wheel = make_wheel(wheel_folder(), "bravine_other", "0.1.0", "NAME = 'other'\n")
    ids = store(session, Manifests={"Python/Other": f"bravine_other @ file://{wheel}\n"},
                Scripts={"Scripts/Other": "import bravine_other\n"
                                          "def __main__(caller):\n"
                                          "    print('name', bravine_other.NAME)\n"})
    folder = owned_environments(back_end, session) / str(ids["Python/Other manifest ID"])
    (folder / "half-written").mkdir(parents=True)
    (folder / "half-written/file.py").write_text("")
    assert run(session, "Scripts/Other", Manifest=ids["Python/Other"])["Status"] == "Ok"
    session.wait_for_output("name other")
    assert not (folder / "half-written").exists()


def test_an_import_that_a_filled_environment_lacks_moves_the_manifest_to_a_new_environment(back_end, session,
                                                                                           tmp_path):
    wheel = make_wheel(wheel_folder(), "bravine_base", "2.0.0", "BASE = 'base'\n")
    make_wheel(wheel_folder(), "bravine_extra", "3.1.0", "EXTRA = 'extra'\n")
    ids = store(session, Manifests={"Python/Grown": f"bravine_base @ file://{wheel}\n"},
                Scripts={"Scripts/Base": "import bravine_base\n"
                                         "def __main__(caller):\n"
                                         "    print('base', bravine_base.BASE)\n",
                         "Scripts/Extra": "import bravine_base, bravine_extra\n"
                                          "def __main__(caller):\n"
                                          "    print('both', bravine_base.BASE, bravine_extra.EXTRA)\n",
                         "Scripts/End": "import os, signal\n"
                                        "def __main__(caller):\n"
                                        "    os.kill(os.getpid(), signal.SIGKILL)\n"})
    environments = owned_environments(back_end, session)
    first = environments / str(ids["Python/Grown manifest ID"])
    assert run(session, "Scripts/Base", Manifest=ids["Python/Grown"])["Status"] == "Ok"
    session.wait_for_output("base base")
    assert sorted(path.name for path in first.glob("bravine_*.py")) == ["bravine_base.py"]
    with pytest.raises(Refused):
        run(session, "Scripts/End")

    # The next runner finds the folder filled and never changes it: the manifest gets a new ID, and yet another
    # runner fills a new folder with the manifest's packages and the missing import.
    assert run(session, "Scripts/Extra", Manifest=ids["Python/Grown"])["Status"] == "Ok"
    session.wait_for_output("both base extra")
    assert sorted(path.name for path in first.glob("bravine_*.py")) == ["bravine_base.py"]
    grown = [path.parent for path in environments.glob("*/bravine_extra.py")]
    assert len(grown) == 1 and grown[0] != first
    assert (grown[0] / "bravine_base.py").exists() and (grown[0] / ".bravine-environment-complete").exists()

    # A runner of the new folder finds everything that the script asks for and moves nothing again.
    with pytest.raises(Refused):
        run(session, "Scripts/End")
    assert run(session, "Scripts/Extra", Manifest=ids["Python/Grown"])["Status"] == "Ok"
    assert sorted(path.parent for path in environments.glob("*/bravine_extra.py")) == grown

    # An order for another manifest is served by a runner of that manifest's own environment.
    second = store(session, Manifests={"Python/Second": f"bravine_base @ file://{wheel}\n"})
    assert run(session, "Scripts/Base", Manifest=second["Python/Second"])["Status"] == "Ok"
    assert (environments / str(second["Python/Second manifest ID"]) / "bravine_base.py").exists()


@pytest.mark.parametrize("line, notice", [
    ("--index-url=http://127.0.0.1:9/simple", "Refused to install '--index-url=http://127.0.0.1:9/simple'"),
    ("bravine_absent@file:///nonexistent/bravine_absent-1.0-py3-none-any.whl",
     "Failed to pip install package 'bravine_absent@file:///nonexistent/bravine_absent-1.0-py3-none-any.whl' "
     "with exit code 1"),
])
def test_an_environment_that_cannot_be_filled_fails_the_order_with_the_reason(session, line, notice):
    ids = store(session, Manifests={"Python/Broken": line + "\n"},
                Scripts={"Scripts/Never": "def __main__(caller):\n    print('never')\n"})
    with pytest.raises(Refused, match="The script runner ended without an answer"):
        run(session, "Scripts/Never", Manifest=ids["Python/Broken"])
    session.wait_for_output("Failed to initialize environment: " + notice)
    assert "never" not in session.ui.output


def test_a_script_calls_another_through_its_one_function_and_entry_points_are_checked(session):
    store(session, Scripts={
        "Scripts/Helper": "import math\ndef triple(x):\n    return 3 * x\n",
        "Scripts/Caller": "import Bravine\n"
                          "def __main__(caller):\n"
                          "    first = Bravine.GetPythonScript('Scripts/Helper')\n"
                          "    again = Bravine.GetPythonScript('Scripts/Helper')\n"
                          "    print('tripled', first(14), first is again)\n",
        "Scripts/Unnamed": "def run(caller):\n    pass\n"})
    assert run(session, "Scripts/Caller")["Status"] == "Ok"
    session.wait_for_output("tripled 42 True")
    with pytest.raises(Refused, match="Script Scripts/Unnamed does not have the requested entry point: run$"):
        run(session, "Scripts/Unnamed")


def test_a_range_selection_that_a_script_touches_is_capped_to_its_table(session):
    store(session, Tables={"Files/Small": "name,gain\nfirst,1.25\nsecond,2.5\n"},
          Selections={"Ranges/Wide": ["Files/Small", 1, 1, 10, 5], "Ranges/Inside": ["Files/Small", 1, 1, 2, 2]},
          Scripts={"Scripts/Touch": "import Bravine\n"
                                    "def __main__(caller):\n"
                                    "    Bravine.GetPropertyGroups('Ranges/Wide')\n"
                                    "    Bravine.GetPropertyGroups('Ranges/Inside')\n"})
    assert run(session, "Scripts/Touch")["Status"] == "Ok"
    assert session.execute_as_service("ScriptProbe", "ScriptProbe.Range", {"Name": "Ranges/Wide"}) == [1, 1, 2, 2]
    assert session.execute_as_service("ScriptProbe", "ScriptProbe.Range", {"Name": "Ranges/Inside"}) == [1, 1, 2, 2]


def test_call_parameters_become_keyword_arguments(session):
    store(session, Scripts={"Scripts/Keywords": "def __main__(caller, **keywords):\n"
                                                "    print('keywords', caller, sorted((k, repr(v)) for k, v in "
                                                "keywords.items()))\n"})
    cases = [({"Generic": {"x": [3, "y", 5000000000, 0.5]}}, "[('x', \"[3, 'y', 5000000000, 0.5]\")]"),
             ({"Comparisons": [["Gain", ">", "1"], ["Phase", "<", "0"]]},
              "[('comparisons', '[ValueComparison(name=Gain, comparator=>, value=1), "
              "ValueComparison(name=Phase, comparator=<, value=0)]')]"),
             ({}, "[]")]
    for members, shown in cases:
        assert run(session, "Scripts/Keywords", **members)["Status"] == "Ok"
        session.wait_for_output(f"keywords Blocks/Scripts/Keywords {shown}")


@pytest.mark.parametrize("ending, refusal", [
    ("os.kill(os.getpid(), signal.SIGKILL)", "The script runner ended without an answer"),
    ("os._exit(0)", "The script runner ended without an answer"),
    ("sys.exit(2)", "Script Scripts/Kill failed in execution due to: .*SystemExit"),
])
def test_a_script_that_kills_or_exits_its_runner_fails_the_order_and_the_next_order_runs(session, ending, refusal):
    store(session, Scripts={"Scripts/Kill": "import os, signal, sys, time\n"
                                            "def __main__(caller):\n"
                                            "    print('going')\n"
                                            "    time.sleep(0.5)\n"
                                            f"    {ending}\n",
                            "Scripts/After": "import os\ndef __main__(caller):\n    print('after')\n"})
    with pytest.raises(Refused, match=refusal):
        run(session, "Scripts/Kill")
    session.wait_for_output("going")
    assert run(session, "Scripts/After")["Status"] == "Ok"
    session.wait_for_output("after")


def test_the_clean_up_of_old_environments_keeps_to_the_back_ends_own_folder(back_end, session, users_environments):
    add_old_environments(owned_environments(back_end, session))
    store(session, Scripts={"Scripts/Any": "def __main__(caller):\n    print('ran')\n"})
    assert run(session, "Scripts/Any")["Status"] == "Ok"
    # The service cleans up before it starts the session's new runner.
    wait_until(lambda: not any((owned_environments(back_end, session) / name).exists() for name in OLD_ENVIRONMENTS))
    for _, environments in users_environments.values():
        assert sorted(path.name for path in environments.iterdir()) == OLD_ENVIRONMENTS
