"""What a user hands the back end to run or to read — a script's result file, a circuit model, the database login of
his session, a group's name — reaches no key of the installation, no command of the server, no lasting login and
no other user's group. Each attack is sent as a user would send it, with his account and what his client receives."""

import base64
import hashlib
import sys
import time

import bson
import gridfs
import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.pyrit import PYRIT_SOLVER, run_pyrit
from bravine_testing.sandbox import SOURCE_FOLDER
from headless import Refused
from headless.replies import content_of

sys.path.append(str(SOURCE_FOLDER / "Services/CircuitSolverService/tests"))
from circuits import Drawing, add_solver, run  # noqa: E402


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"),
                              ["Model", "PyritRunnerService", "CircuitSolverService"]) as running:
        yield running


@pytest.fixture
def account(back_end):
    return back_end.new_account("intruder")


def stored_bytes(account, collection):
    """Every document and file of the project, as one text of bytes."""
    with account.database() as client:
        projects = client.Projects
        found = [bson.BSON.encode(document) for document in projects[collection].find()]
        found += [item.read() for item in gridfs.GridFSBucket(projects, collection).find()]
    return b"".join(found)


@pytest.mark.parametrize("secret", ["certificates/server-key.pem", "administrator-password"])
def test_a_link_that_a_script_leaves_as_its_result_is_not_followed(back_end, account, tmp_path, secret):
    # The sandbox keeps the script from the file; the service that reads the result back must not open it for it.
    path = back_end.installation.folder / secret
    with account.open_project(account.name) as session:
        output = run_pyrit(session, tmp_path, f"import os\nos.symlink({str(path)!r}, 'result.vtu')\n")
        # A line of it is enough to find it, in whatever documents its bytes were stored.
        line = max(path.read_bytes().splitlines(), key=len)
        assert line not in stored_bytes(account, session.collection), f"{secret} was stored in the user's project"
        # A run that stores nothing says why, and does not call itself successful first.
        assert "ERROR: " in output and "successfully completed" not in output, output
        assert f"{PYRIT_SOLVER}/Results" not in session.ui.tree


@pytest.mark.parametrize("line", ["*# shell touch {marker}", "  *#shell touch {marker}"])
def test_a_circuit_model_with_a_control_comment_runs_nothing(back_end, account, tmp_path, line):
    # ngspice runs lines that begin with "*#" as the commands of a control block.
    marker = tmp_path / "touched"
    with account.open_project(account.name) as session:
        circuit = Drawing(session)
        source = circuit.add("VoltageSource", {"DC-Voltage": "0"})
        diode = circuit.add("Diode")
        ground = circuit.add("GND")
        circuit.chain((source, "positivePole"), (diode, "positivePole"))
        circuit.chain((diode, "negativePole"), (ground, "GNDPole"))
        circuit.chain((source, "negativePole"), (ground, "GNDPole"))
        session.edit(diode, {"ModelSelection": "< Load from Library >"})
        session.settle()
        session.ui.questions.choose_shelf_element("DSmallSignal")
        session.settle()
        model = "Circuit Models/Diode/DSmallSignal"
        session.select(model)
        session.settle()
        session.ui.views.save_text(model, ".MODEL DSmallSignal D(IS=1e-14)\n" + line.format(marker=marker) + "\n")
        solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0.3", "To": "0.7",
                                                             "Step": "0.1"})
        run(session, solver)
        time.sleep(1)
        assert not marker.exists()
        assert "ERROR: " in session.ui.output and "Simulation Completed!" not in session.ui.output


def test_the_database_login_of_a_session_mints_no_access_token(account):
    # Every service of the user's sessions holds that login, and his scripts find it in their runner; a token would
    # outlast it by 30 days and log in on its own.
    key = base64.urlsafe_b64encode(bytes.fromhex("302a300506032b6570032100") + hashlib.sha256(b"k").digest())
    proof = {"LoggedInUsername": account.database_user, "LoggedInUserPassword": account.database_password}
    with pytest.raises(Refused):
        content_of(account.client.ask(account.client.credentials_url, "Token.Generate",
                                      {**proof, "Key": key.rstrip(b"=").decode(), "Validity": 3600}))
    # The account's own password still mints one.
    assert content_of(account.ask("Token.Generate", Key=key.rstrip(b"=").decode(), Validity=3600))["Token"]


def test_a_group_name_that_looks_like_another_groups_is_refused(back_end):
    ada, eve = back_end.new_account("groupowner"), back_end.new_account("lookalike")
    name = f"Team of {ada.name}"
    ada.ask("CreateGroup", GroupName=name)
    for look_alike in (name.replace("T", "\u0422"), name + "\u2800"):
        with pytest.raises(Refused):
            eve.ask("CreateGroup", GroupName=look_alike)
