"""Operations, groups and rebuilt shapes, as a modeller asks for them. The model never reads a shape's data."""

import json

import pytest
from bravine_testing.host import wait_until
from bravine_testing.model import add, addition, items, snapshot, store
from headless import Refused


def store_data(session):
    return store(session, ("", "EntityBinaryData"), ("", "EntityBinaryData"))


def store_body(session, name):
    """Returns its ID, its version, and the members that name its data."""
    data, versions = store_data(session)
    [id], [stored] = store(session, (name, "EntityGeometry", {"Brep": data[0], "Facets": data[1]}))
    return id, stored, {"Model.Data.EntityID": data, "Model.Data.EntityVersion": versions, "Model.Data.EntityParent": [id] * 2}


def add_body(session, name):
    id, stored, data = store_body(session, name)
    session.act_as_service("Model", "Model.Entities.Add", addition([id], [stored]) | data)
    return id, data["Model.Data.EntityID"]


def known(session, ids):
    return session.execute_as_service("Model", "Model.Entities.GetInformationFromID", {"Model.Entities.IDList": ids})["Model.Entities.IDList"]


def test_an_operation_consumes_its_operands_and_follows_their_rebuilding(session):
    (base, base_data), (tool, _), (other, _) = [add_body(session, f"Geometry/{name}") for name in ("box", "Parts/box", "other")]
    before = snapshot(session)
    operation, stored, data = store_body(session, "Geometry/box")
    members = data | {"Model.Entity.ID": operation, "Model.Entity.Version": stored, "Model.Entities.Name": "Geometry/box",
                      "Model.Item.Description": "Subtract"}
    with pytest.raises(Refused):
        session.act_as_service("Model", "Model.Geometryoperation.Add", members | {"Model.Entity.Children": ["Geometry/box", "None"]})
    assert snapshot(session) == before
    session.act_as_service("Model", "Model.Geometryoperation.Add", members | {"Model.Entity.Children": ["Geometry/box", "Geometry/Parts/box"]})

    assert items(session, "Geometry/box") == ["Geometry/box/box", "Geometry/box/box_1"]
    assert session.ui.tree.names() == sorted(items(session))
    assert session.execute_as_service("Model", "Model.Entities.ForMeshing")["Model.Entities.IDList"] == [other, operation]
    for name, is_operand in [("Geometry/box", False), ("Geometry/box/box", True)]:
        assert session.execute_as_service("Model", "Model.Entities.Childs.IsSubshapeOfGeometryOperation",
                               {"Model.Entities.NameList": [name]})["BaseTypes.Boolean"] == is_operand

    (brep, facets), (brep_version, facets_version) = store_data(session)
    session.act_as_service("Model", "Model.Entities.UpdateGeomEntity", {
        "Model.Entity.ID": base, "Model.Entity.BrepID": brep, "Model.Entity.BrepVersion": brep_version,
        "Model.Entity.FacetsID": facets, "Model.Entity.FacetsVersion": facets_version, "Model.Entity.OverrideGeometry": True})
    assert known(session, [*base_data, brep, facets]) == [brep, facets]
    parents = session.execute_as_service("Model", "Model.CheckParentUpdates", {"Model.Entities.IDList": [base, tool, other]})
    operands = dict(zip(parents["Model.EntityInfo.ID"], parents["Model.EntityInfo.Version"]))
    assert parents["Model.Entities.IDList"] == [operation] and operands[brep] == brep_version
    assert {(id, stored) for name, id, stored in snapshot(session) if name.startswith("Geometry/box/")} <= {*operands.items()}

    session.press("Model/Edit/Undo")
    session.press("Model/Edit/Undo")
    assert snapshot(session) == before and session.ui.tree.names() == sorted(items(session))


def test_a_body_moves_to_the_group_that_its_property_names(session):
    id, data = add_body(session, "Geometry/box")
    session.press("Model/Create/Create Group")
    session.edit("Geometry/box", {"Parent Group": "Geometry/group1"})
    assert items(session, "Geometry") == ["Geometry/group1", "Geometry/group1/box"]
    assert session.properties_of("Geometry/group1/box")["Parent Group"] == "Geometry/group1"

    session.select("Geometry/group1")
    session.press("Model/Edit/Delete")
    assert known(session, [id, *data]) == []


def test_a_rebuilt_body_takes_the_properties_that_the_modeller_sends(session):
    id, _ = add_body(session, "Geometry/box")
    changes = session.properties_of("Geometry/box").changes({"Material": "Materials/PEC"})
    (brep, facets), (brep_version, facets_version) = store_data(session)
    session.act_as_service("Model", "Model.Entities.UpdateGeomEntity", {
        "Model.Entity.ID": id, "Model.Entity.BrepID": brep, "Model.Entity.BrepVersion": brep_version,
        "Model.Entity.FacetsID": facets, "Model.Entity.FacetsVersion": facets_version, "Model.Entity.NewProperties": changes})
    session.save()
    session.press("Model/Edit/Undo")
    assert session.properties_of("Geometry/box")["Material"] != "Materials/PEC"
    session.press("Model/Edit/Redo")
    assert session.properties_of("Geometry/box")["Material"] == "Materials/PEC"


def test_the_modeller_hears_of_the_selected_group_and_the_active_coordinate_system(back_end, session):
    back_end.installation.ask(session.urls["Model"], "Service.Connected", {
        "Service.ID": 99, "Service.Name": "GeometryModelerService", "Service.Type": "GeometryModelerService",
        "Service.URL": session.urls["ProbeService"]})

    def hears(action, key, name):
        wait_until(lambda: json.loads(session.execute_as_service("ProbeService", "Probe.Report")["Other"].get(action, "{}")).get(key) == name)

    session.press("Model/Create/Create Group")
    session.select("Geometry/group1")
    hears("UI.VIEW.OBJ.LatestParentGroup", "Name", "Geometry/group1")
    session.ui.tree.rename("Geometry/group1", "parts")
    hears("UI.VIEW.OBJ.LatestParentGroup", "Name", "Geometry/parts")
    session.press("Model/Edit/Delete")
    hears("UI.VIEW.OBJ.LatestParentGroup", "Name", "")

    add(session, ("Coordinate Systems/local", "EntityCoordinateSystem", {"Active": True}))
    for button, active in [("Undo", ""), ("Redo", "Coordinate Systems/local"), ("Delete", "")]:
        if button == "Delete":
            session.select("Coordinate Systems/local")
        session.press(f"Model/Edit/{button}")
        hears("UI.View.Node.ActivateCS", "ObjectName", active)
