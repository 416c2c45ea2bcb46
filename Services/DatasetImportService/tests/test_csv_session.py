"""A user classifies a CSV table in a real session and the refinement engine turns CSV files into series, which
pymongo finds as Python's csv module reads them."""

import csv
import io
import json
import re

from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.model import new_account

PAGE = "Import Parameterized Data"
PARAMETER = f"{PAGE}/Table Selection Classification/Parameter"
QUANTITY = f"{PAGE}/Table Selection Classification/Quantity"
SERIES = f"{PAGE}/Table Selection Classification/Series Metadata"
ADD_ENGINE = f"{PAGE}/Data Import/Add CSV Refinement Engine"
RUN_ENGINE = f"{PAGE}/Data Import/Execute CSV Refinement Engine"
CAMPAIGN = "Table Content Classification/Campaign Metadata"
ENGINE = "Table Content Classification/Import by Schema"


def import_files(session, *paths, seconds=60):
    session.press("Model/Import/Import CSV File")
    session.ui.questions.choose_files(*paths)
    wait_until(lambda: all(f"Text Files/{path.name}" in session.ui.tree.names() for path in paths), seconds=seconds)


def classify(session, table, button, *ranges):
    session.select(table)
    wait_until(lambda: table in session.ui.views.tables)
    session.ui.views.select_cells(table, *ranges)
    before = set(session.ui.tree.names())
    session.press(button)
    wait_until(lambda: set(session.ui.tree.names()) - before and not session.ui.tool_bar.is_locked)
    return sorted(set(session.ui.tree.names()) - before)


def run_engine(session, settings, until="Processing took: ", seconds=60):
    """Waits for the text that ends the run."""
    if settings:
        session.edit(ENGINE, settings)
    session.select(ENGINE)
    before = session.ui.messages.output.count(until)
    session.press(RUN_ENGINE)
    try:
        wait_until(lambda: session.ui.messages.output.count(until) > before and not session.ui.tool_bar.is_locked,
                   seconds=seconds)
    except TimeoutError:
        print(session.ui.messages.output[-3000:])
        raise


def stored_series(session):
    """By name: for each quantity name its points as (parameter values, value), in the order of the file."""
    with session.account.database() as database:
        projects = database.Projects
        found = {}
        for series in projects[session.collection].find({"SchemaType": "EntityMetadataSeries"}):
            parameters = [str(parameter["uid"]) for parameter in series["Parameters"]]
            points = {}
            for quantity in series["Quantities"]:
                rows = projects[session.collection + ".results"].find(
                    {"Series": series["SeriesIndex"], "Quantity": quantity["uid"]}, sort=[("_id", 1)])
                points[f'{quantity["name"]} [{quantity["units"][0]}]'] = [
                    (tuple(row[uid] for uid in parameters), row["Values"]) for row in rows]
            found[series["Name"]] = {"points": points, "metadata": series["Metadata"]}
    return found


