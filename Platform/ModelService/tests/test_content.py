"""Imported files with their views, results, the clipboard, and other projects."""

import base64
import zlib

import bson
import gridfs
import pytest
from bravine_testing.host import wait_until
from bravine_testing.model import add, items, new_account, snapshot, version
from headless import Refused
from headless.replies import content_of


def import_file(session, button, path, content):
    path.write_bytes(content)
    session.press(f"Model/Import/{button}")
    session.ui.questions.choose_files(path)
    return f"Text Files/{path.name}"


def whole_text(session, name):
    file = content_of(session.execute("Model", "UI.TextEditor.RequestData", {"Model.Entities.Name": name}))
    with session.account.database() as database:
        stream = gridfs.GridFSBucket(database.Projects, file["Collection"]).open_download_stream(bson.ObjectId(file["ID"]))
        return zlib.decompress(base64.b64decode(stream.read())).decode()


def test_saving_the_first_chunk_of_a_text_keeps_the_rest(session, tmp_path):
    text = "".join(f"line {number} costs 3 €\n" for number in range(20_000))
    name = import_file(session, "Import Text File", tmp_path / "long.txt", text.encode())
    session.select(name)
    chunk = session.ui.views.texts[name].text
    assert 100_000 < len(chunk.encode()) <= 102_400 and text.startswith(chunk)

    session.ui.views.save_text(name, "A title\n" + chunk)
    assert whole_text(session, name) == "A title\n" + text
    session.press("Model/Edit/Undo")
    assert whole_text(session, name) == text

    session.ui.views.close(name)
    session.select("Units")
    session.select(name)
    session.ui.views.load_text(name, all_the_rest=False)
    assert len(session.ui.views.texts[name].text) > 1.9 * len(chunk)
    session.ui.views.load_text(name, all_the_rest=True)
    assert session.ui.views.texts[name].text == text


def test_an_import_with_a_file_of_another_project_takes_none_of_its_files(account, session):
    other = account.create_project("Other", "Development")["Collection"]
    with account.database() as database:
        buckets, references = [], []
        for collection in session.collection, other:
            buckets.append(gridfs.GridFSBucket(database.Projects, collection))
            id = buckets[-1].upload_from_stream("notes.txt", b"Notes")
            references.append({"Collection": collection, "ID": str(id), "IsCompressed": False, "UncompressedSize": 5})
        before = snapshot(session)
        with pytest.raises(Refused, match="store of this project"):
            session.execute_as_service("Model", "Model.Files.Import",
                            {"File.OriginalName": ["a.txt", "b.txt"], "File.Content": references})
        assert [len(list(bucket.find())) for bucket in buckets] == [1, 1]
        assert snapshot(session) == before


def test_an_upload_is_read_no_further_than_the_client_sends_and_its_transfer_states(session):
    """The sizes come from the client: a stream of one letter inflates a thousandfold, so what it states is checked
    before anything is reserved, and the stream is inflated no further."""
    mib = 1 << 20
    letters = base64.b64encode(zlib.compress(b"x" * mib, 9))
    cases = [([(letters, 1 << 40)], "states 1099511627776 bytes; no file larger than 1 GiB"),
             ([(letters, (1 << 30) + 1)], "states 1073741825 bytes"),
             ([(letters, 100)], "larger than the 100 bytes that its transfer states"),
             ([(letters, 1 << 30)], "has 1048576 bytes instead of the 1073741824"),
             ([(letters, 600 * mib), (letters, 600 * mib)], "hold more than 1 GiB")]
    with session.account.database() as database:
        bucket = gridfs.GridFSBucket(database.Projects, session.collection)
        for files, reason in cases:
            references = [{"Collection": session.collection, "ID": str(bucket.upload_from_stream("a.txt", content)),
                           "IsCompressed": True, "UncompressedSize": size} for content, size in files]
            before = snapshot(session)
            with pytest.raises(Refused, match=reason):
                session.execute_as_service("Model", "Model.Files.Import", {
                    "File.OriginalName": [f"{index}.txt" for index in range(len(files))], "File.Content": references})
            assert snapshot(session) == before, reason
        # What the client sends, stated as it is, still comes in whole.
        reference = {"Collection": session.collection, "ID": str(bucket.upload_from_stream("b.txt", letters)),
                     "IsCompressed": True, "UncompressedSize": mib}
        session.execute_as_service("Model", "Model.Files.Import", {"File.OriginalName": ["b.txt"], "File.Content": [reference]})
    assert whole_text(session, "Text Files/b.txt") == "x" * mib


