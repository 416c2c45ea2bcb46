"""What the Pyrit service holds while it stores a large result mesh of a script: the file once, whose check runs in a
short-lived copy of the service, and what it refuses of that size. The figures are printed for the record. And a script
that wants more memory than a run may have."""

import hashlib
import os
import textwrap
import threading
from pathlib import Path

import pytest
from bravine_testing.back_end import development_back_end

from test_scripts import QUANTITIES, SOLVER, WIRE, import_script, run, stored_file

MIB = 2**20

# A square of N x N cells, each cut into two triangles, with the six fields on its cells, in VTK's binary form. N = 1200
# makes a file of about 400 MiB.
LARGE_MESH = textwrap.dedent('''
    import base64
    import numpy as np
    N = 1200
    axis = np.linspace(0.0, 1.0, N + 1)
    x, y = np.meshgrid(axis, axis, indexing="ij")
    points = np.stack([x.ravel(), y.ravel(), np.zeros(x.size)], axis=1)
    corner = (np.arange(N)[:, None] * (N + 1) + np.arange(N)[None, :]).ravel()
    lower = np.stack([corner, corner + N + 1, corner + N + 2], axis=1)
    upper = np.stack([corner, corner + N + 2, corner + 1], axis=1)
    triangles = np.concatenate([lower, upper]).astype(np.int32)
    cells = len(triangles)
    centre = points[triangles].mean(axis=1)
    h = np.stack([-centre[:, 1] + 0.5, centre[:, 0] - 0.5, np.zeros(cells)], axis=1)
    fields = {"energy_density": (h ** 2).sum(axis=1), "region IDs": np.where(centre[:, 0] < 0.5, 1.0, 2.0),
              "reluctivity": np.full(cells, 795774.7), "vector_potential": centre[:, 0] * centre[:, 1],
              "flux_density": 4e-7 * np.pi * h, "magnetic_field": h}

    def binary(array):
        raw = np.ascontiguousarray(array).astype(array.dtype.newbyteorder("<")).tobytes()
        return base64.b64encode(len(raw).to_bytes(8, "little") + raw)

    def data_array(kind, name, components, array):
        file.write(f'<DataArray type="{kind}" Name="{name}" NumberOfComponents="{components}" format="binary">'.encode())
        file.write(binary(array))
        file.write(b'</DataArray>')

    with open("result.vtu", "wb") as file:
        file.write(b'<VTKFile type="UnstructuredGrid" version="1.0" byte_order="LittleEndian" header_type="UInt64">')
        file.write(f'<UnstructuredGrid><Piece NumberOfPoints="{len(points)}" NumberOfCells="{cells}"><Points>'.encode())
        data_array("Float64", "Points", 3, points)
        file.write(b'</Points><Cells>')
        data_array("Int32", "connectivity", 1, triangles.ravel())
        data_array("Int32", "offsets", 1, np.arange(3, 3 * cells + 1, 3, dtype=np.int32))
        data_array("UInt8", "types", 1, np.full(cells, 5, dtype=np.uint8))
        file.write(b'</Cells><CellData>')
        for name, values in fields.items():
            data_array("Float64", name, 3 if values.ndim == 2 else 1, values)
        file.write(b'</CellData></Piece></UnstructuredGrid></VTKFile>')
    import hashlib, os
    print("result.vtu bytes", os.path.getsize("result.vtu"), "cells", cells)
    print("result.vtu sha256", hashlib.sha256(open("result.vtu", "rb").read()).hexdigest())
''')

# 1000 MiB that read as zeros: a hole, and zeros written out.
SPARSE = 'open("result.vtu", "wb").truncate(1000 * 2**20)\nprint("result.vtu bytes", 1000 * 2**20)\n'
ZEROS = textwrap.dedent('''
    with open("result.vtu", "wb") as file:
        for _ in range(300):
            file.write(bytes(2**20))
    print("result.vtu bytes", 300 * 2**20)
''')


def status(pid, name):
    """A figure of /proc/<pid>/status in bytes."""
    line = next(line for line in Path(f"/proc/{pid}/status").read_text().splitlines() if line.startswith(name + ":"))
    return int(line.split()[1]) * 1024