def test_a_classified_table_becomes_a_series_with_the_values_of_the_file(tmp_path):
    # Semicolons between the columns and decimal commas, as a German spreadsheet writes them.
    text = "Time [s];Voltage[V];Current [mA]\r\n0;1,5;10\r\n1;2,25;20\r\n2;-3,5;30\r\n"
    (tmp_path / "sweep.csv").write_text(text)
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, tmp_path / "sweep.csv")
            table = "Text Files/sweep.csv"
            session.edit(table, {"Decimal point character": ","})
            series = f"{CAMPAIGN}/Series Metadata_1"
            assert classify(session, table, PARAMETER, (0, 0, 2, 0)) == [
                series, f"{series}/Parameterset", f"{series}/Parameterset/Time [s]"]
            assert classify(session, table, QUANTITY, (0, 1, 2, 2)) == [
                f"{series}/Quantityset", f"{series}/Quantityset/Voltage[V], ..."]

            session.press(ADD_ENGINE)
            wait_until(lambda: ENGINE in session.ui.tree.names())
            run_engine(session, {"Classification schema": series})
            assert "Table Content Classification/Refinement report" in session.ui.tree.names()

            rows = list(csv.DictReader(io.StringIO(text, newline=""), delimiter=";"))
            assert stored_series(session) == {"Dataset/sweep": {"metadata": {}, "points": {
                "Voltage [V]": [((int(row["Time [s]"]),), float(row["Voltage[V]"].replace(",", "."))) for row in rows],
                "Current [mA]": [((int(row["Time [s]"]),), float(row["Current [mA]"])) for row in rows]}}}

            # The file is marked as refined: a second run finds nothing to do.
            run_engine(session, {}, until="No csv files found that are considered for refinement")
            assert list(stored_series(session)) == ["Dataset/sweep"]

            # A JSON file extends the series' metadata; control characters leave the member names.
            (tmp_path / "extra.json").write_text(json.dumps({"Operator\t": "Ada", "Lab": {"Room\n": 3}}))
            session.press("Model/Import/Import JSON File")
            session.ui.questions.choose_files(tmp_path / "extra.json")
            wait_until(lambda: "Text Files/extra.json" in session.ui.tree.names())
            session.select("Dataset/sweep", "Text Files/extra.json")
            session.press(f"{PAGE}/Data Import/Metadata Merge")
            wait_until(lambda: "Successfully extended series metadata." in session.ui.messages.output)
            assert stored_series(session)["Dataset/sweep"]["metadata"] == {"Operator": "Ada", "Lab": {"Room": 3}}


def write_run(folder, number, broken=False, at=2):
    """A frequency sweep whose columns its metadata file describes. A broken one has "n/a", or the text given, as its
    value at the step `at`."""
    wrong = broken if isinstance(broken, str) else "n/a"
    rows = [f"{100 * step};{wrong if broken and step == at else -number - step / 10}" for step in range(4)]
    (folder / f"run_{number:02}.csv").write_text("f;gain\n" + "\n".join(rows) + "\n")
    (folder / f"run_{number:02}.json").write_text(json.dumps({
        # A later member replaces what an earlier one defined. The range ends at the table's edge.
        "$ColumnDefinitions$": {"0-4294967295": {"unit": "replaced"},
                                "0": {"name": "Frequency", "unit": "Hz", "datatype": "Double",
                                      "classification": "Parameter"},
                                "1": {"name": "Gain", "unit": "dB", "dataType": "double", "classification": "quantity"}},
        "Operator": "Ada", "Run": number}))


def test_an_interrupted_refinement_run_again_stores_every_file_once(tmp_path):
    files = tmp_path / "files"
    files.mkdir()
    for number in range(1, 46):
        write_run(files, number, broken=number == 25)
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, *sorted(files.glob("*.csv")))
            session.press("Model/Import/Import JSON File")
            session.ui.questions.choose_files(*sorted(files.glob("*.json")))
            wait_until(lambda: "Text Files/run_45.json" in session.ui.tree.names())
            # The metadata files define the parameter and the quantity; the schema is an empty series.
            classify(session, "Text Files/run_01.csv", SERIES, (0, 0, 0, 0))
            session.press(ADD_ENGINE)
            wait_until(lambda: ENGINE in session.ui.tree.names())

            settings = {"Classification schema": f"{CAMPAIGN}/Series Metadata_1",
                        "Metadata selection": "Same name as table"}
            run_engine(session, settings, until='Creation of series for csv file "Text Files/run_25.csv" failed.')
            assert sorted(stored_series(session)) == [f"Dataset/run_{number:02}" for number in range(1, 25)]

            run_engine(session, {"Interrupt at warnings": False}, until="Refinement finished.")
            stored = stored_series(session)
            assert sorted(stored) == [f"Dataset/run_{number:02}" for number in range(1, 46) if number != 25]
            assert stored["Dataset/run_07"] == {
                "metadata": {"Operator": "Ada", "Run": 7},
                "points": {"Gain [dB]": [((100.0 * step,), -7 - step / 10) for step in range(4)]}}
            # What was stored is not taken again; the broken file is, and fails again.
            run_engine(session, {}, until='Creation of series for csv file "Text Files/run_25.csv" failed.')
            assert len(stored_series(session)) == 44