def test_an_edited_table_is_saved_into_its_file(session, tmp_path):
    name = import_file(session, "Import CSV File", tmp_path / "values.csv", "f;Größe\n1;2\n3;4\n".encode("cp1252"))
    session.select(name)
    table = session.ui.views.tables[name]
    assert table.columns == ["f", "Größe"] and table.cells == [["1", "2"], ["3", "4"]]
    table.cells[1][1] = "5"
    session.ui.views.save_table(name)
    assert whole_text(session, name).split() == ["f;Größe", "1;2", "3;5"]

    zones = {zone: session.execute_as_service("Model", "Model.ZoneEntities.GetEntities", {"Text": zone})["Model.EntityInfo"]
             for zone in ("RAW", "REFINED")}
    assert [entity["EntityName"] for entity in zones["RAW"]] == [name] and not zones["REFINED"]


def test_an_imported_table_is_split_at_the_delimiter_of_its_first_line(session, tmp_path):
    for file, text in [("sweep.csv", "f [Hz],S11 [dB]\n100,-0.5\n"), ("tabs.csv", "f\tS11\n1\t0,5\n")]:
        name = import_file(session, "Import CSV File", tmp_path / file, text.encode())
        session.select(name)
        table = session.ui.views.tables[name]
        assert [table.columns, *table.cells] == [row.split(",\t"[file == "tabs.csv"]) for row in text.splitlines()], file


def test_a_table_that_a_service_asks_for_keeps_its_filters(session, tmp_path):
    (tmp_path / "parts.dat").write_text("part;count\nbolt;2\nnut;4\n")
    session.act_as_service("Model", "Model.Table.RequestImportFromFile", {"Name": "Tables/parts"})
    session.ui.questions.choose_files(tmp_path / "parts.dat")
    session.select("Tables/parts")
    session.ui.views.filter_table("Tables/parts", {"part": ["nut"]})
    assert version(session) == "3" and session.ui.views.tables["Tables/parts"].columns == ["part", "count"]

    [(id, stored)] = [(id, stored) for name, id, stored in snapshot(session) if name == "Tables/parts"]
    with session.account.database() as database:
        assert "nut" in database.Projects[session.collection].find_one({"EntityID": id, "Version": stored})["ActiveFilters"]


def test_a_curve_follows_its_query_to_the_stored_points(session):
    for name, count in [("short", 11), ("long", 101)]:
        session.act_as_service("ProbeService", "Probe.Plot", {"Name": name, "Points": count})
    assert version(session) == "3"
    add(session, ("Plots/short/own", "EntityResult1DCurve"))

    def points(name):
        curve = session.ui.views.plots["Plots/short"].curves[f"Plots/short/{name}"]
        return session.execute_as_service("ProbeService", "Probe.ReadCurve", {"Curve": curve})["Data"]

    session.select("Plots/short/own")
    for change in [{"Project name": "<Current project>"}, {"Measurement series": "Dataset/long"}]:
        session.ui.properties.edit(change)
    assert len(points("Gain")) == 11 and len(points("own")) == 101
    corner = points("own")[100]
    assert corner["Frequency"] == 1000 and corner["Values"] == pytest.approx([0.5, -0.5], abs=1e-15)
    assert not session.ui.messages.errors


def test_a_plot_axis_is_fixed_at_the_range_shown_and_a_refused_range_is_not_kept(session):
    session.act_as_service("ProbeService", "Probe.Plot", {"Name": "short", "Points": 11})
    plot = session.ui.tree["Plots/short"].id
    stored = version(session)
    # The client tells what it draws on its automatic axes; drawing makes no version.
    shown = {"X axis/Min": 100.0, "X axis/Max": 3200.0, "Y axis/Min": -12.0, "Y axis/Max": 0.0}
    session.act("Model", "Model.Entities.PlotRangeShown", {"Model.Entity.ID": plot, "Model.Entities.FoundValues": shown})
    assert version(session) == stored and not session.ui.tree.ask_modified()

    session.edit("Plots/short", {"Y axis/Autoscale": False})
    grid = session.properties_of("Plots/short")
    assert (grid["Y axis/Min"], grid["Y axis/Max"]) == (-12, 0)
    assert session.ui.views.plots["Plots/short"].config["YAxis"]["Min"] == -12

    # A fixed range is the user's: what the plot reports no longer replaces it, on that axis only.
    other = {"X axis/Min": 0.0, "X axis/Max": 10.0, "Y axis/Min": -99.0, "Y axis/Max": 99.0}
    session.act("Model", "Model.Entities.PlotRangeShown", {"Model.Entity.ID": plot, "Model.Entities.FoundValues": other})
    session.edit("Plots/short", {"X axis/Autoscale": False})
    grid = session.properties_of("Plots/short")
    assert (grid["Y axis/Min"], grid["Y axis/Max"], grid["X axis/Min"], grid["X axis/Max"]) == (-12, 0, 0, 10)

    # A refused edit leaves the value it would have replaced, so the next edit is not refused for it again.
    for edit in [{"Y axis/Max": -20.0}, {"Y axis/Min": 0.0}, {"Y axis/Logscale": True}]:
        before = snapshot(session)
        with pytest.raises(Refused, match='"Y axis/Max" must lie above|logarithmic scale must begin above 0'):
            session.edit("Plots/short", edit)
        assert snapshot(session) == before, edit
        grid = session.properties_of("Plots/short")
        assert (grid["Y axis/Min"], grid["Y axis/Max"], grid["Y axis/Logscale"]) == (-12, 0, False), edit
    session.edit("Plots/short", {"Legend": False})
    assert not session.properties_of("Plots/short")["Legend"]


