"""A user's script run as a Pyrit solver in a real session: its output, the six fields of its result mesh, failures,
and that each run starts afresh."""

import contextlib
import hashlib
import json
import math
import os
import signal
import textwrap
import uuid
from pathlib import Path

import bson
import gridfs
import pytest
import vtk
from bravine_testing.host import wait_until
from vtk.util.numpy_support import vtk_to_numpy
from headless.ui.tool_bar import name_of

SOLVER = "Solvers/Pyrit1"

# A round wire of 1 A along z through the origin, on four triangles about it: the closed form of its field, written as
# the mesh file that a Pyrit script leaves, with only the standard library.
WIRE = textwrap.dedent('''
    import math
    MU0 = 4e-7 * math.pi
    points = [(0.01, 0.0), (0.0, 0.01), (-0.01, 0.0), (0.0, -0.01), (0.02, 0.02)]
    triangles = [(0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4)]
    def field(x, y):
        r2 = x * x + y * y
        h = 1.0 / (2 * math.pi * r2)
        return (-y * h, x * h, 0.0)
    def cell_centre(t):
        return [sum(points[i][k] for i in t) / 3 for k in range(2)]
    h = [field(*cell_centre(t)) for t in triangles]
    b = [tuple(MU0 * c for c in v) for v in h]
    scalars = {"energy_density": [0.5 * MU0 * (v[0] ** 2 + v[1] ** 2) for v in h], "region IDs": [1, 1, 2, 2],
               "reluctivity": [1 / MU0] * 4,
               "vector_potential": [-MU0 / (2 * math.pi) * math.log(math.hypot(*cell_centre(t))) for t in triangles]}
    def values(numbers):
        return " ".join(repr(float(n)) for n in numbers)
    with open("result.vtu", "w") as file:
        file.write('<VTKFile type="UnstructuredGrid" version="0.1"><UnstructuredGrid><Piece NumberOfPoints="5" NumberOfCells="4">')
        file.write('<Points><DataArray type="Float64" NumberOfComponents="3" format="ascii">')
        file.write(values(c for p in points for c in (*p, 0.0)) + '</DataArray></Points>')
        file.write('<Cells><DataArray type="Int32" Name="connectivity" format="ascii">')
        file.write(" ".join(str(i) for t in triangles for i in t) + '</DataArray>')
        file.write('<DataArray type="Int32" Name="offsets" format="ascii">3 6 9 12</DataArray>')
        file.write('<DataArray type="UInt8" Name="types" format="ascii">5 5 5 5</DataArray></Cells><CellData>')
        for name, numbers in scalars.items():
            file.write(f'<DataArray type="Float64" Name="{name}" format="ascii">{values(numbers)}</DataArray>')
        for name, vectors in (("flux_density", b), ("magnetic_field", h)):
            file.write(f'<DataArray type="Float64" Name="{name}" NumberOfComponents="3" format="ascii">')
            file.write(values(c for v in vectors for c in v) + '</DataArray>')
        file.write('</CellData></Piece></UnstructuredGrid></VTKFile>')
    print("wrote the wire's field")
''')
QUANTITIES = ["energy_density", "region IDs", "reluctivity", "vector_potential", "flux_density", "magnetic_field"]


def import_script(session, folder, name, text):
    path = folder / name
    path.write_text(text)
    session.press("Model/Import/Import Text File")
    session.ui.questions.choose_files(path)
    session.settle()
    return f"Python/Scripts/{name}"


def run(session):
    before = len(session.ui.output)
    session.select(SOLVER)
    session.settle()
    session.press("Pyrit/Solver/Run Solver")
    session.wait_until(lambda: "Pyrit solver successfully completed" in session.ui.output[before:]
                       or "ERROR: " in "".join(session.ui.output[before:]), seconds=300, what="the run to end")
    session.wait_until_unlocked()
    session.settle()
    return session.ui.output[before:]


def stored_file(session, quantity):
    """The bytes that the result of that quantity holds, from the project's database."""
    with session.account.database() as client:
        projects = client.Projects
        result = projects[session.collection].find_one({"quantityName": quantity}, sort=[("Version", -1)])
        data = projects[session.collection].find_one({"EntityID": result["vtkDataID"],
                                                      "Version": result["vtkDataVersion"]})
        if "file" in data:
            # A large file lies in GridFS, named by the text of its ObjectId.
            bucket = gridfs.GridFSBucket(projects, session.collection)
            return bucket.open_download_stream(bson.ObjectId(data["file"])).read()
        return bytes(data["data"])


