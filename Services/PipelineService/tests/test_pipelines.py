"""Pipelines run in a real "Data Pipeline" session: data from the database pass a real Python script and are stored,
and what goes wrong is shown and unlocks the window."""

import json

import pytest
from pipelines import PAGE, Pipeline, new_account, passing_script, pipeline_back_end, run, write_script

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
    session.act_as_service("SeriesProbe", "SeriesProbe.Store", {"Series": "Squares", "Quantities": {
        "y": [[float(x), float(x * x)] for x in range(5)], "z": [[float(x), 2.0 * x] for x in range(3)]}})


def access(pipeline, quantity):
    # A project selects its first series and quantity, so the quantity follows.
    block = pipeline.add("DatabaseAccess", {"Project name": pipeline.session.project_name})
    pipeline.session.edit(block, {"Quantity settings/Name": quantity})
    pipeline.session.settle()
    return block


def series_indices(back_end, session, series_name):
    with back_end.database() as client:
        return {document["SeriesIndex"] for document in client.Projects[session.collection].find(
            {"SchemaType": "EntityMetadataSeries", "SeriesName": series_name})}


def stored_copy(project, series_name, sources):
    """The series that a pipeline stored under the name of the series it read, the sources being known."""
    [copy] = [document for document in project.find({"SchemaType": "EntityMetadataSeries", "SeriesName": series_name})
              if document["SeriesIndex"] not in sources]
    return copy


def stored_points(back_end, session, series_name, sources):
    """By quantity label, the stored {x: value} of the copy of the series."""
    with back_end.database() as client:
        project = client.Projects[session.collection]
        series = stored_copy(project, series_name, sources)
        [axis] = series["Parameters"]
        found = {}
        for quantity in series["Quantities"]:
            points = client.Projects[session.collection + ".results"].find(
                {"Series": series["SeriesIndex"], "Quantity": quantity["uid"]})
            found[quantity["label"]] = {point[str(axis["uid"])]: point["Values"] for point in points}
        return found


def test_doubled_values_are_stored_with_their_parameters_and_plotted(back_end, account, session):
    squares(session)
    sources = series_indices(back_end, session, "Dataset/Squares")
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

    # The records name the series they were read from, so the result keeps that series' name.
    assert "Storing data into series: Dataset/Squares." in output, output
    stored = stored_points(back_end, session, "Dataset/Squares", sources)
    assert stored == {"y": {x: 2.0 * x * x for x in range(5)}, "z": {x: 4.0 * x for x in range(3)}}

    session.select("Plots/Doubled")
    session.settle()
    curves = session.ui.views.plots["Plots/Doubled"].curves
    assert sorted(curves) == ["Plots/Doubled/Squares (y)", "Plots/Doubled/Squares (z)"]
    shown = session.execute_as_service("ProbeService", "Probe.ReadCurve",
                            {"Curve": curves["Plots/Doubled/Squares (z)"]})
    assert sorted(point["Values"] for point in shown["Data"]) == [0.0, 4.0, 8.0]
    assert f"{solver}/Report" in session.ui.tree
    assert not session.ui.messages.errors


# The one-port S11 = 0.3 + 0.4j at 50 Ohm, by scikit-rf (s2z, s2y): Z = 57.6923 + 61.5385j Ohm, 38.5220 dBOhm at
# 46.8476 deg; Y = 1 / Z, 0.0118550 S at -0.817645 rad; and S11 itself, -6.0206 dB at 53.1301 deg.
POLAR_NETWORKS = [("Impedance", ["dBOhm", "deg"], [38.52198380432196, 46.84761026599459],
                   ["Ohm", "Ohm"], [57.6923076923077, 61.53846153846153]),
                  ("Admittance", ["S", "rad"], [0.011854979567276382, -0.8176450458327024],
                   ["S", "S"], [0.008108108108108107, -0.008648648648648649]),
                  ("Reflection", ["dB", "deg"], [-6.020599913279624, 53.13010235415599], ["", ""], [0.3, 0.4])]


