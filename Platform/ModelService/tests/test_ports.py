"""Annotations on picked faces, and the shapes of ports."""

import json

import pytest
from bravine_testing.model import snapshot
from headless import Refused


def add_box(session, size):
    session.act_as_service("ProbeService", "Probe.AddBox", {"Name": "Geometry/Box", "Size": float(size)})


def pick(session, faces, **options):
    picks = {"modelID": [session.ui.tree["Geometry/Box"].id] * len(faces), "faceName": faces}
    session.act("Model", "Model.Event.EntitiesSelected", {
        "Model.ID": 1, "Model.Selection.Action": "PORT", "Model.Selection.Info": json.dumps(picks),
        "Model.Item.Selection.OptionNames": list(options), "Model.Item.Selection.OptionValues": list(options.values())})


def facet_nodes(session, name):
    """Those that the 3D view shows for the entity."""
    members = {"ID": session.ui.tree[name].members["Model.Item.ID"]}
    return {tuple(round(value, 9) for value in node)
            for node in session.execute_as_service("ProbeService", "Probe.DescribeFacets", members)["Nodes"]}


def top_of(size):
    return {(x, y, size, 0, 0, 1) for x in (0, size) for y in (0, size)}


def class_of(session, name):
    reply = session.execute_as_service("Model", "Model.Entities.GetInformationFromName", {"Model.Entities.NameList": [name]})
    return reply["Model.Entities.TypeList"][0]


def test_picked_faces_become_a_port_that_follows_its_body(session):
    add_box(session, 2)
    pick(session, ["top"], BaseName="Solvers/FDTD/Ports/", EntityType="EntityWaveguidePort",
         ModelStateName="create waveguide port", colorR="255", colorG="51", colorB="0")
    pick(session, ["top", "left"], BaseName="Terminals/terminal")
    port, terminal = "Solvers/FDTD/Ports/1", "Terminals/terminal1"

    assert (class_of(session, port), class_of(session, terminal)) == ("EntityWaveguidePort", "EntityFaceAnnotation")
    assert facet_nodes(session, port) == top_of(2)
    assert len(facet_nodes(session, terminal)) == 8
    assert session.ui.tree[port].members["Model.Item.Surface.Color"] == pytest.approx([1, 0.2, 0])
    assert session.ui.tree[port].members["Model.Item.TextString"] == "1"

    add_box(session, 3)
    assert facet_nodes(session, port) == top_of(3)
    session.ui.tree.rename("Geometry/Box", "Guide")
    assert session.properties_of(port)["Reference entity (1)"] == "Geometry/Guide"
    assert facet_nodes(session, port) == top_of(3)

    for _ in range(2):
        session.press("Model/Edit/Undo")
    assert facet_nodes(session, port) == top_of(2)
    assert not session.ui.messages.errors


def test_faulty_picks_change_nothing(session):
    add_box(session, 1)
    before = snapshot(session)
    for faces, options in ((["top", "nowhere"], {}), (["top"], {"EntityType": "EntityMaterial"})):
        with pytest.raises(Refused):
            pick(session, faces, BaseName="Terminals/terminal", **options)
    assert snapshot(session) == before


def test_a_lumped_port_spans_its_range_as_the_parameters_give_it(session):
    port = "Solvers/FDTD/Ports/1"
    session.act_as_service("ProbeService", "Probe.AddLumpedPort", {"Name": port})
    session.press("Model/Create/Create Parameter")
    session.edit("Parameters/parameter1", {"Value": "2"})
    session.edit(port, {"Xmax": "1", "Zmin": "-parameter1", "Zmax": "parameter1"})
    assert {node[:3] for node in facet_nodes(session, port)} == {(x, 0, z) for x in (0, 1) for z in (-2, 2)}

    session.edit("Parameters/parameter1", {"Value": "5"})
    assert {node[:3] for node in facet_nodes(session, port)} == {(x, 0, z) for x in (0, 1) for z in (-5, 5)}
    assert not session.ui.messages.errors and not session.ui.tree.is_modified