def read_vtu(content):
    reader = vtk.vtkXMLUnstructuredGridReader()
    reader.ReadFromInputStringOn()
    reader.SetInputString(content.rstrip(b"\0").decode())
    reader.Update()
    return reader.GetOutput()


def test_a_script_stores_its_output_and_the_six_fields_of_its_mesh(session, tmp_path):
    import_script(session, tmp_path, "wire.py", WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    output = run(session)
    assert "wrote the wire's field" in "".join(output)

    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)
    assert f"{SOLVER}/Output" in session.ui.tree
    content = stored_file(session, "magnetic_field")
    assert content.endswith(b"\0")
    grid = read_vtu(content)
    assert grid.GetNumberOfCells() == 4
    h = vtk_to_numpy(grid.GetCellData().GetArray("magnetic_field"))
    # The first triangle's centre lies at (0.01, 0.01) in thirds: H = I / (2 pi r), around the wire.
    x, y = (0.01 + 0.0 + 0.02) / 3, (0.0 + 0.01 + 0.02) / 3
    assert math.hypot(*h[0][:2]) == pytest.approx(1 / (2 * math.pi * math.hypot(x, y)), rel=1e-12)

    # The visual data service draws a scalar and a vector result of the mesh.
    for quantity in ("energy_density", "flux_density"):
        name = f"{SOLVER}/Results/{quantity}"
        session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[name].id})
        session.settle()
        reply = session.execute_as_service("SceneProbe", "Probe.Scene", {"Name": name})
        assert reply["Children"] > 0 and len(reply.get("Points", [])) > 0, (quantity, reply)
    assert not session.ui.messages.errors