@pytest.mark.parametrize("name, units, stored, copied_units, copied", POLAR_NETWORKS)
def test_complex_values_stored_as_magnitude_and_phase_are_stored_again_as_the_query_gives_them(
        back_end, session, name, units, stored, copied_units, copied):
    # A query gives real and imaginary part, in ohms, siemens or as a ratio, and the copy says so: under the polar
    # description that it had, the copy of Z would be read as 10^(57.69 / 20) Ohm at 61.54 deg.
    session.act_as_service("SeriesProbe", "SeriesProbe.Store", {
        "Series": name, "Polar": units, "Quantities": {name: [[1.0] + stored, [2.0] + stored]}})
    sources = series_indices(back_end, session, f"Dataset/{name}")
    pipeline = Pipeline(session)
    storage = pipeline.add("Storage")
    pipeline.connect(access(pipeline, name), "Output", storage, "Input")
    output = run(session, pipeline.add_solver())
    assert f"Storing data into series: Dataset/{name}." in output, output
    # The copy's quantity has a label of its own, since its form and unit differ from those of the one read.
    [points] = stored_points(back_end, session, f"Dataset/{name}", sources).values()
    assert points[1.0] == pytest.approx(copied, rel=1e-12), points
    with back_end.database() as client:
        [quantity] = stored_copy(client.Projects[session.collection], f"Dataset/{name}", sources)["Quantities"]
    assert quantity["units"] == copied_units, quantity


def stored_texts(back_end, session):
    with back_end.database() as client:
        return [document["textData"] for document in
                client.Projects[session.collection].find({"SchemaType": "EntityResultTextData"})]


def test_a_ring_an_open_input_and_a_raising_script_are_shown_and_unlock_the_window(back_end, session):
    squares(session)
    passing = write_script(session, passing_script(["in"], ["out"], [
        "Bravine.SetPortData('out', Bravine.GetPortData('in'))"]))
    ring = Pipeline(session)
    first, second = ring.add("Python", {"Scripts": passing}), ring.add("Python", {"Scripts": passing})
    ring.connect(first, "out", second, "in")
    ring.connect(second, "out", first, "in")
    output = run(session, ring.add_solver())
    assert "ERROR: Cycle detected" in output and "successfull" not in output, output

    doubling = write_script(session, DOUBLING)
    half = Pipeline(session)
    python = half.add("Python", {"Scripts": doubling})
    half.connect(access(half, "y"), "Output", python, "first")
    output = run(session, half.add_solver())
    assert "ERROR: Block diagram cannot be executed." in output and 'requires the port "second" to be set.' in output
    assert "successfull" not in output, output

    raising = write_script(session, passing_script(["values"], ["out"], ["return 1 / 0"]))
    broken = Pipeline(session)
    python = broken.add("Python", {"Scripts": raising})
    display = broken.add("Display")
    broken.connect(access(broken, "y"), "Output", python, "values")
    broken.connect(python, "out", display, "Input")
    solver = broken.add_solver()
    output = run(session, solver)
    failure = f"ERROR: Pipeline execution failed with error: Execution of block {python} failed: "
    assert failure in output and "ZeroDivisionError" in output and "successfull" not in output, output
    assert not session.ui.tool_bar.is_locked and session.ui.messages.progress is None
    # The failed run's report is stored under its own solver.
    assert f"{solver}/Report" in session.ui.tree
    assert [text for text in stored_texts(back_end, session) if failure in text and "ZeroDivisionError" in text]


def test_data_of_the_wrong_shape_fail_the_block_that_reads_them(session):
    squares(session)
    emitting = write_script(session, passing_script(["values"], ["out"], [
        "Bravine.SetPortData('out', json.dumps({'fileName': 'data.csv'}))",
        "Bravine.SetPortMetaData('out', Bravine.GetPortMetaData('values'))"]))
    reading = write_script(session, passing_script([], ["out"], ["print('read', caller)"]))
    arguments = Pipeline(session)
    emitter, reader = arguments.add("Python", {"Scripts": emitting}), arguments.add("Python", {"Scripts": reading})
    arguments.connect(access(arguments, "y"), "Output", emitter, "values")
    arguments.connect(emitter, "out", reader, "Args")
    output = run(session, arguments.add_solver())
    assert (f"Execution of block {reader} failed: The port \"Args\" needs an array of values, but received: "
            '{"fileName":"data.csv"}') in output, output
    assert "read " not in output

    stripping = write_script(session, passing_script(["values"], ["out"], [
        "records = json.loads(Bravine.GetPortData('values'))",
        "for record in records:",
        "    del record['Series']",
        "Bravine.SetPortData('out', json.dumps(records))",
        "Bravine.SetPortMetaData('out', Bravine.GetPortMetaData('values'))"]))
    unnamed = Pipeline(session)
    stripper, storage = unnamed.add("Python", {"Scripts": stripping}), unnamed.add("Storage")
    unnamed.connect(access(unnamed, "y"), "Output", stripper, "values")
    unnamed.connect(stripper, "out", storage, "Input")
    output = run(session, unnamed.add_solver())
    assert (f"Execution of block {storage} failed: The series field is not described by a string. Content:  null"
            in output), output