def test_a_picture_is_computed_when_it_is_first_shown(session):
    [id] = add(session, ("Solvers/one/Results/field", "EntityVis2D3D"))
    session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": id})
    shown = dict(session.ui.tree["Solvers/one/Results/field"].members)
    assert shown["Model.Entities.DataID"] != 0 and version(session) == "3"

    session.press("Model/Edit/Undo")
    session.press("Model/Edit/Redo")
    stored = session.ui.tree["Solvers/one/Results/field"].members
    assert all(stored[key] == shown[key] for key in ("Model.Entities.DataID", "Model.Entities.ColorRamp"))


def test_a_curve_is_pasted_into_a_plot_of_another_project(account, session):
    add(session, ("Plots/from", "EntityResult1DPlot"), ("Plots/from/curve", "EntityResult1DCurve"))
    session.select("Plots/from/curve")
    assert list(session.ui.views.plots["Plots/from"].curves) == ["Plots/from/curve"]
    session.select("Plots/from")
    assert not session.ui.tree.ask_modified()
    session.edit("Plots/from/curve", {"Project name": "<Current project>"})
    session.ui.tree.copy()

    account.create_project("second", "Development")
    with account.open_project("second") as second:
        second.ui.tree.clipboard = session.ui.tree.clipboard
        with pytest.raises(Refused, match="Select the plot"):
            second.ui.tree.paste()
        add(second, ("Plots/to", "EntityResult1DPlot"))
        for _ in range(2):
            second.select("Plots/to")
            second.ui.tree.paste()
        assert items(second, "Plots/to") == ["Plots/to/curve", "Plots/to/curve_1"]
        assert second.properties_of("Plots/to/curve")["Project name"] == account.name
        assert not session.ui.messages.errors and not second.ui.messages.errors[1:]


def test_other_projects_are_read_with_the_rights_of_the_user(back_end, account, session):
    account.create_project(f"{account.name} too", "Development")
    with account.open_project(f"{account.name} too") as other:
        add(other, ("Only there/inside", "EntityMaterial"))
        other.edit("Materials/Vacuum", {"Conductivity": 2.0})
    add(session, ("Materials/only here", "EntityMaterial"))

    graph = content_of(session.execute("Model", "Model.GetVersionGraph", {"Project.Name": other.project_name}))
    assert graph["Active"] == "3" and [entry["Name"] for entry in graph["Branches"][0]] == ["1", "2", "3"]
    query = {"Collection.Name": other.collection, "Folder": "Dataset", "Type": "EntityMetadataCampaign", "Recursive": True}
    assert len(session.execute_as_service("Model", "Model.OtherCollection.GetEntities", query)["Model.Entities.IDList"]) == 1

    session.press("Model/Project/Compare")
    session.ui.questions.set_up_comparison(
        {"TargetProjectName": other.project_name, "TargetProjectVersion": "3", "Flags": ["CompareProperties"]})
    assert [name.removeprefix("Comparisons/comparison1/") for name in items(session, "Comparisons/comparison1")] == [
        "Settings", "Missing", "Missing/Materials", "Missing/Materials/only here", "New", "New/Only there"]
    assert session.ui.output.count("differ") == 1 and '"Materials/Vacuum" differ' in session.ui.output

    stranger = new_account(back_end)
    with stranger.open_project(stranger.name) as foreign:
        with pytest.raises(Refused):
            foreign.execute("Model", "Model.GetVersionGraph", {"Project.Name": other.project_name})
        with pytest.raises(Refused):
            foreign.execute_as_service("Model", "Model.OtherCollection.GetEntities", query)