def test_a_value_that_is_no_finite_number_or_empty_is_stored_as_missing_and_never_as_a_number(tmp_path):
    files = tmp_path / "files"
    files.mkdir()
    # The fourth misses its first value, from which the column's type was once taken.
    for number, broken, at in [(1, "nan", 2), (2, "-inf", 2), (3, " ", 2), (4, " ", 0)]:
        write_run(files, number, broken, at)
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, *sorted(files.glob("*.csv")))
            session.press("Model/Import/Import JSON File")
            session.ui.questions.choose_files(*sorted(files.glob("*.json")))
            wait_until(lambda: "Text Files/run_04.json" in session.ui.tree.names())
            classify(session, "Text Files/run_01.csv", SERIES, (0, 0, 0, 0))
            session.press(ADD_ENGINE)
            wait_until(lambda: ENGINE in session.ui.tree.names())
            run_engine(session, {"Classification schema": f"{CAMPAIGN}/Series Metadata_1",
                                 "Metadata selection": "Same name as table"}, until="Refinement finished.")
            stored = stored_series(session)
            for number, at in [(1, 2), (2, 2), (3, 2), (4, 0)]:
                assert stored[f"Dataset/run_{number:02}"]["points"]["Gain [dB]"] == [
                    ((100.0 * step,), None if step == at else -number - step / 10) for step in range(4)]
            # A missing first value does not make the column a column of no type.
            with session.account.database() as database:
                types = {series["Name"]: [quantity["dataType"] for quantity in series["Quantities"]]
                         for series in database.Projects[session.collection].find({"SchemaType": "EntityMetadataSeries"})}
            assert types == {f"Dataset/run_{number:02}": [["double"]] for number in [1, 2, 3, 4]}, types


def test_a_cell_that_the_chosen_decimal_point_does_not_read_whole_is_never_stored_as_another_number(tmp_path):
    # Each table holds four values in the column U, some typed in a hurry. A separator that groups no three digits is
    # no thousands separator: "2,5" is no 25, and "1.5" beside decimal commas no 15. A number that is not read whole
    # leaves the column one of numbers, and the import refuses it by its cell, never storing texts or another number.
    read = [(".", ["1.25", "2.5", "+3.75", "4.5"], [1.25, 2.5, 3.75, 4.5]),
            (".", ["1,000.5", "2,500", "+3", "-0.5"], [1000.5, 2500, 3, -0.5]),
            (",", ["1.000,5", "2,5", "3", "4"], [1000.5, 2.5, 3, 4])]
    refused = [(".", ["1.25", "2,5", "3,75", "4.5"], {2: "2,5", 3: "3,75"}),
               (",", ["1,25", "2.5", "3,75", "4,5"], {2: "2.5"}),
               (".", ["1.25", "2.5", "3.75 V", "4.5"], {3: "3.75 V"})]
    refused += [(".", ["1.25", odd, "3.75", "4.5"], {2: odd})
                for odd in ["1e400", "1e-400", "1.5.2", "0x10", "1e", "\uff11\uff15", "5V", "0,500", "1 5"]]
    cases = read + refused
    for number, (_, cells, _) in enumerate(cases):
        (tmp_path / f"typed_{number:02}.csv").write_text(
            "f [Hz];U [V]\n" + "".join(f"{row + 1};{cell}\n" for row, cell in enumerate(cells)), encoding="utf-8")
    turn = f"{PAGE}/Data Import/Turn Classifications into Datasets"
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, *sorted(tmp_path.glob("typed_*.csv")))
            told, names = {}, {}
            for number, (point, cells, outcome) in enumerate(cases):
                table = f"Text Files/typed_{number:02}.csv"
                session.edit(table, {"Decimal point character": point})
                ranges = classify(session, table, PARAMETER, (0, 0, 3, 0))
                ranges += classify(session, table, QUANTITY, (0, 1, 3, 1))
                before = len(session.ui.messages.output)
                session.press(turn)
                wait_until(lambda: ("Creation of dataset finished" in session.ui.messages.output[before:]
                                    or "ERROR: " in session.ui.messages.output[before:])
                           and not session.ui.tool_bar.is_locked)
                told[table] = session.ui.messages.output[before:]
                # Every run names the series that it creates.
                [names[table]] = re.findall(r"Create (Dataset/[^:]+):", told[table])
                if isinstance(outcome, dict):
                    # The user leaves the refused table out, so that the next ones are taken.
                    for name in ranges:
                        if name.count("/") == 4:
                            session.edit(name, {"Consider for data import": False})
            stored = stored_series(session)
    for number, (point, cells, outcome) in enumerate(cases):
        table = f"Text Files/typed_{number:02}.csv"
        series = names[table]
        if isinstance(outcome, list):
            [values] = [[value for _, value in points] for points in stored[series]["points"].values()]
            assert values == outcome, (point, cells, values)
            continue
        assert series not in stored, (point, cells, stored.get(series))
        # Refused by table, row, column and the text as it was typed, and what is expected.
        assert "ERROR: " in told[table] and table in told[table], told[table]
        for row, text in outcome.items():
            assert f'(row {row}, column 2): "{text}" ' in told[table], told[table]
        if "," in "".join(outcome.values()) and point == ".":
            assert 'where a "," only separates groups of three digits' in told[table], told[table]
    assert sorted(stored) == sorted(names[f"Text Files/typed_{number:02}.csv"] for number in range(len(read))), stored