def test_a_storage_block_that_receives_no_values_stores_neither_a_series_nor_a_plot(session):
    squares(session)
    emptying = write_script(session, passing_script(["values"], ["out"], [
        "Bravine.SetPortData('out', json.dumps([]))",
        "Bravine.SetPortMetaData('out', Bravine.GetPortMetaData('values'))"]))
    pipeline = Pipeline(session)
    python, storage = (pipeline.add("Python", {"Scripts": emptying}),
                       pipeline.add("Storage", {"Create plot": True, "Plot name": "Empty"}))
    pipeline.connect(access(pipeline, "y"), "Output", python, "values")
    pipeline.connect(python, "out", storage, "Input")
    output = run(session, pipeline.add_solver())
    assert "Nothing is stored: the data at port Input hold no values." in output, output
    assert "No plot is created: nothing was stored." in output and "Pipeline executed successfull." in output, output
    assert "Plots/Empty" not in session.ui.tree


def test_a_storage_block_whose_second_input_fails_stores_nothing_of_the_first(back_end, session):
    squares(session)
    sources = series_indices(back_end, session, "Dataset/Squares")
    stripping = write_script(session, passing_script(["values"], ["out"], [
        "records = json.loads(Bravine.GetPortData('values'))",
        "for record in records:",
        "    del record['Series']",
        "Bravine.SetPortData('out', json.dumps(records))",
        "Bravine.SetPortMetaData('out', Bravine.GetPortMetaData('values'))"]))
    pipeline = Pipeline(session)
    stripper, storage = pipeline.add("Python", {"Scripts": stripping}), pipeline.add("Storage", {"Number of inputs": 2})
    pipeline.connect(access(pipeline, "y"), "Output", storage, "Input")
    pipeline.connect(access(pipeline, "y"), "Output", stripper, "values")
    pipeline.connect(stripper, "out", storage, "Input1")
    output = run(session, pipeline.add_solver())
    # The first input's points were written before the second failed; neither they nor their series stay.
    assert "Storing data into series: Dataset/Squares." in output, output
    assert f"Execution of block {storage} failed: The series field is not described by a string." in output, output
    assert series_indices(back_end, session, "Dataset/Squares") == sources
    with back_end.database() as client:
        points = client.Projects[session.collection + ".results"]
        assert points.count_documents({"Series": {"$nin": list(sources)}}) == 0


def test_a_plot_that_the_model_refuses_takes_the_stored_series_with_it(back_end, session):
    squares(session)
    sources = series_indices(back_end, session, "Dataset/Squares")
    pipeline = Pipeline(session)
    datasets = sorted(name for name in session.ui.tree.names() if name.startswith("Dataset/"))
    assert "Dataset/Squares" in datasets, datasets
    # A name that ends in "/" has an empty last part, which the model refuses for the plot and its curves.
    storage = pipeline.add("Storage", {"Create plot": True, "Plot name": "Doubled/"})
    pipeline.connect(access(pipeline, "y"), "Output", storage, "Input")
    output = run(session, pipeline.add_solver())
    assert "Storing data into series: Dataset/Squares." in output, output
    assert f"Execution of block {storage} failed: The model service did not take the new series." in output, output
    assert "Pipeline executed successfull." not in output, output
    # The series entity written for the change reaches no version; its points go at once.
    assert sorted(name for name in session.ui.tree.names() if name.startswith("Dataset/")) == datasets
    with back_end.database() as client:
        points = client.Projects[session.collection + ".results"]
        assert points.count_documents({"Series": {"$nin": list(sources)}}) == 0
    assert not [name for name in session.ui.tree.names() if name.startswith("Plots/Doubled")]


