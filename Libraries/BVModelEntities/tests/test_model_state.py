"""Model states across processes, against an independent model of the versions and against pymongo's view of them."""

import csv
import io
import json
import os
import random
import socket
import subprocess
import threading
import time

import pytest
from bravine_testing.database import ADMIN_PASSWORD, ADMIN_USER, DatabaseServer, database_server  # noqa: F401
from bravine_testing.sandbox import TESTS_FOLDER
from bson import Int64

TYPES = ["Topology", "Data"]


class Shell:
    """A writable model state in a process of its own. Every command of ModelStateShell is a method."""

    def __init__(self, server, collection, address=None):
        self.process = subprocess.Popen(
            [TESTS_FOLDER / "ModelStateShell", address or server.address, ADMIN_USER, ADMIN_PASSWORD, collection.name],
            env={**os.environ, **server.variables}, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.communicate()

    def __getattr__(self, command):
        def call(*arguments):
            print(json.dumps([command, *arguments]), file=self.process.stdin, flush=True)
            return json.loads(next(line for line in self.process.stdout if line.startswith("= "))[2:])

        return call

    def table(self):
        return {entry["ID"]: (entry["Info"]["ParentID"], entry["Info"]["Version"], entry["Info"]["Type"])
                for entry in self.describe()["Entities"]}


def create_project(server, name):
    collection = server.connect().Projects[name]
    collection.insert_one({"SchemaType": "Model", "Version": Int64(1), "SchemaVersion_Model": Int64(2),
                           "ActiveBranch": "", "ActiveVersion": ""})
    return collection


@pytest.fixture
def project(database_server, request):
    return create_project(database_server, request.node.name)


class History:
    """What the user expects: a tree of snapshots, and a path through it along which redo leads."""

    def __init__(self):
        self.table, self.snapshots, self.parents, self.path, self.active = {}, {}, {}, [], ""

    def subtree(self, root):
        return {root}.union(*(self.subtree(id) for id, record in self.table.items() if record[0] == root))

    def path_to(self, version):
        return self.path_to(self.parents[version]) + [version] if version else []

    def save(self):
        branch, _, number = self.active.rpartition(".")
        if self.path and self.active != self.path[-1]:
            index = next(n for n in range(1, 1000) if f"{self.active}.{n}.1" not in self.snapshots)
            version = f"{self.active}.{index}.1"
        else:
            version = f"{branch}.{int(number or 0) + 1}".lstrip(".")
        self.snapshots[version], self.parents[version] = dict(self.table), self.active
        self.active, self.path = version, self.path_to(version)

    def go(self, version):
        self.active, self.table = version, dict(self.snapshots[version])
        if version not in self.path:
            on_branch = [name for name in self.snapshots if name.rpartition(".")[0] == version.rpartition(".")[0]]
            self.path = self.path_to(on_branch[-1])

    def step(self, distance):
        index = self.path.index(self.active) + distance
        if 0 <= index < len(self.path):
            self.go(self.path[index])
        return 0 <= index < len(self.path)


def edit(shell, history, dice):
    """Few IDs, so that removed ones return; half of them above the signed range."""
    id = dice.randrange(1, 60) + dice.choice([0, 2**63])
    table, version = history.table, dice.getrandbits(63)
    parent = dice.choice([0, dice.choice([0, *sorted(table.keys() - history.subtree(id))])])
    if id not in table:
        kind = dice.randrange(2)
        shell.store(id, parent, version, kind)
        table[id] = (parent, version, TYPES[kind])
        return
    action = dice.choice(["change", "move", "remove"])
    if action in ("change", "remove"):
        shell.change(id, version)
        table[id] = (table[id][0], version, table[id][2])
    if action == "move":
        shell.move(id, parent)
        table[id] = (parent, *table[id][1:])
    if action == "remove":
        shell.remove(id)
        for removed in history.subtree(id):
            del table[removed]


@pytest.mark.parametrize("seed", [1, 2])
def test_every_version_of_a_random_history_reloads_in_a_fresh_process(database_server, project, seed):
    dice, history = random.Random(seed), History()
    with Shell(database_server, project) as shell:

        def work(edits):
            for _ in range(edits):
                edit(shell, history, dice)
            history.save()
            assert shell.save()

        def step(distance):
            assert (shell.undo() if distance < 0 else shell.redo()) == history.step(distance)
            assert (shell.version(), shell.table()) == (history.active, history.table)

        work(150)
        work(2)
        # Branches 1.10 and above begin with the name of branch 1.1.
        for _ in range(12):
            step(-1)
            work(2)
            step(-1)
            step(+1)
        for _ in range(300):
            action = dice.random()
            if action < 0.5:
                work(dice.choice([1, 2, 4, 30]))
            elif action < 0.92:
                step(-1 if action < 0.78 else +1)
            else:
                history.go(dice.choice(list(history.snapshots)))
                assert shell.load(history.active, True)
            assert (shell.version(), shell.table()) == (history.active, history.table)

    assert "1.12.1" in history.snapshots
    assert all(project.count_documents({"Type": kind}) > 20 for kind in ["absolute", "relative"])
    with Shell(database_server, project) as shell:
        assert shell.open("") and shell.version() == history.active
        for version, snapshot in history.snapshots.items():
            for use_graph in [True, False]:
                assert shell.load(version, use_graph) and shell.table() == snapshot, version


def test_two_writers_of_one_project_store_each_version_once_and_each_their_own(database_server, project):
    with Shell(database_server, project) as shell:
        shell.fill(20)
        assert shell.save() and shell.version() == "1"
    saved = {}

    def write(shell, first_value):
        for value in range(first_value, first_value + 25):
            shell.change(1, value)
            assert shell.save()
            saved[shell.version()] = value

    with Shell(database_server, project) as one, Shell(database_server, project) as other:
        assert one.open("") and other.open("")
        writers = [threading.Thread(target=write, args=(shell, first)) for shell, first in [(one, 1000), (other, 2000)]]
        for writer in writers:
            writer.start()
        for writer in writers:
            writer.join()

    # Both began at version 1, so the one that came second each time has gone on along branches of its own.
    states = [state["Version"] for state in project.find({"SchemaType": "ModelState"})]
    assert len(saved) == 50 and sorted(states) == sorted(["1", *saved]) and "1.1.1" in saved
    with Shell(database_server, project) as reader:
        assert reader.open("")
        for name, value in saved.items():
            assert reader.load(name, True)
            assert reader.table()[1][1] == value, name


def test_a_large_table_continues_in_extension_documents(database_server, project):
    with Shell(database_server, project) as shell:
        assert shell.fill(100_000) and shell.save()
    sizes = {state["SchemaType"]: len(state["topoAddEdit_Id"]) for state in project.find({"Version": "1"})}
    assert sizes == {"ModelState": 83_334, "ModelStateExtension": 16_666}
    with Shell(database_server, project) as shell:
        assert shell.open("") and shell.count() == 100_000


class CrashingProxy:
    """Forwards to the server, and kills it when its clients have sent a given number of bytes."""

    def __init__(self, server, limit):
        self.server, self.left = server, limit
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.address = f"127.0.0.1:{self.listener.getsockname()[1]}"
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            client = self.listener.accept()[0]
            try:
                upstream = socket.create_connection(("127.0.0.1", self.server.port))
            except OSError:
                client.close()
                continue
            threading.Thread(target=self.forward, args=(client, upstream, True), daemon=True).start()
            threading.Thread(target=self.forward, args=(upstream, client, False), daemon=True).start()

    def forward(self, source, target, counted):
        try:
            while data := source.recv(65536):
                if counted and self.left is not None:
                    self.left -= len(data)
                    if self.left < 0:
                        self.left = None
                        self.server.kill()
                target.sendall(data)
        except OSError:
            pass
        try:
            target.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def test_a_save_that_the_server_does_not_survive_fails_and_can_be_repeated(tmp_path):
    with DatabaseServer(tmp_path) as server:
        project = create_project(server, "crash")
        # A full state document has 3.7 MB, so the server dies in the second of three.
        with Shell(server, project, CrashingProxy(server, 5_000_000).address) as shell:
            assert shell.fill(10) and shell.save()
            assert shell.fill(250_000) and not shell.save()
            assert shell.version() == "1"

            server.start()
            project = server.connect().Projects.crash
            assert project.count_documents({"Version": "2"}) == 1
            with Shell(server, project) as reader:
                assert reader.open("") and (reader.version(), reader.count()) == ("1", 10)
                assert not reader.redo()

            # The driver shuns a failed server for some seconds.
            assert shell.remove(250_000) and shell.remove(100_000)
            deadline = time.monotonic() + 120
            while not shell.save():
                assert time.monotonic() < deadline
                time.sleep(0.2)
        with Shell(server, project) as reader:
            assert reader.open("") and (reader.version(), reader.count()) == ("2", 249_998)


def test_a_project_of_schema_1_is_upgraded_once(database_server):
    project = database_server.connect().Projects.old
    for version in [1, 2]:
        project.insert_one({"SchemaType": "Model", "Version": Int64(version), "SchemaVersion_Model": Int64(1)})
    for version, kind in [("1", "ModelState"), ("2", "ModelState"), ("3", "ModelStateInactive")]:
        project.insert_one({"SchemaType": kind, "SchemaVersion_ModelState": 1, "Version": version, "Type": "absolute",
                            "Extension": version == "3"})
    project.insert_one({"SchemaType": "ModelStateExtensionInactive", "Version": "3", "dataAddEdit_Id": [Int64(7)],
                        "dataAddEdit_Parent": [Int64(0)], "dataAddEdit_Version": [Int64(8)]})

    with Shell(database_server, project) as shell:
        assert shell.upgrade() and shell.open("") and shell.version() == "2"
        assert shell.redo() and shell.table() == {7: (0, 8, "Data")}
        assert shell.undo() and shell.save() and shell.version() == "2.1.1"
        upgraded = list(project.find())
        assert shell.upgrade() and list(project.find()) == upgraded
    assert [state["ParentVersion"] for state in upgraded if state["SchemaType"] == "ModelState"] == ["", "1", "2", "2"]
    assert (upgraded[1]["SchemaVersion_Model"], upgraded[1]["ModelType"]) == (2, "Parametric3D")


def test_another_driver_finds_the_stored_types_of_an_entity(database_server, project):
    with Shell(database_server, project) as shell:
        version = shell.scene(2**64 - 2)
    document = project.find_one({"EntityID": -2}, {"_id": False})
    expected = {"SchemaType": "EntityGraphicsScene", "SchemaVersion_EntityGraphicsScene": 1, "EntityID": Int64(-2),
                "Version": Int64(version), "Name": "Circuits/Filter", "isDeletable": True, "initiallyHidden": False,
                "manageParentVisibility": True, "manageChildVisibility": True, "Properties": {},
                "Callbacks": [{"ServiceName": "Owner", "Callbacks": 7}], "ChildID": [], "VisualizationItem": True,
                "GraphicsPickerKey": "", "SceneFlags": Int64(1), "InsertType": 1}
    typed = lambda members: [(key, type(value), value) for key, value in members.items()]  # noqa: E731
    assert typed(document) == typed(expected)
    assert type(document["Callbacks"][0]["Callbacks"]) is Int64


def test_a_campaign_stored_in_one_process_is_rebuilt_whole_in_another(database_server, project):
    with Shell(database_server, project) as shell:
        entities = shell.campaign()
        written = [json.loads(text) for text in shell.samplecampaign()]
    with Shell(database_server, project) as shell:
        assert [json.loads(text) for text in shell.readcampaign(entities)] == written
    assert written[1] == {"Lab": {"Room": 12, "Gain": 1.0}} and len(written[0]["series"]) == 2

    series = project.find_one({"SeriesName": "Dataset/Sweep"}, {"_id": False})
    typed = lambda value: (  # noqa: E731
        {key: typed(member) for key, member in value.items()} if isinstance(value, dict)
        else [typed(member) for member in value] if isinstance(value, list) else (type(value), value))
    parameter = {"label": "Frequency", "type": "double", "name": "Frequency", "uid": Int64(1), "unit": "GHz",
                 "metadata": {}}
    quantity = {"label": "S", "name": "S", "uid": Int64(11), "dimensions": [3, 4], "dependParam": [Int64(1)],
                "units": ["", ""], "dataType": ["double", "double"], "tupleForm": "Cartesian", "tuple": "Complex",
                "meta": {"Probe": [1, 2.0]}}
    assert typed(series["Parameters"][0]) == typed(parameter)
    assert typed(series["Quantities"][0]) == typed(quantity)
    assert typed(series["Metadata"]) == typed({"a": 1, "b": {"c": "x"}})
    assert typed(series["SeriesIndex"]) == typed(Int64(-(2**63) + 1)) and series["EntityID"] == series["SeriesIndex"]
    own = ["SeriesName", "SeriesIndex", "Parameters", "Quantities", "Metadata"]
    assert [key for key in series if key in own] == own


@pytest.mark.parametrize("delimiter", [";", "\t"])
def test_a_csv_file_splits_and_saves_its_cells_as_pythons_csv_does(database_server, project, delimiter):
    pieces = ["a", "", " ", ";", "\t", '"', "\n", "\r", "\\n", "é", "1,5"]
    generator = random.Random(7)
    rows = [[piece * 2 for piece in pieces[row:] + pieces[:row]] for row in range(len(pieces))]
    rows += [["".join(generator.choices(pieces, k=4)) for _ in pieces] for _ in range(200)]
    text = io.StringIO()
    csv.writer(text, delimiter=delimiter).writerows(rows)
    edited = [[cell + '"' + delimiter for cell in row] for row in rows]

    with Shell(database_server, project) as shell:
        assert shell.readcsv(text.getvalue(), delimiter) == rows
        stored, reloaded = shell.writecsv(edited, delimiter)
    assert reloaded == edited
    assert list(csv.reader(io.StringIO(stored, newline=""), delimiter=delimiter)) == edited
