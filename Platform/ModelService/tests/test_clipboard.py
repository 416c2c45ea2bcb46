"""Copies of entities that bring data of their own along."""

import pytest
from bravine_testing.model import items
from headless import Refused


def test_a_pasted_block_lies_where_the_user_points_and_leaves_its_original_alone(session):
    editors = []
    for name in ("Circuits/From", "Circuits/To"):
        session.act_as_service("ProbeService", "Probe.AddScene", {"Name": name, "IsCircuit": True})
        editors.append(session.ui.editors.show(name))
    source, target = editors
    block = source.drop("EntityBlockCircuitResistor", (10, 20))
    session.select(block)
    session.ui.tree.copy("Circuits/From")
    session.ui.tree.paste("Circuits/To", (100, 200))

    for _ in range(2):
        [copy] = target.block_names
        assert copy == block.replace("From", "To")
        assert (source.position(block), target.position(copy)) == ((10, 20), (100, 200))
        session.press("Model/Edit/Undo")
        session.press("Model/Edit/Redo")

    session.select("Materials")
    with pytest.raises(Refused, match="diagram"):
        session.ui.tree.paste()


def test_a_pasted_body_outlives_its_original(session):
    session.act_as_service("ProbeService", "Probe.AddBox", {"Name": "Geometry/Box", "Size": 2.0})

    def facets(name):
        return session.execute_as_service("ProbeService", "Probe.DescribeFacets", {"ID": session.ui.tree[name].members["Model.Item.ID"]})

    original = facets("Geometry/Box")
    session.select("Geometry/Box")
    session.ui.tree.copy()
    session.ui.tree.paste()
    assert session.ui.tree.selected_names == ["Geometry/Box_1"]
    assert "Delete" in [entry.get("Text") for entry in session.ui.tree.context_menu("Geometry/Box")]
    session.select("Geometry/Box")
    session.press("Model/Edit/Delete")
    assert items(session, "Geometry") == ["Geometry/Box_1"] and facets("Geometry/Box_1") == original