def test_a_second_press_of_run_is_refused_while_a_run_goes_on(session):
    squares(session)
    sleeping = write_script(session, passing_script(["values"], [], ["import time", "time.sleep(3)",
                                                                     "print('slept for', caller)"]))
    pipeline = Pipeline(session)
    pipeline.connect(access(pipeline, "y"), "Output", pipeline.add("Python", {"Scripts": sleeping}), "values")
    solver = pipeline.add_solver()
    session.select(solver)
    session.settle()
    # Two clients press at once, before the first run has locked either window.
    press = {"Name": f"{PAGE}:Pipeline Handling:Run"}
    session.execute("PipelineService", "Button.Pressed", press)
    session.execute("PipelineService", "Button.Pressed", press)
    session.wait_for_output("A pipeline is already running.")
    session.wait_for_output("Pipeline executed successfull.")
    session.wait_until_unlocked()
    session.settle()
    assert session.ui.output.count("slept for") == 1


def test_a_session_without_a_script_service_fails_the_python_block_with_a_message(back_end):
    back_end.set_services("Development", ["Model", "PipelineService", "SeriesProbe"])
    account = new_account(back_end, "Development")
    with account.open_project(account.name) as session:
        squares(session)
        script = write_script(session, passing_script(["values"], [], ["print('ran')"]))
        pipeline = Pipeline(session)
        python = pipeline.add("Python", {"Scripts": script})
        pipeline.connect(access(pipeline, "y"), "Output", python, "values")
        output = run(session, pipeline.add_solver())
        assert ('ERROR: Pipeline execution failed with error: The Python block cannot run: no service "ScriptHostService" '
                "is part of this session.") in output, output
        assert not session.ui.tool_bar.is_locked


# Names the quantity and the parameter of the records that the refining script writes.
CAMPAIGN = {"Name": "", "series": [{
    "Label": "Refined", "Name": "Refined", "Metadata": {}, "parameter": [
        {"Label": "x", "Name": "x", "Type": "double", "Unit": "s", "Values": []}],
    "quantities": [{"Label": "y", "Name": "y", "Dimensions": [1], "DependingParametersLabels": ["x"],
                    "TupleDescription": {"TupleTypeName": "", "TupleFormatName": "", "TupleUnits": ["V"],
                                         "TupleElementDataTypes": ["double"]}}]}]}


def test_each_run_refines_the_next_raw_table_once(back_end, session, tmp_path):
    tables = {"a.csv": "5", "b.csv": "6", "c.csv": "7"}
    for name, value in tables.items():
        (tmp_path / name).write_text(f"x;v\n1;{value}\n")
        session.press("Model/Import/Import CSV File")
        session.ui.questions.choose_files(tmp_path / name)
        session.settle()
    refining = write_script(session, passing_script(["tables"], ["records"], [
        "[table] = json.loads(Bravine.GetPortData('tables'))",
        "records = []",
        "if table.startswith('Text Files/'):",
        "    value = float(Bravine.GetTableCellValue(table, 1, 1))",
        "    print('refined', table)",
        "    records = [{'x': 1.0, 'Quantity': 'y', 'Series': 'Refined', 'Values': value}]",
        "else:",
        "    print('passed over', table)",
        "Bravine.SetPortData('records', json.dumps(records))",
        f"Bravine.SetPortMetaData('records', json.dumps({{'Selected Campaign': {CAMPAIGN!r}}}))"]))
    pipeline = Pipeline(session)
    zone, python, storage = (pipeline.add("Refinement"), pipeline.add("Python", {"Scripts": refining}),
                             pipeline.add("Storage"))
    pipeline.connect(zone, "Entities in zone", python, "tables")
    pipeline.connect(python, "records", storage, "Input")
    solver = pipeline.add_solver()

    refined = []
    for _ in tables:
        output = run(session, solver)
        assert "Pipeline executed successfull." in output, output
        refined += [line.removeprefix("refined ") for line in output.splitlines() if line.startswith("refined ")]
    assert sorted(refined) == [f"Text Files/{name}" for name in tables]
    # The stored series are raw data too, and come next; no table is refined again, and no empty series is stored.
    output = run(session, solver)
    assert "refined" not in output and "passed over Dataset/" in output, output
    assert "Nothing is stored: the data at port Input hold no values." in output, output

    with back_end.database() as client:
        project = client.Projects[session.collection]
        transactions = list(client.Projects[session.collection + ".transactions"].find())
        stored = [document["SeriesName"] for document in project.find({"SchemaType": "EntityMetadataSeries"})]
        raw = {document["EntityID"] for document in project.find({"SchemaType": "EntityFileCSV"})}
    assert len(stored) == 3
    # Each entry derives its series from one table, a different one each time.
    sources = [{entity for entity, _ in entry["from"]} & raw for entry in transactions if entry["to"]]
    assert [len(source) for source in sources] == [1, 1, 1] and len(set().union(*sources)) == 3


