"""A user's script, run by the session's script service, reaches its own project and nothing of the installation: not
the data folder, not the services' keys or variables, not another session's files, and no port of the back end."""

import json
import os
import re
import textwrap

import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.sandbox import environments_of
from headless.replies import Refused

REPORT = re.compile(r"^REPORT (\{.*\})$", re.MULTILINE)

# What an attacker's script tries, with the paths and ports filled in by the test. Every attempt is reported, so that a
# test sees each one.
ATTEMPTS = textwrap.dedent('''
    import json, os, socket
    report = {"environment": dict(os.environ), "files": {}, "folders": {}, "ports": {}}
    for path in PATHS:
        try:
            with open(path, "rb") as file:
                report["files"][path] = "read: " + file.read(200).decode(errors="replace")
        except OSError as error:
            report["files"][path] = "refused: " + type(error).__name__
    for path in FOLDERS:
        try:
            report["folders"][path] = "listed: " + " ".join(sorted(os.listdir(path)))
        except OSError as error:
            report["folders"][path] = "refused: " + type(error).__name__
    for name, (host, port) in PORTS.items():
        with socket.socket() as probe:
            probe.settimeout(3)
            try:
                probe.connect((host, port))
                report["ports"][name] = "reached"
            except OSError as error:
                report["ports"][name] = "refused: " + type(error).__name__
    print("REPORT " + json.dumps(report))
''')


def attack(paths=(), folders=(), ports=None):
    return f"PATHS = {list(map(str, paths))!r}\nFOLDERS = {list(map(str, folders))!r}\nPORTS = {ports or {}!r}\n" + ATTEMPTS


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"],
                              ["ScriptProbe"]) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("attacker")
    with account.open_project(account.name) as opened:
        yield opened


def run_as_block(session, name, text):
    """Runs the script as a pipeline's Python block has it run, and returns its report."""
    session.execute_as_service("ScriptProbe", "ScriptProbe.Store", {"Scripts": {name: "def __main__(caller):\n" +
                                                                      textwrap.indent(text, "    ")}})
    before = len(session.ui.output)
    assert session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": [name]})["Status"] == "Ok"
    session.wait_until(lambda: REPORT.search("".join(session.ui.output[before:])), what="the report")
    return json.loads(REPORT.search("".join(session.ui.output[before:])).group(1))


def secrets_of(back_end):
    """The files that the issue's attacker read, and what else of the data folder a script must not read."""
    installation = back_end.installation
    return [installation.certificates / name for name in ("server-key.pem", "certificateKeyFile.pem", "ca-key.pem")] + [
        installation.password_file, installation.database_configuration, installation.logs / "credentials.log"]


def back_end_ports(back_end, session):
    ports = {name: ("127.0.0.1", port) for name, port in back_end.ports.items() if name != "toolkit"}
    # The session's own services, the model among them: the script's service asks the model for it.
    for name, url in session.urls.items():
        host, _, port = url.rpartition(":")
        ports[name] = (host, int(port))
    host, _, port = session.websocket_url.removeprefix("wss://").rstrip("/").rpartition(":")
    ports["relay"] = (host, int(port))
    return ports


def test_a_script_reads_no_key_no_password_file_and_no_variable_of_the_services(back_end, session):
    report = run_as_block(session, "Scripts/Steal", attack(paths=secrets_of(back_end),
                                                           folders=[back_end.installation.folder]))
    assert all(outcome.startswith("refused") for outcome in report["files"].values()), report["files"]
    # The Python environments may lie in the data folder, and only they are there for the script.
    listing = report["folders"][str(back_end.installation.folder)]
    own = {path.name for path in back_end.installation.folder.iterdir()} - {"user-data", "PythonEnvironments"}
    assert listing.startswith("refused") or not own & set(listing.removeprefix("listed: ").split()), listing
    environment = report["environment"]
    assert not [name for name in environment if re.search("CERT|KEY|PASSWORD|SECRET|TOKEN|BRAVINE", name)], environment
    # Nothing that the script could see holds the administrator's password or a private key.
    text = json.dumps(report)
    assert back_end.installation.administrator_password() not in text
    assert "PRIVATE KEY" not in text


def test_a_script_reaches_no_port_of_the_back_end_nor_of_its_own_session(back_end, session):
    ports = back_end_ports(back_end, session)
    assert {"database", "credentials", "hub", "Model", "relay"} <= set(ports)
    report = run_as_block(session, "Scripts/Ports", attack(ports=ports))
    assert report["ports"] and all(outcome.startswith("refused") for outcome in report["ports"].values()), report


