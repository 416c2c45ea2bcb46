"""A run whose results do not fit into what its project's owner may store ends with an error and stores nothing."""

import bson
import pytest
from bravine_testing.back_end import development_back_end
from circuits import Drawing, add_solver, divider, run

BOUND_MIB = 4
SUFFIXES = ["", ".files", ".chunks", ".results", ".transactions", ".transformed"]


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "CircuitSolverService"],
                              variables={"BRAVINE_ACCOUNT_STORAGE_MIB": str(BOUND_MIB)}) as running:
        yield running


def stored_bytes(client, collections):
    """What the documents take, counted here as BSON."""
    return sum(len(bson.encode(document)) for database, name in collections for document in client[database][name].find())


def test_results_beyond_the_owners_bound_end_the_run_with_an_error_and_leave_the_project_as_it_was(back_end, account,
                                                                                                    session):
    circuit = Drawing(session)
    divider(circuit)
    # 5001 points of each of its voltages and currents: far more than the room that is left below.
    solver = add_solver(session, circuit.name, ".dc",
                        {"Element": f"{circuit.name}/V1", "From": "0", "To": "1", "Step": "0.0002"})
    session.settle()

    with back_end.database() as client:
        collection = account.project(account.name)["Collection"]
        settings = client.User.Catalog.find_one({"user_name": account.name})["settings_collection_name"]
        owned = [("Projects", collection + suffix) for suffix in SUFFIXES] + [("UserSettings", settings)]
        project = client.Projects[collection]
        filler = {"_id": "filler", "data": b""}
        room = 30_000
        filler["data"] = b"\0" * (BOUND_MIB * 1024 * 1024 - stored_bytes(client, owned) - len(bson.encode(filler)) - room)
        client.Projects[collection + ".files"].insert_one(filler)
        before = {name: sorted(map(bson.encode, client[database][name].find())) for database, name in owned[:-1]}

        run(session, solver)
        errors = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
        assert len(errors) == 1 and "BRAVINE_ACCOUNT_STORAGE_MIB" in errors[0], session.ui.output
        assert f"{solver}/Results/DC-Voltage" not in session.ui.tree
        assert client.Projects[collection + ".results"].count_documents({}) == 0
        assert project.count_documents({"SchemaType": "EntityMetadataSeries"}) == 0
        changed = [name for database, name in owned[:-1]
                   if name != collection and sorted(map(bson.encode, client[database][name].find())) != before[name]]
        assert changed == []

        # With room again, the same run stores its results.
        client.Projects[collection + ".files"].delete_one({"_id": "filler"})
        run(session, solver)
        assert f"{solver}/Results/DC-Voltage" in session.ui.tree
        assert client.Projects[collection + ".results"].count_documents({}) > 5000