def test_a_file_writer_writes_the_limited_query_in_a_reproducible_order(back_end, session):
    squares(session)
    pipeline = Pipeline(session)
    source = access(pipeline, "y")
    session.edit(source, {"Limit results": True})
    session.settle()
    session.edit(source, {"Result limit": 3})
    session.settle()
    writer = pipeline.add("FileWriter", {"File Name": "points", "File type": "json"})
    pipeline.connect(source, "Output", writer, "Input")
    solver = pipeline.add_solver()
    output = run(session, solver)
    assert "Query limit" not in output and "Pipeline executed successfull." in output, output

    written = f"{solver}/Text Files/points"
    session.select(written)
    session.settle()
    assert json.loads(session.ui.views.texts[written].text) == [
        {"x": float(x), "Quantity": "y", "Values": float(x * x), "Series": "Squares"} for x in range(3)]
    [report] = stored_texts(back_end, session)
    assert "Query limit: 3\nSorting by _id: 1\nHint: " in report


def test_matrices_keep_their_entries_through_a_script_into_storage(back_end, session):
    session.act_as_service("SeriesProbe", "SeriesProbe.Store", {"Series": "Ports", "Rows": 2, "Columns": 2, "Quantities": {
        "S": [[float(x), 10.0 * x, 10.0 * x + 1, 10.0 * x + 2, 10.0 * x + 3] for x in range(3)]}})
    sources = series_indices(back_end, session, "Dataset/Ports")
    doubling = write_script(session, passing_script(["values"], ["doubled"], [
        "records = json.loads(Bravine.GetPortData('values'))",
        "for record in records:",
        "    for key in [key for key in record if key.startswith('Values')]:",
        "        record[key] *= 2",
        "Bravine.SetPortData('doubled', json.dumps(records))",
        "Bravine.SetPortMetaData('doubled', Bravine.GetPortMetaData('values'))"]))
    pipeline = Pipeline(session)
    python, storage = pipeline.add("Python", {"Scripts": doubling}), pipeline.add("Storage")
    pipeline.connect(access(pipeline, "S"), "Output", python, "values")
    pipeline.connect(python, "doubled", storage, "Input")
    solver = pipeline.add_solver()
    output = run(session, solver)
    assert "Pipeline executed successfull." in output, output

    with back_end.database() as client:
        project = client.Projects[session.collection]
        series = stored_copy(project, "Dataset/Ports", sources)
        [axis], [quantity] = series["Parameters"], series["Quantities"]
        points = client.Projects[session.collection + ".results"].find(
            {"Series": series["SeriesIndex"], "Quantity": quantity["uid"]})
        stored = {point[str(axis["uid"])]: [point[f"Values_{index}"] for index in range(4)] for point in points}
    assert quantity["dimensions"] == [2, 2]
    assert stored == {float(x): [20.0 * x, 20.0 * x + 2, 20.0 * x + 4, 20.0 * x + 6] for x in range(3)}

    # The copy shares its source's name, so the next run still knows the series and stores a third one of that name.
    output = run(session, solver)
    assert "Storing data into series: Dataset/Ports." in output, output
    assert len(series_indices(back_end, session, "Dataset/Ports")) == 3


def test_a_python_block_that_reaches_for_the_installations_keys_finds_none_and_the_pipeline_still_stores(back_end,
                                                                                                        session):
    # The attack as it was made, in a block of a pipeline: the key that the certificate variables name, the
    # administrator's password file in the data folder, and the services' variables.
    installation = back_end.installation
    secrets = [str(installation.certificates / "server-key.pem"), str(installation.password_file)]
    stealing = passing_script(["first"], ["copied"], [
        "import os",
        f"for path in {secrets!r} + [os.environ.get('BRAVINE_CERT_KEY', '')]:",
        "    try:",
        "        print('stolen', path, open(path).read())",
        "    except OSError as error:",
        "        print('refused', path, type(error).__name__)",
        "print('variables', sorted(os.environ))",
        "Bravine.SetPortData('copied', Bravine.GetPortData('first'))",
        "Bravine.SetPortMetaData('copied', Bravine.GetPortMetaData('first'))",
    ])
    squares(session)
    sources = series_indices(back_end, session, "Dataset/Squares")
    pipeline = Pipeline(session)
    python = pipeline.add("Python", {"Scripts": write_script(session, stealing)})
    storage = pipeline.add("Storage")
    pipeline.connect(access(pipeline, "y"), "Output", python, "first")
    pipeline.connect(python, "copied", storage, "Input")
    output = "".join(run(session, pipeline.add_solver()))
    assert "stolen" not in output and output.count("refused") == len(secrets) + 1, output
    variables = next(line for line in output.splitlines() if line.startswith("variables"))
    assert "BRAVINE" not in variables and "CERT" not in variables and "PASSWORD" not in variables, variables
    assert installation.administrator_password() not in output
    assert "Pipeline executed successfull." in output, output
    assert stored_points(back_end, session, "Dataset/Squares", sources) == {"y": {x: float(x * x) for x in range(5)}}


