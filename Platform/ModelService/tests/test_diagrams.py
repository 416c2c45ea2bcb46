"""Circuits and pipelines, whose services leave all drawing to the model."""

import json

import pytest
from bravine_testing.model import snapshot
from headless import Refused

CIRCUIT = "Circuits/Filter"


def open_scene(session, name, is_circuit=True):
    session.act_as_service("ProbeService", "Probe.AddScene", {"Name": name, "IsCircuit": is_circuit})
    return session.ui.editors.show(name)


def wires(session, editor):
    """Each as the set of its two ends."""
    def end(wire, side):
        return session.ui.tree.nodes[wire[f"{side}UID"]].name.rpartition("/")[2], wire[f"{side}Connectable"]
    return {frozenset((end(wire, "Origin"), end(wire, "Dest"))) for wire in editor.connections.values()}


def test_a_circuit_is_drawn_branched_moved_and_read_back(back_end, account):
    with account.open_project(account.name) as session:
        editor = open_scene(session, CIRCUIT)
        r1, r2, c1 = (editor.drop(f"EntityBlockCircuit{kind}", (x, 10))
                      for kind, x in (("Resistor", 0), ("Resistor", 100), ("Capacitor", 50)))
        assert (r1, r2, c1) == (f"{CIRCUIT}/R1", f"{CIRCUIT}/R2", f"{CIRCUIT}/C1")

        [wire] = editor.connect(r1, "negativePole", r2, "positivePole")
        assert editor.connect(r2, "positivePole", r1, "negativePole") == []
        editor.connect(c1, "positivePole", wire, position=(50, 0))
        junction = ("Connector", f"{CIRCUIT}/Connector")
        star = {frozenset((junction, pole))
                for pole in (("R1", "negativePole"), ("R2", "positivePole"), ("C1", "positivePole"))}
        assert wires(session, editor) == star
        assert len(session.ui.tree.names(f"{CIRCUIT}/Connections")) == 3

        editor.items[session.ui.tree[c1].id]["Transform"]["Rotation"] = 90.0
        editor.move(c1, (50, 80))
        assert not session.ui.messages.errors

    back_end.wait_until_idle()
    with account.open_project(account.name) as session:
        assert CIRCUIT not in session.ui.editors
        assert session.properties_of(c1)["Rotation"] == 90
        editor = session.ui.editors[CIRCUIT]
        assert wires(session, editor) == star
        assert [editor.position(name) for name in (r2, c1, junction[1])] == [(100, 10), (50, 80), (50, 0)]

        session.ui.tree.rename(CIRCUIT, "Divider")
        assert all(("Connector", "Circuits/Divider/Connector") in wire for wire in wires(session, editor))
        assert not session.ui.messages.errors


def test_a_deleted_block_takes_its_wires_and_undo_brings_both_back(session):
    editor = open_scene(session, CIRCUIT)
    r1, r2, r3 = (editor.drop("EntityBlockCircuitResistor") for _ in range(3))
    editor.connect(r1, "negativePole", r2, "positivePole")
    [kept] = editor.connect(r2, "negativePole", r3, "positivePole")
    before = wires(session, editor)

    session.select(r1)
    session.press("Model/Edit/Delete")
    assert (editor.block_names, list(editor.connections)) == ([r2, r3], [kept])
    item_map = session.execute_as_service("Model", "Model.GetGraphicsItemMap", {"Name": CIRCUIT})["What"]
    assert str(kept) in item_map and "negativePole" in item_map

    session.press("Model/Edit/Undo")
    assert (editor.block_names, wires(session, editor)) == ([r1, r2, r3], before)
    session.press("Model/Edit/Redo")
    assert (editor.block_names, list(editor.connections)) == ([r2, r3], [kept])