class PeakMemory:
    """The resident memory of a process while this lives: the kernel's own peak (VmHWM, reset at the start) and
    samples of VmRSS, which show how long it is held."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []
        self.copy = 0
        self.done = threading.Event()

    def __enter__(self):
        # Writing 5 to clear_refs resets the peak to the current resident memory.
        Path(f"/proc/{self.pid}/clear_refs").write_text("5")
        self.start = status(self.pid, "VmRSS")
        self.thread = threading.Thread(target=self.sample)
        self.thread.start()
        return self

    def sample(self):
        program = os.readlink(f"/proc/{self.pid}/exe")
        while not self.done.wait(0.05):
            self.samples.append(status(self.pid, "VmRSS"))
            # The copy of the service that checks the mesh, beside the script's runner.
            for thread in Path(f"/proc/{self.pid}/task").iterdir():
                try:
                    for child in (thread / "children").read_text().split():
                        if os.readlink(f"/proc/{child}/exe") == program:
                            self.copy = max(self.copy, status(child, "VmHWM"))
                except (OSError, StopIteration):
                    pass

    def __exit__(self, *failure):
        self.done.set()
        self.thread.join()
        self.peak = status(self.pid, "VmHWM")

    def growth(self):
        return self.peak - self.start


def the_service(back_end):
    services = [pid for pid, name in back_end.session_processes().items() if name == "PyritRunnerService"]
    assert len(services) == 1, services
    return services[0]


def file_size(output):
    return int(next(line for line in output.splitlines() if line.startswith("result.vtu bytes")).split()[2])


def test_a_large_mesh_is_held_once_by_the_service_while_its_six_fields_are_stored(back_end, session, tmp_path):
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": import_script(session, tmp_path, "large.py", LARGE_MESH)})
    with PeakMemory(the_service(back_end)) as memory:
        output = "".join(run(session))
    assert "Pyrit solver successfully completed" in output, output
    size = file_size(output)
    print(f"\nresult.vtu {size / MIB:.0f} MiB: the service grew from {memory.start / MIB:.0f} MiB by "
          f"{memory.growth() / MIB:.0f} MiB at its peak ({memory.growth() / size:.2f} of the file); its copy that checked "
          f"the mesh held {memory.copy / MIB:.0f} MiB at most")
    assert 300 * MIB < size < 900 * MIB
    assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)
    stored = stored_file(session, "magnetic_field")
    digest = next(line for line in output.splitlines() if line.startswith("result.vtu sha256")).split()[2]
    assert len(stored) == size + 1 and stored.endswith(b"\0") and hashlib.sha256(stored[:-1]).hexdigest() == digest
    # One copy of the file, and what the service holds besides, which is far less; a second copy would double it.
    assert memory.growth() < 1.5 * size
    # The copy that checks it shares the service's, and holds the reader's two and the fields as numbers besides.
    assert 0 < memory.copy < 4 * size


@pytest.mark.parametrize("case, script", [("a sparse file of 1000 MiB", SPARSE), ("300 MiB of zeros", ZEROS)])
def test_a_large_file_that_is_no_mesh_is_refused_and_held_once(back_end, session, tmp_path, case, script):
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Script": import_script(session, tmp_path, "zeros.py", script)})
    with PeakMemory(the_service(back_end)) as memory:
        output = "".join(run(session))
    size = file_size(output)
    print(f"\n{case}: the service grew from {memory.start / MIB:.0f} MiB by {memory.growth() / MIB:.0f} MiB at its "
          f"peak ({memory.growth() / size:.2f} of the file); its copy that checked it held {memory.copy / MIB:.0f} MiB "
          "at most")
    assert "ERROR: The script's result.vtu cannot be stored: " in output, output
    assert "Pyrit solver successfully completed" not in output
    assert session.ui.tree.names(f"{SOLVER}/Results") == []
    assert memory.growth() < 1.5 * size
    # Of zeros, nothing is left for the reader.
    assert 0 < memory.copy < 1.5 * size


@pytest.fixture(scope="module")
def limited_back_end(tmp_path_factory):
    folder = tmp_path_factory.mktemp("limited")
    limits = {"BRAVINE_RUN_MEMORY_MIB": "2048", "BRAVINE_RUN_PROCESSES": "100", "BRAVINE_RUN_FOLDER_MIB": "64"}
    with development_back_end(folder, ["Model", "PyritRunnerService"], variables=limits) as running:
        yield running


def test_a_script_beyond_the_memory_of_a_run_fails_naming_the_setting_and_the_next_run_stores(limited_back_end,
                                                                                             tmp_path):
    account = limited_back_end.new_account("limited")
    with account.open_project(account.name) as session:
        session.press("Pyrit/Solver/Create Solver")
        session.settle()
        greedy = 'block = bytearray(3 * 2**30)\nprint("allocated", len(block))\n'
        session.edit(SOLVER, {"Script": import_script(session, tmp_path, "greedy.py", greedy)})
        output = "".join(run(session))
        assert ("ERROR: Pyrit solver failed : (Python exception type MemoryError was thrown: a run may use 2048 MiB of "
                "memory (BRAVINE_RUN_MEMORY_MIB))") in output, output
        assert "allocated" not in output and session.ui.tree.names(f"{SOLVER}/Results") == []

        session.edit(SOLVER, {"Script": import_script(session, tmp_path, "wire.py", WIRE)})
        assert "Pyrit solver successfully completed" in "".join(run(session))
        assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)


# N triangles with the six fields on their cells, each array in zlib-compressed blocks of 128 Ki values: equal blocks
# compress to a few hundred bytes, so a small file makes a large mesh.
COMPRESSED_MESH = textwrap.dedent('''
    import array, base64, struct, zlib
    N = {cells}
    BLOCK = 3 << 16
    packed = {{}}

    def data_array(kind, name, components, count, block):
        sizes, parts = [], []
        for first in range(0, count, BLOCK):
            raw = block(first, min(BLOCK, count - first))
            if raw not in packed:
                packed.clear()
                packed[raw] = zlib.compress(raw)
            sizes.append(len(raw))
            parts.append(packed[raw])
        header = struct.pack(f"<{{3 + len(parts)}}I", len(parts), BLOCK * array.array(kind).itemsize, sizes[-1],
                             *map(len, parts))
        file.write(f'<DataArray type="{{TYPES[kind]}}" Name="{{name}}" NumberOfComponents="{{components}}" '
                   f'format="binary">{{base64.b64encode(header).decode()}}{{base64.b64encode(b"".join(parts)).decode()}}'
                   "</DataArray>")

    TYPES = {{"d": "Float64", "i": "Int32", "B": "UInt8"}}
    repeated = lambda kind, *values: lambda first, count: array.array(kind, values).tobytes() * (count // len(values))
    offsets = lambda first, count: array.array("i", range(3 * first + 3, 3 * (first + count) + 1, 3)).tobytes()
    with open("result.vtu", "w") as file:
        file.write('<VTKFile type="UnstructuredGrid" version="0.1" byte_order="LittleEndian" header_type="UInt32" '
                   f'compressor="vtkZLibDataCompressor"><UnstructuredGrid><Piece NumberOfPoints="{{N + 2}}" '
                   f'NumberOfCells="{{N}}"><Points>')
        data_array("d", "Points", 3, 3 * (N + 2), repeated("d", 0.0))
        file.write("</Points><Cells>")
        data_array("i", "connectivity", 1, 3 * N, repeated("i", 0, 1, 2))
        data_array("i", "offsets", 1, N, offsets)
        data_array("B", "types", 1, N, repeated("B", 5))
        file.write("</Cells><CellData>")
        for name in ["energy_density", "region IDs", "reluctivity", "vector_potential"]:
            data_array("d", name, 1, N, repeated("d", 1.0))
        for name in ["flux_density", "magnetic_field"]:
            data_array("d", name, 3, 3 * N, repeated("d", 1.0))
        file.write("</CellData></Piece></UnstructuredGrid></VTKFile>")
    import os
    print("result.vtu bytes", os.path.getsize("result.vtu"), "cells", N)
''')


@pytest.fixture(scope="module")
def small_back_end(tmp_path_factory):
    folder = tmp_path_factory.mktemp("small")
    with development_back_end(folder, ["Model", "PyritRunnerService"], variables={"BRAVINE_RUN_MEMORY_MIB": "384"}) as running:
        yield running


# A run may hold 384 MiB, so each of the six fields a sixth of that, 64 MiB: about 140 bytes a triangle once read.
@pytest.mark.parametrize("cells, message", [
    (200_000, "Pyrit solver successfully completed"),
    (1_000_000, "ERROR: The script's result.vtu cannot be stored: its mesh of 1000000 cells and 1000002 points holds "
                "about "),
    (6_000_000, "ERROR: The script's result.vtu cannot be stored: reading it needed more memory than a run may hold, "
                "384 MiB (BRAVINE_RUN_MEMORY_MIB); no results are stored"),
])
def test_a_compressed_mesh_is_counted_as_read_against_the_memory_of_a_run(small_back_end, tmp_path, cells, message):
    account = small_back_end.new_account("compressed")
    with account.open_project(account.name) as session:
        session.press("Pyrit/Solver/Create Solver")
        session.settle()
        script = COMPRESSED_MESH.format(cells=cells)
        session.edit(SOLVER, {"Script": import_script(session, tmp_path, "compressed.py", script)})
        output = "".join(run(session))
        print(f"\n{cells} triangles in {file_size(output) / MIB:.1f} MiB: {output.strip().splitlines()[-1]}")
        assert message in output, output
        stored = sorted(session.ui.tree.names(f"{SOLVER}/Results"))
        if "successfully" in message:
            assert stored == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)
        else:
            assert stored == [] and "successfully completed" not in output
            assert "(BRAVINE_RUN_MEMORY_MIB); no results are stored" in output, output


# Each stays within the limits of one process, and waits once it is past the bound of the whole run.
BEYOND_THE_WHOLE = {
    "2000 children": ("import os, time\nfor _ in range(2000):\n    if os.fork() == 0:\n        time.sleep(60)\n"
                      "        os._exit(0)\nprint('forked all')\ntime.sleep(60)\n", "(BRAVINE_RUN_PROCESSES)"),
    "four processes of 700 MiB": ("import os, time\nfor _ in range(3):\n    if os.fork() == 0:\n        break\n"
                                  "block = b'x' * (700 << 20)\ntime.sleep(60)\n", "(BRAVINE_RUN_MEMORY_MIB)"),
    "ten files of 10 MiB": ("import time\nfor n in range(10):\n    open(f'part{n}', 'wb').write(b'x' * (10 << 20))\n"
                            "time.sleep(60)\n", "(BRAVINE_RUN_FOLDER_MIB)"),
}


@pytest.mark.parametrize("case", BEYOND_THE_WHOLE)
def test_a_script_beyond_a_bound_of_the_whole_run_fails_naming_it_and_the_next_run_stores(limited_back_end, tmp_path,
                                                                                           case):
    script, setting = BEYOND_THE_WHOLE[case]
    account = limited_back_end.new_account("whole")
    with account.open_project(account.name) as session:
        session.press("Pyrit/Solver/Create Solver")
        session.settle()
        session.edit(SOLVER, {"Script": import_script(session, tmp_path, "greedy.py", script)})
        output = "".join(run(session))
        assert "ERROR: Pyrit solver failed : (" in output and setting in output, output
        assert "forked all" not in output and session.ui.tree.names(f"{SOLVER}/Results") == []

        session.edit(SOLVER, {"Script": import_script(session, tmp_path, "wire.py", WIRE)})
        assert "Pyrit solver successfully completed" in "".join(run(session))
        assert sorted(session.ui.tree.names(f"{SOLVER}/Results")) == sorted(f"{SOLVER}/Results/{q}" for q in QUANTITIES)