def test_a_refused_table_leaves_the_project_as_it_was(tmp_path):
    # The second table holds a value typed with a decimal comma beside decimal points, and the third has ranges that
    # reach past its last row, as a table does that was replaced by a shorter one: each series is refused whole, by
    # its reason, and the series of the first, its entities and the project's version stay as they were.
    (tmp_path / "first.csv").write_text("f [Hz];U [V]\n1;1.5\n2;2.5\n", encoding="utf-8")
    (tmp_path / "second.csv").write_text("f [Hz];U [V]\n1;1.5\n2;2,5\n", encoding="utf-8")
    (tmp_path / "third.csv").write_text("f [Hz];U [V]\n1;1.5\n2;2.5\n", encoding="utf-8")
    turn = f"{PAGE}/Data Import/Turn Classifications into Datasets"

    def turn_into_datasets(session, until):
        before = len(session.ui.messages.output)
        session.press(turn)
        try:
            wait_until(lambda: until in session.ui.messages.output[before:] and not session.ui.tool_bar.is_locked)
        except TimeoutError:
            print(session.ui.messages.output[before:])
            raise
        return session.ui.messages.output[before:]

    def project(session):
        return session.ui.versions.active, {name: (session.ui.tree[name].id, session.ui.tree[name].version)
                                            for name in session.ui.tree.names()}

    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, *(tmp_path / f"{name}.csv" for name in ("first", "second", "third")))
            for table in ["Text Files/first.csv", "Text Files/second.csv"]:
                session.edit(table, {"Decimal point character": "."})
                ranges = classify(session, table, PARAMETER, (0, 0, 1, 0))
                ranges += classify(session, table, QUANTITY, (0, 1, 1, 1))
                if table.endswith("first.csv"):
                    turn_into_datasets(session, "Creation of dataset finished")
                    stored = stored_series(session)
                    assert len(stored) == 1, stored
            before = project(session)
            told = turn_into_datasets(session, "ERROR: ")
            session.settle()
            assert '(row 2, column 2): "2,5" ' in told and "Text Files/second.csv" in told, told
            assert project(session) == before
            assert stored_series(session) == stored

            # The user leaves the refused table out, and takes the third with ranges of one row too many.
            for name in ranges:
                if name.count("/") == 4:
                    session.edit(name, {"Consider for data import": False})
            session.edit("Text Files/third.csv", {"Decimal point character": "."})
            classify(session, "Text Files/third.csv", PARAMETER, (0, 0, 2, 0))
            classify(session, "Text Files/third.csv", QUANTITY, (0, 1, 2, 1))
            before = project(session)
            told = turn_into_datasets(session, "ERROR: ")
            session.settle()
            assert "Ranges detected that do not match the targeted table: " in told, told
            assert project(session) == before
            assert stored_series(session) == stored