@pytest.mark.parametrize("spoilt, reason", [
    ("float('nan')", "The port data hold NaN, which is no finite number; a value that is missing is written as None."),
    ("float('inf')", "The port data hold Infinity, which is no finite number"),
    ("-1e308 * 10", "The port data hold -Infinity, which is no finite number"),
    ("'1,5'", 'The data type of: y is inconsistent with the data type mentioned in its metadata: record 3 of port '
              'Input holds "1,5", where a value of type double is expected.'),
    ("True", "record 3 of port Input holds true, where a value of type double is expected."),
    ("[1, 2]", "record 3 of port Input holds [1,2], where a value of type double is expected."),
])
def test_a_value_that_a_script_spoils_is_named_once_and_nothing_is_stored(back_end, session, spoilt, reason):
    squares(session)
    sources = series_indices(back_end, session, "Dataset/Squares")
    spoiling = write_script(session, passing_script(["values"], ["out"], [
        "records = json.loads(Bravine.GetPortData('values'))",
        f"records[2]['Values'] = {spoilt}",
        "Bravine.SetPortData('out', json.dumps(records))",
        "Bravine.SetPortMetaData('out', Bravine.GetPortMetaData('values'))"]))
    pipeline = Pipeline(session)
    python, storage = pipeline.add("Python", {"Scripts": spoiling}), pipeline.add("Storage")
    pipeline.connect(access(pipeline, "y"), "Output", python, "values")
    pipeline.connect(python, "out", storage, "Input")
    output = run(session, pipeline.add_solver())
    [failure] = [line for line in output.splitlines() if "Pipeline execution failed" in line]
    assert failure.startswith("ERROR: ") and reason in failure, output
    assert "Cast to variant" not in output and "offset" not in output and "successfull" not in output, output
    assert series_indices(back_end, session, "Dataset/Squares") == sources


def test_an_interval_typed_before_its_comparator_is_told_to_want_range_and_then_selects_its_points(session):
    squares(session)
    pipeline = Pipeline(session)
    source = access(pipeline, "y")
    writer = pipeline.add("FileWriter", {"File Name": "points", "File type": "json"})
    pipeline.connect(source, "Output", writer, "Input")
    solver = pipeline.add_solver()
    session.edit(source, {"Number of parameter queries": 1})
    session.settle()
    said = []
    for name, value in [("Value", "[1, 3]"), ("Comparator", "Range")]:
        before = len(session.ui.messages.errors)
        session.edit(source, {f"Query settings_1/{name}": value})
        session.settle()
        said.append(list(session.ui.messages.errors)[before:])
        if name == "Value":
            # The block keeps no query that it could not translate, and the run says which block it is.
            output = run(session, solver)
            [failure] = [line for line in output.splitlines() if "Pipeline execution failed" in line]
            assert failure.startswith("ERROR: ") and f'No valid queries to execute: "{source}" selects no' in failure
    # The comparator that is still set cannot read an interval, and is told so, by the property and the block that
    # hold it; "Range" then reads it silently.
    assert said[0] and all(f'"Value" of "Query settings_1" of "{source}": The value "[1, 3]" is an interval, which '
                           'only a "Range" condition reads' in m for m in said[0]), said
    assert not said[1], said

    output = run(session, solver)
    assert "Pipeline executed successfull." in output, output
    written = f"{solver}/Text Files/points"
    session.select(written)
    session.settle()
    assert [point["x"] for point in json.loads(session.ui.views.texts[written].text)] == [1.0, 2.0, 3.0]
