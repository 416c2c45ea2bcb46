"""The property grid, expressions with parameters, and the events that reach the owning service."""

import pytest
from bravine_testing.host import wait_until
from bravine_testing.model import add, items, snapshot, version
from headless import Refused

SYSTEM = "EntityCoordinateSystem"


def report(session):
    return session.execute_as_service("ProbeService", "Probe.Report")


@pytest.fixture
def parametric(session):
    """`width` is 3, `depth` is twice that, and two coordinate systems lie at `depth + 1` and at `width`."""
    add(session, ("Frames/deep", SYSTEM), ("Frames/wide", SYSTEM), ("Frames/fixed", SYSTEM))
    for name, value in [("width", "3"), ("depth", "2 * width")]:
        session.press("Model/Create/Create Parameter")
        session.ui.tree.rename("Parameters/parameter1", name)
        session.edit(f"Parameters/{name}", {"Value": value})
    session.edit("Frames/deep", {"Origin/X": "depth + 1"})
    session.edit("Frames/wide", {"Origin/X": "width"})
    return session


def test_a_changed_parameter_reaches_the_owning_service_which_calls_back(parametric):
    session = parametric
    assert report(session)["Origins"] == {"Frames/deep": 7, "Frames/wide": 3}
    session.act_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": ["Rebuilt"], "Model.SaveModel": True})
    before, former = snapshot(session), int(version(session))

    session.edit("Parameters/width", {"Value": "sqrt(16) + 0.5"})
    assert report(session)["Origins"] == {"Frames/deep": 10, "Frames/wide": 4.5}
    assert sorted(items(session, "Rebuilt")) == ["Rebuilt/deep", "Rebuilt/wide"]
    assert int(version(session)) == former + 1 and not session.ui.tree.ask_modified()

    # The service works with the versions that it has been told.
    current = {name: stored for name, _, stored in snapshot(session)}
    wait_until(lambda: [entity["EntityVersion"] for entity in report(session)["Selected"]] == [current["Parameters/width"]])

    session.press("Model/Edit/Undo")
    assert snapshot(session) == before and session.ui.grid["Value"] == "3"


def test_a_parameter_that_a_service_rewrites_is_followed_while_that_service_waits(parametric):
    session = parametric
    [id] = [id for name, id, _ in snapshot(session) if name == "Parameters/depth"]
    session.edit("Parameters/depth", {"Value": "0"})
    add(session, ("Parameters/depth", "EntityParameter", {"ID": id, "Texts": {"Value": "width^2"}}))
    wait_until(lambda: report(session)["Origins"]["Frames/deep"] == 10 and not session.ui.tree.ask_modified())


def test_evaluating_for_a_service_does_not_end_its_operation(session):
    [id] = add(session, ("Parameters/size", "EntityParameter", {"Owner": "Absent"}))
    add(session, ("Parameters/size", "EntityParameter", {"Owner": "Absent", "ID": id, "Texts": {"Value": "2^3"}}), save=False)
    assert version(session) == "2" and session.ui.tree.is_modified
    session.edit("Materials/Vacuum", {"Conductivity": 1.0})
    add(session, ("Frames/one", SYSTEM))
    session.edit("Frames/one", {"Origin/X": "size"})
    assert report(session)["Origins"] == {"Frames/one": 8}


def test_a_faulty_expression_is_explained_and_the_old_value_stays(parametric):
    session = parametric
    session.edit("Frames/wide", {"Origin/X": "1 / width"})
    before = snapshot(session)
    for value, explanation in [("2 *", '"2 *" for "Value" of "Parameters/width"'), ("", "empty"),
                               ("height", 'no parameter "height"'), ("1,5", "uses a decimal comma; write 1.5"),
                               ("2 * 0,5", "uses a decimal comma; write 2 * 0.5"), ("depth = 2", "assignment"),
                               ("width + 1", "width -> width"), ("depth", "depth -> width"), ("0", '"Frames/wide"'),
                               # A number that cannot be read is no unknown parameter, and a unit no unknown name.
                               ("1e400", "the number 1e400 lies beyond the numbers that can be held"),
                               ("2 * 1e400", "the number 1e400 lies beyond"), ("1e", '"1e" is no complete number'),
                               ("5mm", 'a number is followed by "mm", and a unit cannot stand there'),
                               ("5 m", 'a number is followed by "m", and a unit cannot stand there')]:
        with pytest.raises(Refused):
            session.edit("Parameters/width", {"Value": value})
        assert explanation in session.ui.messages.errors[-1]
        assert session.ui.grid["Value"] == "3" and snapshot(session) == before

    for attempt in [lambda: session.press("Model/Edit/Delete"), lambda: session.ui.tree.rename("Parameters/width", "w")]:
        with pytest.raises(Refused, match="uses it"):
            attempt()
    assert snapshot(session) == before and "Parameters/width" in session.ui.tree


def test_a_choice_is_one_of_the_options_or_refused_by_name(session):
    # The window offers only the options; a script or another client may send any text, even claiming free values.
    before = snapshot(session)
    properties = session.properties_of("Materials/Vacuum")
    for typed in ["pec", "PEC ", "Perfect conductor", ""]:
        config = properties.changes({"Material type": "PEC"})
        groups = config["Groups"]
        while not groups[0]["Properties"]:
            groups = groups[0]["ChildGroups"]
        [edit] = groups[0]["Properties"]
        edit["Current"] = typed
        edit["Flags"].append("AllowCustomValues")
        with pytest.raises(Refused):
            session.ui.properties._send("Model.Properties.SetFromJSON", {"Config": config})
        assert (f'"{typed}" is not a choice of "Material type" of "Materials/Vacuum"; choose one of Volumetric, PEC.'
                in session.ui.messages.errors[-1])
        assert snapshot(session) == before
    session.edit("Materials/Vacuum", {"Material type": "PEC"})
    assert session.properties_of("Materials/Vacuum")["Material type"] == "PEC"