def test_classified_ranges_become_series_once_and_fields_of_the_campaign(tmp_path):
    text = "f [Hz];U [V];Lot\n10;0,5;A7\n20;0,25;A7\n"
    (tmp_path / "lot.csv").write_text(text)
    turn = f"{PAGE}/Data Import/Turn Classifications into Datasets"
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, tmp_path / "lot.csv")
            table = "Text Files/lot.csv"
            session.edit(table, {"Decimal point character": ","})
            assert classify(session, table, f"{PAGE}/Table Selection Classification/Campaign Metadata",
                            (0, 2, 1, 2)) == [f"{CAMPAIGN}/Lot", "Table Content Classification/Table cells analysation log"]
            classify(session, table, PARAMETER, (0, 0, 1, 0))
            classify(session, table, QUANTITY, (0, 1, 1, 1))

            # Selecting a classified range shows it in its table, in the colour of its kind.
            view = session.ui.views.tables[table]
            painted = len(view.backgrounds)
            session.select(f"{CAMPAIGN}/Series Metadata_1/Quantityset/U [V]")
            wait_until(lambda: len(view.backgrounds) > painted)
            assert view.backgrounds[painted:] == [({"Type": "Section", "tR": 0, "lC": 1, "bR": 1, "rC": 1},
                                                   {"r": 233, "g": 185, "b": 88, "a": 100})]

            def press_turn(expected):
                session.press(turn)
                wait_until(lambda: session.ui.messages.output.count("Creation of dataset finished") == expected
                           and not session.ui.tool_bar.is_locked)

            press_turn(1)
            assert stored_series(session) == {"Dataset/Series Metadata_1": {"metadata": {}, "points": {
                "U [V]": [((10,), 0.5), ((20,), 0.25)]}}}
            assert "Dataset/Reports/Import from Table_1" in session.ui.tree.names()

            # The stored ranges lost their mark; only the campaign's range is left, which makes no series.
            session.press(turn)
            wait_until(lambda: "ERROR: No range selections found for creating a dataset." in session.ui.messages.output
                       and not session.ui.tool_bar.is_locked)
            assert session.ui.messages.output.count("Creation of dataset finished") == 1
            assert len(stored_series(session)) == 1

            # A new classification of the same series makes a second series; the campaign's field is not repeated.
            classify(session, table, PARAMETER, (0, 0, 1, 0))
            classify(session, table, QUANTITY, (0, 1, 1, 1))
            press_turn(2)
            assert sorted(stored_series(session)) == ["Dataset/Series Metadata_1", "Dataset/Series Metadata_1_1"]
            with session.account.database() as database:
                campaign = database.Projects[session.collection].find_one(
                    {"SchemaType": "EntityMetadataCampaign"}, sort=[("_id", -1)])
            assert campaign["Metadata"] == {"Lot": ["A7", "A7"]}


def test_only_the_selection_of_a_range_holds_the_window_while_the_range_is_painted(tmp_path):
    (tmp_path / "sweep.csv").write_text("f;U\n1;10\n2;11\n")
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, tmp_path / "sweep.csv")
            table = "Text Files/sweep.csv"
            series, _, parameter = classify(session, table, PARAMETER, (0, 0, 1, 0))
            view = session.ui.views.tables[table]
            lockings = sum(session.ui.tool_bar.lockings.values())
            for name in ("Text Files", table, series, "Text Files"):
                session.select(name)
            painted = len(view.backgrounds)
            session.select(parameter)
            wait_until(lambda: len(view.backgrounds) > painted)
            # The selections take their turns, so those before the range are done once it shows.
            assert sum(session.ui.tool_bar.lockings.values()) == lockings + 1
