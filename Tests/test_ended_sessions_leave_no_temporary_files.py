"""A session's services leave nothing in the temporary folder once they have ended: not the circuit simulator's link
to its executor, not the database socket of a script runner, whether the session was closed or its back end stopped."""

import contextlib
import os
import re
import shutil
import sys
import tempfile
from pathlib import Path

import pytest

from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.sandbox import SOURCE_FOLDER

sys.path.append(str(SOURCE_FOLDER / "Services/CircuitSolverService/tests"))
from circuits import Drawing, add_solver, divider, run  # noqa: E402

# A script that writes one triangle with the six fields that a Pyrit result holds.
TRIANGLE = '''
fields = {"energy_density": 1, "region IDs": 1, "reluctivity": 1, "vector_potential": 1, "flux_density": 3,
          "magnetic_field": 3}
with open("result.vtu", "w") as file:
    file.write('<VTKFile type="UnstructuredGrid" version="0.1"><UnstructuredGrid><Piece NumberOfPoints="3" '
               'NumberOfCells="1"><Points><DataArray type="Float64" NumberOfComponents="3" format="ascii">'
               '0 0 0 1 0 0 0 1 0</DataArray></Points><Cells><DataArray type="Int32" Name="connectivity" '
               'format="ascii">0 1 2</DataArray><DataArray type="Int32" Name="offsets" format="ascii">3</DataArray>'
               '<DataArray type="UInt8" Name="types" format="ascii">5</DataArray></Cells><CellData>')
    for name, components in fields.items():
        file.write(f'<DataArray type="Float64" Name="{name}" NumberOfComponents="{components}" format="ascii">'
                   + " ".join(["1.5"] * components) + '</DataArray>')
    file.write('</CellData></Piece></UnstructuredGrid></VTKFile>')
'''


def run_pyrit(session, folder):
    (folder / "triangle.py").write_text(TRIANGLE)
    session.press("Model/Import/Import Text File")
    session.ui.questions.choose_files(folder / "triangle.py")
    session.settle()
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    session.select("Solvers/Pyrit1")
    session.settle()
    session.press("Pyrit/Solver/Run Solver")
    session.wait_until(lambda: "Pyrit solver successfully completed" in "".join(session.ui.output)
                       or "ERROR: " in "".join(session.ui.output), seconds=300, what="the run to end")
    session.wait_until_unlocked()
    session.settle()
    return "".join(session.ui.output)


def use_both(session, folder, temporary):
    """Runs a circuit and a Pyrit script, and returns what the services made in the temporary folder meanwhile."""
    circuit = Drawing(session)
    source, _, _ = divider(circuit)
    run(session, add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0", "To": "1", "Step": "0.5"}))
    assert "Simulation Completed!" in session.ui.output
    assert "successfully completed" in run_pyrit(session, folder)
    names = sorted(entry.name for entry in temporary.iterdir())
    return [re.sub("-[0-9A-Za-z]{6}$", "", name) for name in names], names + left_in(temporary)


def left_in(temporary):
    """Everything in the folder but the private folder of the user's sockets, which is shared and stays."""
    shared = temporary / f"bravine-{os.geteuid()}"
    return sorted(str(path) for path in temporary.rglob("*") if path != shared)


@pytest.fixture
def temporary():
    """A temporary folder for the back end of a short name, as the sockets' paths inside it have a bound."""
    folder = Path(tempfile.mkdtemp(prefix="bv-"))
    yield folder
    shutil.rmtree(folder)


def test_a_circuit_session_and_a_pyrit_run_leave_nothing_in_the_temporary_folder(tmp_path, temporary):
    installation = tmp_path / "installation"
    installation.mkdir()
    # The services keep both sockets, each in a folder of its own, while the session lasts.
    kept = {"bravine-circuit", "bravine-database"}
    with development_back_end(installation, ["Model", "PyritRunnerService", "CircuitSolverService"],
                              variables={"TMPDIR": str(temporary)}) as back_end:
        account = back_end.new_account("tidy")
        with account.open_project(account.name) as session:
            made, names = use_both(session, tmp_path, temporary)
            assert kept <= set(made), names
        wait_until(lambda: not left_in(temporary), seconds=60)

        # A launcher that stops the back end asks each of its processes to end with a signal.
        account = back_end.new_account("tidy")
        session = account.open_project(account.name)
        made, names = use_both(session, tmp_path, temporary)
        assert kept <= set(made), names
    session.wait_until_lost()
    # Its site has gone with the back end; the client only lets go.
    with contextlib.suppress(ConnectionRefusedError):
        session.close()
    assert not left_in(temporary)