NOT_A_NUMBER = 'The value of "Permittivity (relative)" must be a number;'
MISSING = object()


@pytest.mark.parametrize("typed, read", [
    (2, 2.0), (1e3, 1000.0), (1e-300, 1e-300), (5e-324, 5e-324),
    # No field exists in a material whose permittivity is not above 0; the solvers refused it only at the run.
    (0, '0 lies outside the range of "Permittivity (relative)" of "Materials/Vacuum", above 0.'),
    (-0.5, '-0.5 lies outside the range of "Permittivity (relative)" of "Materials/Vacuum", above 0.'),
    ("2", NOT_A_NUMBER), ("1,5", NOT_A_NUMBER), (True, NOT_A_NUMBER), ([2], NOT_A_NUMBER),
    # A change without its value once stored the default, 0.
    (MISSING, 'The change of "Permittivity (relative)" gives no value; nothing was changed.'),
    # A JSON text writes NaN as null.
    (None, 'The value of "Permittivity (relative)" of "Materials/Vacuum" is not a finite number.'),
])
def test_a_number_sent_by_a_script_is_read_whole_or_refused_by_name(session, typed, read):
    # The window sends only numbers; a script may send what it likes, and nothing is read as 0 in its place.
    before = snapshot(session)
    properties = session.properties_of("Materials/Vacuum")
    config = properties.changes({"Permittivity (relative)": 1.0})
    groups = config["Groups"]
    while not groups[0]["Properties"]:
        groups = groups[0]["ChildGroups"]
    if typed is MISSING:
        del groups[0]["Properties"][0]["Value"]
    else:
        groups[0]["Properties"][0]["Value"] = typed
    if isinstance(read, str):
        with pytest.raises(Refused):
            session.ui.properties._send("Model.Properties.SetFromJSON", {"Config": config})
        assert read in session.ui.messages.errors[-1]
        assert snapshot(session) == before
    else:
        session.ui.properties._send("Model.Properties.SetFromJSON", {"Config": config})
        session.settle()
        assert session.properties_of("Materials/Vacuum")["Permittivity (relative)"] == read


def test_one_grid_serves_several_entities_and_previews_without_storing(session):
    add(session, ("Materials/other", "EntityMaterial"))
    assert "MultipleValues" in str(session.properties_of("Materials").find("Material type"))
    assert "MultipleValues" not in str(session.properties_of("Materials/Vacuum", "Materials/other").find("Material type"))
    before = snapshot(session)

    session.select("Materials/Vacuum")
    session.ui.properties.preview({"Material type": "PEC"})
    assert "Conductivity" not in session.ui.grid and snapshot(session) == before
    session.ui.properties.end_preview()
    assert "Conductivity" in session.ui.grid

    session.select("Materials")
    session.ui.properties.edit({"Mesh priority": 7.0})
    assert version(session) == "3"
    assert [session.properties_of(name)["Mesh priority"] for name in items(session, "Materials")] == [7, 7, 7]


def test_added_properties_are_found_by_group_and_can_be_deleted(session):
    extra = session.properties_of("Materials/Vacuum").changes({"Conductivity": 5.0})
    ids = add(session, ("Frames/one", SYSTEM), ("Frames/two", SYSTEM))
    session.act_as_service("Model", "Model.Entities.AddProperty", {"Model.Entities.IDList": ids[1:], "Config": extra})

    def holders():
        query = {"Model.Entities.Name": "Frames", "Recursive": True, "Filter": "Electromagnetic"}
        return session.execute_as_service("Model", "Model.Entities.GetPropertiesFromName", query)["Model.Entities.IDList"]

    assert holders() == ids[1:] and session.properties_of("Frames/two")["Conductivity"] == 5
    with pytest.raises(Refused):
        session.ui.properties.delete("Origin/X")
    session.ui.properties.delete("Conductivity")
    assert holders() == [] and "Conductivity" not in session.ui.grid


@pytest.mark.parametrize("typed, read", [
    (1, 1), (500, 500), (2.0, 2),
    # A count below its least once stored, and the plot showed no curve at all.
    (0, '0 lies outside the range of "Max" of "Plots/limited", 1 to 2147483647.'),
    (-5, '-5 lies outside the range of "Max" of "Plots/limited", 1 to 2147483647.'),
    # A value that is no whole number is refused with the same range.
    (2.5, 'The value of "Max" must be a whole number from 1 to 2147483647; 2.5 is not one.'),
    (1e12, 'The value of "Max" must be a whole number from 1 to 2147483647; 1e+12 is not one.'),
])
def test_a_count_is_read_whole_within_its_range_or_refused_by_name(session, typed, read):
    add(session, ("Plots/limited", "EntityResult1DPlot"))
    before = snapshot(session)
    config = session.properties_of("Plots/limited").changes({"Curve limit/Max": 3})
    groups = config["Groups"]
    while not groups[0]["Properties"]:
        groups = groups[0]["ChildGroups"]
    groups[0]["Properties"][0]["Value"] = typed
    if isinstance(read, str):
        with pytest.raises(Refused):
            session.ui.properties._send("Model.Properties.SetFromJSON", {"Config": config})
        assert read in session.ui.messages.errors[-1]
        assert snapshot(session) == before
    else:
        session.ui.properties._send("Model.Properties.SetFromJSON", {"Config": config})
        session.settle()
        assert session.properties_of("Plots/limited")["Curve limit/Max"] == read