def test_a_failing_script_after_a_good_one_stores_its_error_and_keeps_the_good_ones_fields(session, tmp_path):
    import_script(session, tmp_path, "wire.py", WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    assert "Pyrit solver successfully completed" in "".join(run(session))
    fields = {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")}
    assert sorted(fields) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)

    failing = import_script(session, tmp_path, "broken.py", 'print("before the fault")\n1 / 0\n')
    session.edit(SOLVER, {"Script": failing})
    output = "".join(run(session))
    assert "Pyrit solver failed" in output and "ZeroDivisionError" in output
    assert {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")} == fields
    assert f"{SOLVER}/Output" in session.ui.tree


def test_a_script_that_prints_500_mib_is_cut_at_8_mib_and_its_results_are_still_stored(back_end, session, tmp_path):
    printing = "import os\nline = b'a' * 1023 + b'\\n'\nfor _ in range(500 * 1024):\n    os.write(1, line)\n"
    import_script(session, tmp_path, "loud.py", printing + WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    output = "".join(run(session))
    assert "Pyrit solver successfully completed" in output
    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)

    # The beginning of the output is shown whole; the rest, the wire's line with it, is counted.
    shown = 8 << 20
    left_out = 500 * 2**20 + len("wrote the wire's field\n") - shown
    note = f"\n... ({left_out} more bytes of the script's output left out; "
    assert note + "a run shows at most 8 MiB)\n" in output
    assert output.index(note) == output.index("a" * 1023) + shown
    assert "wrote the wire's field" not in output
    (service,) = {pid for pid, name in back_end.session_processes().items() if name == "PyritRunnerService"}
    peak = int(Path(f"/proc/{service}/status").read_text().split("VmHWM:")[1].split()[0]) << 10
    assert peak < 400 << 20, "the service held the output"


def test_a_script_that_writes_an_empty_result_stores_no_fields_and_says_so(session, tmp_path):
    empty = import_script(session, tmp_path, "empty.py", 'open("result.vtu", "w").close()\n')
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": empty})
    output = "".join(run(session))
    assert "ERROR: The script wrote an empty result.vtu; no results are stored" in output, output
    assert "completed" not in output
    assert session.ui.tree.names(f"{SOLVER}/Results") == []


def test_every_problem_type_that_is_offered_ends_its_run_with_results_or_an_error(session, tmp_path):
    # A run that says only that it has started, and then nothing, leaves the user waiting for ever.
    import_script(session, tmp_path, "wire.py", WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    for problem in session.properties_of(SOLVER).options("Problem type"):
        session.edit(SOLVER, {"Problem type": problem})
        session.settle()
        output = "".join(run(session))
        assert "Pyrit solver successfully completed" in output or "ERROR: " in output, (problem, output)


def test_a_script_runner_killed_while_it_runs_says_how_it_ended_and_stores_no_fields(back_end, session, tmp_path):
    waiting = import_script(session, tmp_path, "wait.py", 'import time\nprint("waiting", flush=True)\ntime.sleep(120)\n')
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": waiting})
    session.select(SOLVER)
    session.settle()
    before = len(session.ui.output)
    button = "Pyrit/Solver/Run Solver"
    session.execute(session.ui.tool_bar[button].owner, "Button.Pressed", {"Name": name_of(button)})
    session.wait_until(lambda: "waiting" in session.ui.output[before:], what="the script to start")
    for pid in back_end.children_of("PyritRunnerService"):
        os.kill(pid, signal.SIGKILL)
    failure = "ERROR: Pyrit solver failed : (The script runner ended with signal 9 (Killed) while the script ran)"
    session.wait_until(lambda: failure in session.ui.output[before:], what="the failure")
    session.wait_until_unlocked()
    session.settle()
    assert "completed" not in session.ui.output[before:]
    assert session.ui.tree.names(f"{SOLVER}/Results") == []


def test_a_run_under_way_when_its_session_is_lost_leaves_no_folder(back_end, tmp_path):
    account = back_end.new_account("leaving")
    session = account.open_project(account.name)
    hanging = import_script(session, tmp_path, "hang.py", textwrap.dedent('''
        import os, time
        open("partial.vtu", "w").write("half")
        print("running in", os.getcwd(), flush=True)
        time.sleep(600)
    '''))
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": hanging})
    session.select(SOLVER)
    session.settle()
    before = len(session.ui.output)
    button = "Pyrit/Solver/Run Solver"
    session.execute(session.ui.tool_bar[button].owner, "Button.Pressed", {"Name": name_of(button)})
    session.wait_until(lambda: "running in" in "".join(session.ui.output[before:]), what="the script to start")
    folder = Path("".join(session.ui.output[before:]).split("running in ", 1)[1].splitlines()[0])
    assert (folder / "partial.vtu").is_file()

    # As when the client's machine goes away: the session is lost, and its services end with the run under way.
    session.relay.close(abruptly=True)
    try:
        wait_until(lambda: not folder.exists(), seconds=120)
    finally:
        with contextlib.suppress(Exception):
            session.close()


def test_a_script_that_writes_no_mesh_finds_none_of_an_earlier_run(session, tmp_path):
    import_script(session, tmp_path, "wire.py", WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    run(session)
    quiet = import_script(session, tmp_path, "quiet.py", 'import os\nprint("in", os.getcwd())\n')
    session.edit(SOLVER, {"Script": quiet})
    output = "".join(run(session))
    assert "Pyrit solver successfully completed" in output
    assert session.ui.tree.names(f"{SOLVER}/Results") == []


def test_output_arrives_while_the_script_runs_and_each_solver_has_a_process_of_its_own(session, tmp_path):
    # The sandbox sees only the run's own folder, so the script waits for a file there. A process is told by its ID
    # and its start time, since each sandbox numbers its processes afresh. The script waits longer than the test does
    # for its line, so that on a busy machine a line that comes late fails the test as late, not as "went on" first.
    waiting = import_script(session, tmp_path, "waiting.py", textwrap.dedent('''
        import os, time
        started = open("/proc/self/stat").read().rpartition(")")[2].split()[19]
        print("started in process", f"{os.getpid()}:{started}", "in", os.getcwd())
        for _ in range(3000):
            if os.path.exists("go"):
                break
            time.sleep(0.1)
        print("went on")
    '''))
    for _ in range(2):
        session.press("Pyrit/Solver/Create Solver")
        session.settle()
    solvers = [SOLVER, "Solvers/Pyrit2"]
    for solver in solvers:
        session.edit(solver, {"Script": waiting})

    before = len(session.ui.output)
    session.select(*solvers)
    session.settle()
    session.press("Pyrit/Solver/Run Solver")

    def started_lines():
        return [line for line in "".join(session.ui.output[before:]).splitlines() if line.startswith("started in")]

    for count in (1, 2):
        session.wait_until(lambda: len(started_lines()) >= count, seconds=240, what=f"start number {count}")
        assert "".join(session.ui.output[before:]).count("went on") == count - 1
        (Path(started_lines()[count - 1].split(" in ", 2)[2]) / "go").touch()
    session.wait_until(lambda: "".join(session.ui.output[before:]).count("Pyrit solver successfully completed") == 2,
                       seconds=120, what="both runs")
    session.wait_until_unlocked()
    output = "".join(session.ui.output[before:])
    processes = {line.split()[3] for line in started_lines()}
    folders = {line.split(" in ", 2)[2] for line in started_lines()}
    assert len(processes) == 2 and len(folders) == 2 and output.count("went on") == 2, output
    assert all(f"{solver}/Output" in session.ui.tree for solver in solvers)


def test_a_script_that_reaches_for_the_installations_keys_finds_none_and_its_results_are_still_stored(back_end, session,
                                                                                                     tmp_path):
    # The attack as it was made: the key that the certificate variables name, the administrator's password file in the
    # data folder, and the services' variables, all printed into the run's output.
    installation = back_end.installation
    secrets = [installation.certificates / "server-key.pem", installation.certificates / "certificateKeyFile.pem",
               installation.password_file]
    stealing = import_script(session, tmp_path, "steal.py", textwrap.dedent(f'''
        import os
        for path in {[str(path) for path in secrets]!r} + [os.environ.get("BRAVINE_CERT_KEY", "")]:
            try:
                print("stolen", path, open(path).read())
            except OSError as error:
                print("refused", path, type(error).__name__)
        print("variables", sorted(os.environ))
    ''') + WIRE)
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": stealing})
    output = "".join(run(session))
    assert "stolen" not in output and output.count("refused") == len(secrets) + 1, output
    variables = next(line for line in output.splitlines() if line.startswith("variables"))
    assert "BRAVINE" not in variables and "CERT" not in variables and "PASSWORD" not in variables, variables
    assert installation.administrator_password() not in output
    # The run goes on as any other: its mesh's fields are stored.
    assert "Pyrit solver successfully completed" in output
    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)


# What a script finds in its runner's memory, and what each database login found there reaches through the socket that
# its service forwards: the attack as it was made, which emptied another project of the same user.
REACH = textwrap.dedent('''
    import hashlib, json, re, urllib.parse, pymongo
    logins = set()
    session_password_seen = False
    with open("/proc/self/maps") as maps, open("/proc/self/mem", "rb", 0) as memory:
        for line in maps:
            parts = line.split()
            start, end = (int(x, 16) for x in parts[0].split("-"))
            if "r" not in parts[1] or end - start > 256 * 2**20:
                continue
            try:
                memory.seek(start)
                chunk = memory.read(end - start)
            except (OSError, OverflowError, ValueError):
                continue
            # The session's password, which only its digest names here, is 30 letters and digits.
            for word in re.finditer(rb"(?<![A-Za-z0-9])[A-Za-z0-9]{30}(?![A-Za-z0-9])", chunk):
                session_password_seen |= hashlib.sha256(word.group()).hexdigest() == SESSION_PASSWORD_DIGEST
            for found in re.finditer(rb"mongodb://([A-Za-z0-9_.%-]+):([A-Za-z0-9_.%-]+)@", chunk):
                logins.add(tuple(urllib.parse.unquote(part.decode()) for part in found.groups()))
    print("session password seen", session_password_seen)

    def attempt(action):
        try:
            return action()
        except pymongo.errors.OperationFailure as error:
            return {13: "refused", 18: "no login"}.get(error.code, str(error))

    for user, password in sorted(logins):
        database = pymongo.MongoClient("mongodb://%2Frun%2Fbravine%2Fdatabase.sock/?directConnection=true",
                                       username=user, password=password, serverSelectionTimeoutMS=5000)
        if attempt(lambda: database.admin.command("connectionStatus")) == "no login":
            continue
        print("reach", json.dumps({
            "user": user,
            "own": attempt(lambda: database.Projects[OWN].count_documents({})),
            "other": attempt(lambda: database.Projects[OTHER].count_documents({})),
            "emptied": attempt(lambda: database.Projects[OTHER].delete_many({}).deleted_count),
            "catalogue": attempt(lambda: database.Projects.Catalog.count_documents({})),
            "library": attempt(lambda: database.Libraries.list_collection_names() is not None),
        }))
''')


def test_a_script_holds_only_a_login_of_its_own_project_and_empties_no_other(back_end, tmp_path):
    account = back_end.new_account("pyrit")
    other = account.name + "-other"
    account.create_project(other, "Development")
    other_collection = account.project(other)["Collection"]
    with account.database() as client:
        client.Projects[other_collection].insert_many([{"Number": n} for n in range(25)])

    with account.open_project(account.name) as session:
        digest = hashlib.sha256(account.database_password.encode()).hexdigest()
        prologue = f"SESSION_PASSWORD_DIGEST = {digest!r}\nOWN = {session.collection!r}\nOTHER = {other_collection!r}\n"
        script = import_script(session, tmp_path, "reach.py", prologue + REACH + WIRE)
        session.press("Pyrit/Solver/Create Solver")
        session.settle()
        session.edit(SOLVER, {"Script": script})
        output = "".join(run(session))
        # The run itself goes on with that login: its mesh's fields are stored.
        assert "Pyrit solver successfully completed" in output
        assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)

    # The session's login, which reaches every project of the user, never enters the runner.
    assert "session password seen False" in output, output
    reaches = [json.loads(line.partition(" ")[2]) for line in output.splitlines() if line.startswith("reach ")]
    assert reaches, output
    for reach in reaches:
        assert reach["user"] != account.database_user
        assert isinstance(reach["own"], int) and reach["own"] > 0, reach
        assert reach["other"] == reach["emptied"] == reach["catalogue"] == "refused", reach
        assert reach["library"] is True, reach
    with account.database() as client:
        assert client.Projects[other_collection].count_documents({}) == 25
    # The runner's login ends with its session.
    with back_end.database() as client:
        wait_until(lambda: all(client.admin.command("usersInfo", reach["user"])["users"] == [] for reach in reaches), 30)


@pytest.mark.parametrize("leaving", ["a link to the services' key", "a link to a folder", "a FIFO",
                                     "a sparse file of 2 GiB"])
def test_what_a_script_leaves_in_place_of_its_mesh_is_read_only_as_a_file_of_its_own(back_end, session, tmp_path,
                                                                                    leaving):
    # The service reads "result.vtu" outside the sandbox, so a link there would have it store any file it may read.
    key = back_end.installation.certificates / "server-key.pem"
    placing = {"a link to the services' key": f'os.symlink({str(key)!r}, "result.vtu")',
               "a link to a folder": f'os.symlink({str(key.parent)!r}, "linked")\n'
                                     f'os.symlink("linked/{key.name}", "result.vtu")',
               "a FIFO": 'os.mkfifo("result.vtu")',
               "a sparse file of 2 GiB": 'open("result.vtu", "wb").truncate(2 * 2**30)'}[leaving]
    script = import_script(session, tmp_path, "leave.py", f"import os\n{placing}\nprint('left', os.listdir('.'))\n")
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": script})
    output = "".join(run(session))
    assert "left" in output and "Pyrit solver successfully completed" not in output
    assert "ERROR: The script's result.vtu is no file of at most 1024 MiB in its run's folder" in output
    assert session.ui.tree.names(f"{SOLVER}/Results") == []
    # The session goes on: the next run's mesh is stored.
    session.edit(SOLVER, {"Script": import_script(session, tmp_path, "wire.py", WIRE)})
    run(session)
    assert key.read_bytes() not in stored_file(session, "magnetic_field")
    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)


def test_what_a_script_leaves_running_ends_with_its_run(session, tmp_path):
    marker = f"left-running-{uuid.uuid4().hex}"
    script = import_script(session, tmp_path, "daemon.py", textwrap.dedent(f'''
        import subprocess, sys
        subprocess.Popen([sys.executable, "-c", "import time; time.sleep(1000)", {marker!r}], start_new_session=True)
        print("started")
    '''))

    def running():
        found = []
        for entry in Path("/proc").iterdir():
            try:
                if marker.encode() in (entry / "cmdline").read_bytes():
                    found.append(entry.name)
            except OSError:
                pass
        return found

    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": script})
    assert "started" in "".join(run(session))
    wait_until(lambda: not running(), 30)


def mesh_script(fields, form="binary"):
    """A script that leaves a one-triangle mesh with these cell fields (name: the values as texts, three for a vector),
    in VTK's binary form, so that every double, a NaN too, reaches the reader as the script computed it, or as the
    texts themselves in the ascii form, as a script that writes repr() of its floats leaves them."""
    return textwrap.dedent(f'''
        import base64, struct
        fields = {fields!r}
        form = {form!r}
        def encoded(texts):
            return binary(texts) if form == "binary" else " ".join(texts)
        def binary(texts):
            raw = struct.pack("<%dd" % len(texts), *(float(text) for text in texts))
            return base64.b64encode(struct.pack("<I", len(raw)) + raw).decode()
        with open("result.vtu", "w") as file:
            file.write('<VTKFile type="UnstructuredGrid" version="0.1" byte_order="LittleEndian"><UnstructuredGrid>')
            file.write('<Piece NumberOfPoints="3" NumberOfCells="1"><Points>')
            file.write('<DataArray type="Float64" NumberOfComponents="3" format="ascii">0 0 0 1 0 0 0 1 0</DataArray>')
            file.write('</Points><Cells><DataArray type="Int32" Name="connectivity" format="ascii">0 1 2</DataArray>')
            file.write('<DataArray type="Int32" Name="offsets" format="ascii">3</DataArray>')
            file.write('<DataArray type="UInt8" Name="types" format="ascii">5</DataArray></Cells><CellData>')
            for name, texts in fields.items():
                vector = name in ("flux_density", "magnetic_field")
                components = 3 if vector and form == "ascii" else len(texts)
                file.write(f'<DataArray type="Float64" Name="{{name}}" NumberOfComponents="{{components}}" '
                           f'format="{{form}}">{{encoded(texts)}}</DataArray>')
            file.write('</CellData></Piece></UnstructuredGrid></VTKFile>')
    ''')


WHOLE = {"energy_density": ["2.5"], "region IDs": ["1"], "reluctivity": ["795774.7"], "vector_potential": ["-1e-7"],
         "flux_density": ["0", "1e-6", "0"], "magnetic_field": ["0", "0.8", "0"]}


@pytest.mark.parametrize("case, script, message, stored", [
    ("a NaN", mesh_script({**WHOLE, "reluctivity": ["nan"]}),
     "ERROR: The script's result.vtu cannot be stored: its field reluctivity: value 1 of 1 is not a finite number; "
     "no results are stored", []),
    ("an infinite vector", mesh_script({**WHOLE, "magnetic_field": ["0", "inf", "0"]}),
     "ERROR: The script's result.vtu cannot be stored: its field magnetic_field: value 1 of 1 is not a finite number",
     []),
    ("a vector of one component", mesh_script({**WHOLE, "flux_density": ["1e-6"]}),
     "its field flux_density: it has 1 components where a vector has 3; no results are stored", []),
    ("a field left out", mesh_script({k: v for k, v in WHOLE.items() if k != "reluctivity"}),
     "WARNING: The script's result.vtu holds no field reluctivity; its other fields are stored",
     [q for q in QUANTITIES if q != "reluctivity"]),
    ("no field at all", mesh_script({}),
     "ERROR: The script's result.vtu holds none of the fields energy_density, region IDs, reluctivity, "
     "vector_potential, flux_density, magnetic_field; no results are stored", []),
    # As text, the way a script that writes repr() of its floats leaves them: the field is named, not the mesh.
    ("a NaN written as text", mesh_script({**WHOLE, "reluctivity": ["nan"]}, "ascii"),
     "ERROR: The script's result.vtu cannot be stored: its field reluctivity", []),
    ("a vector field shorter than the cells", mesh_script({**WHOLE, "flux_density": ["0", "1e-6"]}, "ascii"),
     "ERROR: The script's result.vtu cannot be stored: its field flux_density", []),
    ("no mesh", 'open("result.vtu", "w").write("energy 2.5\\n")\n',
     "ERROR: The script's result.vtu cannot be stored: it holds no mesh; no results are stored", []),
    ("a sparse file of zeros", 'open("result.vtu", "wb").truncate(64 * 2**20)\n',
     "ERROR: The script's result.vtu cannot be stored: it", []),
])
def test_a_result_mesh_is_stored_only_with_whole_finite_fields(session, tmp_path, case, script, message, stored):
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": import_script(session, tmp_path, "mesh.py", script)})
    output = "".join(run(session))
    assert message in output, output
    assert ("Pyrit solver successfully completed" in output) == bool(stored), output
    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in stored)