def test_a_pasted_block_is_drawn_in_its_new_scene_and_moves_alone(session):
    source, target = open_scene(session, CIRCUIT), open_scene(session, "Circuits/Other")
    original = source.drop("EntityBlockCircuitResistor", (10, 10))
    session.select(original)
    session.ui.tree.copy(CIRCUIT)
    session.ui.tree.paste("Circuits/Other", (70, 0))
    [copy] = target.block_names
    assert target.position(copy) == (70, 0)

    target.move(copy, (90, 20))
    session.edit(copy, {"Rotation": 180})
    assert (source.position(original), target.position(copy)) == ((10, 10), (90, 20))
    assert not session.ui.messages.errors


def test_a_change_never_opens_an_editor_with_only_that_element(session):
    editor = open_scene(session, CIRCUIT)
    names = [editor.drop("EntityBlockCircuitResistor") for _ in range(2)]
    session.ui.views.close(CIRCUIT)

    session.ui.tree.rename(names[0], "Load")
    assert CIRCUIT not in session.ui.editors
    assert session.ui.editors.show(CIRCUIT).block_names == [f"{CIRCUIT}/Load", names[1]]


def test_a_subcircuit_has_the_terminals_of_its_circuit_as_pins(session):
    inner, outer = open_scene(session, "Circuits/Inner"), open_scene(session, "Circuits/Outer")
    inner.drop("EntityBlockCircuitTerminal")
    session.edit(outer.drop("EntityBlockCircuitSubcircuit"), {"SubCircuit": "Circuits/Inner"})
    second = inner.drop("EntityBlockCircuitTerminal")
    assert second == "Circuits/Inner/T2 (IN)"
    session.edit(second, {"Terminal Name": "OUT"})

    [block] = outer.items.values()
    assert '"Name": "IN"' in json.dumps(block) and '"Name": "OUT"' in json.dumps(block)


def test_what_cannot_be_drawn_is_refused_and_changes_nothing(session):
    other = open_scene(session, CIRCUIT).drop("EntityBlockCircuitResistor")
    editor = open_scene(session, "Data Processing/Pipeline", is_circuit=False)
    first, second = (editor.drop("EntityBlockDisplay") for _ in range(2))
    source = editor.drop("EntityBlockPython")
    assert first.startswith("Data Processing/Pipeline/Blocks/")
    before = snapshot(session)

    for attempt, reason in ((lambda: editor.drop("EntityMaterial"), "no block"),
                            (lambda: editor.connect(first, "Input", second, "Input"), "an output and an input"),
                            (lambda: editor.connect(source, "Missing", first, "Input"), "no connector"),
                            (lambda: editor.connect(other, "positivePole", first, "Input"), "no part of")):
        with pytest.raises(Refused, match=reason):
            attempt()
    assert snapshot(session) == before


def test_a_script_from_the_shelf_brings_its_ports_and_its_environment(back_end, session):
    back_end.installation.ask(session.urls["Model"], "ShelfSerivce.New", {"ShelfSerivce.URL": session.urls["ProbeService"]})
    editor = open_scene(session, "Data Processing/Pipeline", is_circuit=False)
    blocks = [editor.drop("EntityBlockPython") for _ in range(2)]

    for block in blocks:
        session.edit(block, {"Scripts": "< Load from Library >"})
        request = session.execute_as_service("ProbeService", "Probe.LastShelfRequest")
        assert request["Sender.URL"] == session.urls["Model"] and request["DB.Password"]
        script = '#@port: {"type": "out", "name": "result", "label": "Result"}\n'
        element = request["Config"] | {"Name": "Smooth", "Data": script, "AdditionalInfos": {"DependencyID": "7"}}
        session.act_as_service("Model", "Model.ModelDialog.Confirmed", {"Config": element})

        assert session.ui.grid["Scripts"] == "Python/Scripts/Smooth"
        assert session.ui.grid["Environment"] == "Python/Manifests/Environment 7"
        assert '"Name": "result"' in json.dumps(editor.items[session.ui.tree[block].id])
    assert session.ui.tree.names("Python/Scripts") == ["Python/Scripts/Smooth"]
    assert not session.ui.messages.errors
