"""Pipelines run in a real "Data Pipeline" session: data from the database pass a real Python script and are stored,
and what goes wrong is shown and unlocks the window."""

import pytest
from pipelines import Pipeline, new_account, passing_script, pipeline_back_end, run, write_script

# Doubles the values that reach both inputs, and hands on the first input's metadata with them.
DOUBLING = passing_script(["first", "second"], ["doubled"], [
    "print('doubling for', caller)",
    "records = json.loads(Bravine.GetPortData('first')) + json.loads(Bravine.GetPortData('second'))",
    "for record in records:",
    "    record['Values'] *= 2",
    "Bravine.SetPortData('doubled', json.dumps(records))",
    "Bravine.SetPortMetaData('doubled', Bravine.GetPortMetaData('first'))",
])


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with pipeline_back_end(tmp_path_factory.mktemp("installation")) as running:
        yield running


@pytest.fixture
def account(back_end):
    return new_account(back_end)


@pytest.fixture
def session(account):
    with account.open_project(account.name) as opened:
        yield opened


def squares(session):
    """y = x² over five points and z = 2x over three, in the series "Dataset/Squares"."""
    session.act("SeriesProbe", "SeriesProbe.Store", {"Series": "Squares", "Quantities": {
        "y": [[float(x), float(x * x)] for x in range(5)], "z": [[float(x), 2.0 * x] for x in range(3)]}})


def access(pipeline, quantity):
    # A project selects its first series and quantity, so the quantity follows.
    block = pipeline.add("DatabaseAccess", {"Project name": pipeline.session.project_name})
    pipeline.session.edit(block, {"Quantity settings/Name": quantity})
    pipeline.session.settle()
    return block


def stored_points(back_end, account, session, series_name):
    """By quantity label, the stored {x: value} of the series."""
    with back_end.database() as client:
        project = client.Projects[session.collection]
        [series] = [document for document in project.find({"SchemaType": "EntityMetadataSeries"})
                    if document["SeriesName"] == series_name]
        [axis] = series["Parameters"]
        found = {}
        for quantity in series["Quantities"]:
            points = client.Projects[session.collection + ".results"].find(
                {"Series": series["SeriesIndex"], "Quantity": quantity["uid"]})
            found[quantity["label"]] = {point[str(axis["uid"])]: point["Values"] for point in points}
        return found


def test_doubled_values_are_stored_with_their_parameters_and_plotted(back_end, account, session):
    squares(session)
    script = write_script(session, DOUBLING)
    pipeline = Pipeline(session)
    first, second = access(pipeline, "y"), access(pipeline, "z")
    python = pipeline.add("Python", {"Scripts": script})
    storage = pipeline.add("Storage", {"Create plot": True, "Plot name": "Doubled"})
    pipeline.connect(first, "Output", python, "first")
    pipeline.connect(second, "Output", python, "second")
    pipeline.connect(python, "doubled", storage, "Input")
    solver = pipeline.add_solver()

    output = run(session, solver)
    assert "Pipeline executed successfull." in output, output
    # Fed by two start blocks, the script waits for both and runs once.
    assert output.count("doubling for") == 1 and output.count("Python script executed with state: Ok") == 1

    stored = stored_points(back_end, account, session, "Dataset/Store in Database")
    assert stored == {"y": {x: 2.0 * x * x for x in range(5)}, "z": {x: 4.0 * x for x in range(3)}}

    session.select("Plots/Doubled")
    session.settle()
    curves = session.ui.views.plots["Plots/Doubled"].curves
    assert sorted(curves) == ["Plots/Doubled/Store in Database (y)", "Plots/Doubled/Store in Database (z)"]
    shown = session.execute("ProbeService", "Probe.ReadCurve",
                            {"Curve": curves["Plots/Doubled/Store in Database (z)"]})
    assert sorted(point["Values"] for point in shown["Data"]) == [0.0, 4.0, 8.0]
    assert f"{solver}/Report" in session.ui.tree
    assert not session.ui.messages.errors