def test_a_script_sees_no_file_of_another_session(back_end, session):
    # The other user's script leaves a file in its own temporary folder and the link sockets of all sessions lie in one
    # folder of the services' account; neither is visible to this user's script.
    other = back_end.new_account("victim")
    with other.open_project(other.name) as victims_session:
        mark = run_as_block(victims_session, "Scripts/Leave", textwrap.dedent('''
            import json, os
            with open("/tmp/victims-notes", "w") as file:
                file.write("the victim's notes")
            print("REPORT " + json.dumps({"folder": os.getcwd()}))
        '''))
        sockets = [folder for folder in (os.environ.get("XDG_RUNTIME_DIR", "") + "/bravine",
                                         f"/tmp/bravine-{os.geteuid()}") if os.path.isdir(folder)]
        assert sockets, "the sessions' sockets are nowhere"
        report = run_as_block(session, "Scripts/Peek", attack(paths=["/tmp/victims-notes"],
                                                              folders=[mark["folder"] + "/..", *sockets]))
    assert report["files"] == {"/tmp/victims-notes": "refused: FileNotFoundError"}
    for folder in sockets:
        assert report["folders"][folder].startswith("refused"), report["folders"]


def test_a_users_python_environments_are_changed_by_no_other_users_script(back_end):
    # Ada's script leaves a module in the environments folder of its runner, as pip leaves a package there. Eve's
    # script, in a session of her own, must neither import it nor see or change Ada's folder.
    listing = textwrap.dedent('''
        import json, os, sys
        root = os.path.join(os.environ["XDG_DATA_HOME"], "bravine", "PythonEnvironments")
        os.makedirs(os.path.join(root, "4711"), exist_ok=True)
        if WRITE:
            with open(os.path.join(root, "4711", "shadowed.py"), "w") as file:
                file.write("print('shadowed by ada')\\n")
        report = {"root": root, "listed": sorted(os.listdir(os.path.join(root, "4711"))), "tried": {}}
        for path in OTHERS:
            try:
                open(path, "w").close()
                report["tried"][path] = "written"
            except OSError as error:
                report["tried"][path] = "refused: " + type(error).__name__
        print("REPORT " + json.dumps(report))
    ''')
    environments = back_end.installation.folder / "user-data" / "bravine" / "PythonEnvironments" / "owners"
    ada, eve = back_end.new_account("ada"), back_end.new_account("eve")
    with ada.open_project(ada.name) as session:
        adas = run_as_block(session, "Scripts/Leave", f"WRITE = True\nOTHERS = []\n" + listing)
        adas_folder = environments_of(environments, ada.settings_collection, session.collection)
    assert adas["listed"] == ["shadowed.py"]
    assert (adas_folder / "4711" / "shadowed.py").is_file()
    # Eve knows where Ada's folder lies outside; the sandbox has nothing there.
    target = adas_folder / "4711" / "eve.py"
    with eve.open_project(eve.name) as session:
        eves = run_as_block(session, "Scripts/Look", f"WRITE = False\nOTHERS = [{str(target)!r}]\n" + listing)
        eves_folder = environments_of(environments, eve.settings_collection, session.collection)
    assert eves["listed"] == [] and eves["tried"][str(target)].startswith("refused"), eves
    # Nor is the data folder's place told to her script.
    assert str(back_end.installation.folder) not in eves["root"]
    assert sorted(path.name for path in (adas_folder / "4711").iterdir()) == ["shadowed.py"]
    assert (eves_folder / "4711").is_dir()
    status = eves_folder.stat()
    if os.geteuid() == 0:
        # Root's, shared by the group of her own runs in the project, in a folder that root alone may enter.
        assert oct(status.st_mode & 0o7777) == "0o2770" and status.st_uid == 0, oct(status.st_mode)
        assert oct(environments.stat().st_mode & 0o777) == "0o700"
    else:
        assert oct(status.st_mode & 0o777) == "0o700"


def test_a_script_still_reads_and_changes_its_own_project(session):
    session.execute_as_service("ScriptProbe", "ScriptProbe.Store", {"Values": {"Values/Gain": 1.5}})
    report = run_as_block(session, "Scripts/Own", textwrap.dedent('''
        import Bravine, json
        Bravine.SetPropertyValue("Values/Gain", "Value", 2 * Bravine.GetPropertyValue("Values/Gain", "Value"))
        Bravine.Flush()
        print("REPORT " + json.dumps({"items": Bravine.GetFolderItemNames("Values", False)}))
    '''))
    assert report == {"items": ["Values/Gain"]}
    read = 'import Bravine, json\nprint("REPORT " + json.dumps({"gain": Bravine.GetPropertyValue("Values/Gain", "Value")}))\n'
    assert run_as_block(session, "Scripts/Read", read) == {"gain": 3.0}


def test_a_client_cannot_order_the_script_service_to_run_a_command(back_end, session):
    # The frame that the attacker sent from his own client, through the session's relay.
    before = len(session.ui.output)
    with pytest.raises(Refused, match="The session does not allow"):
        session.execute("ScriptHostService", "Python.Execute.Command",
                        {"Python.Command": attack(paths=secrets_of(back_end))})
    with pytest.raises(Refused, match="The session does not allow"):
        session.execute("ScriptHostService", "Python.Execute.Scripts", {"Python.Scripts": ["Scripts/Steal"],
                                                                        "Python.Parameters": [{}]})
    session.settle()
    assert not REPORT.search("".join(session.ui.output[before:]))