def test_labels_and_the_description_outlast_the_session(account):
    with account.open_project(account.name) as session:
        session.press("Model/Project/Information")
        session.ui.questions.edit_project_information(account.project(account.name) | {
            "ImageData": base64.b64encode(zlib.compress(b"picture")).decode(), "ImageDataLength": 7, "ImageFormat": "png",
            "Description": "A coil", "DescriptionSyntax": "Plain"})
        session.act_as_service("Model", "Model.SetVersionLabel", {"Model.Version": "1", "Model.VersionLabel": "empty"})
        session.ui.versions.select("2")
        session.ui.properties.edit({"Label": "described"})

    wait_until(lambda: not account.is_open(account.name))
    with account.open_project(account.name) as session, account.database() as database:
        assert [entry["Label"] for entry in session.ui.versions.all.values()] == ["empty", "described"]
        project = database.Projects[session.collection]
        model = project.find_one({"SchemaType": "Model"})
        assert b"A coil" in bson.encode(project.find_one({"EntityID": model["DescriptionUID"]}))


def test_points_that_a_killed_writer_left_go_when_the_project_opens_again(back_end, account):
    with account.open_project(account.name) as session:
        session.act_as_service("ProbeService", "Probe.Plot", {"Name": "short", "Points": 11})
        collection = session.collection
    wait_until(lambda: not account.is_open(account.name))
    with back_end.database() as database:
        project, points = database.Projects[collection], database.Projects[collection + ".results"]
        stored = points.count_documents({})
        assert stored > 0 and project.count_documents({"SchemaType": "PendingResultSeries"}) > 0
        # A writer killed between its points and its series: the record that it left, and the points.
        points.insert_many([{**point, "_id": bson.ObjectId(), "Series": bson.Int64(12345)} for point in points.find()])
        project.insert_one({"SchemaType": "PendingResultSeries", "SeriesIndex": bson.Int64(12345)})

    with account.open_project(account.name) as session, back_end.database() as database:
        assert database.Projects[collection + ".results"].count_documents({}) == stored
        assert database.Projects[collection].count_documents({"SchemaType": "PendingResultSeries"}) == 0
        session.select("Plots/short/Gain")
        curve = session.ui.views.plots["Plots/short"].curves["Plots/short/Gain"]
        assert len(session.execute_as_service("ProbeService", "Probe.ReadCurve", {"Curve": curve})["Data"]) == 11


def test_a_run_that_fails_on_its_way_in_leaves_the_results_of_the_run_before(account):
    with account.open_project(account.name) as session:
        def run(**members):
            return session.act_as_service("ProbeService", "Probe.Replace", {"Name": "run", **members})

        def results():
            return sorted(entry for entry in snapshot(session) if entry[0].startswith(("Dataset/run", "Plots/run")))

        def shown():
            session.select("Plots/run/Gain")
            curve = session.ui.views.plots["Plots/run"].curves["Plots/run/Gain"]
            return session.execute_as_service("ProbeService", "Probe.ReadCurve", {"Curve": curve})["Data"]

        def stored_points():
            with session.account.database() as database:
                return database.Projects[session.collection + ".results"].count_documents({})

        run(Points=11, Extra=True)
        earlier, saved = results(), version(session)
        assert [name for name, _, _ in earlier] == [
            "Dataset/run", "Dataset/run extra", "Plots/run", "Plots/run/Extra", "Plots/run/Gain"]

        # The database refuses a point, or the model an entity of the change: either leaves the model as it was, so
        # that a later save keeps the results of the run before.
        for failure, reason in [("points", "Insertion of quantity container failed."), ("model", "did not take")]:
            with pytest.raises(Refused, match=reason):
                run(Points=101, Fail=failure)
            assert results() == earlier and version(session) == saved and stored_points() == 11 + 3
        add(session, ("Notes", "EntityContainer"))
        assert results() == earlier
        assert [point["Frequency"] for point in shown()] == [10 * step for step in range(11)]

        # A run that goes in takes their place, as one version: the series keeps its label with an index of its own,
        # and the series that it has no more goes.
        refusals = list(session.ui.messages.errors)
        run(Points=101)
        assert [name for name, _, _ in results()] == ["Dataset/run", "Plots/run", "Plots/run/Gain"]
        assert {id for _, id, _ in results()}.isdisjoint(id for _, id, _ in earlier)
        assert version(session) == str(int(saved) + 2)
        corner = shown()[100]
        assert corner["Frequency"] == 1000 and corner["Values"] == pytest.approx([0.5, -0.5], abs=1e-15)
        assert session.ui.messages.errors == refusals
