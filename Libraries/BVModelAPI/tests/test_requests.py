"""The requests to the model service as another program reads them, and what becomes of its replies."""

import json
import os
import subprocess

import pytest

from bravine_testing.certificates import Certificates
from bravine_testing.peers import ScriptedPeer, status
from bravine_testing.sandbox import TESTS_FOLDER

NONE = 2**64 - 1
UNTOUCHED = [f"untouched {NONE} {NONE} "]
TOPOLOGY = {"Model.Topo.EntityID": [1], "Model.Topo.EntityVersion": [2]}

REQUESTS = [
    ("Model.Entities.Add", {
        **TOPOLOGY, "Model.Topo.EntityForceShow": [True], "Model.Data.EntityID": [3],
        "Model.Data.EntityVersion": [NONE], "Model.Data.EntityParent": [1], "Model.Item.Description": "add",
        "Model.Item.AskForBranchCreation": False, "Model.ConsiderVisualization": False, "Model.SaveModel": True}),
    ("Model.Geometryoperation.Add", {
        "Model.Entity.ID": 1, "Model.Entity.Version": 2, "Model.Entities.Name": "Union", "Model.Data.EntityID": [3],
        "Model.Data.EntityVersion": [4], "Model.Data.EntityParent": [1], "Model.Entity.Children": ["a", "b"],
        "Model.Item.Description": "unite"}),
    ("Model.Entities.AddProperty", {"Model.Entities.IDList": [1]}),
    ("Model.Entities.Delete", {"Model.Entities.NameList": ["a"], "Model.SaveModel": False}),
    ("Model.Entities.Delete", {"Model.Entities.IDList": [1], "Model.SaveModel": True}),
    ("Model.Entities.Topology.Update", {
        **TOPOLOGY, "Model.Item.Description": "update", "Model.ConsiderVisualization": True,
        "Model.UpdateSelfDependencies": False}),
    ("Model.OperationCompleted", {"Model.Description": "done"}),
    ("Model.StoreAllEntitiesToDataBase", {}),
    ("Model.UpdatePropertyGrid", {}),
    ("Model.QueueMessages", {"Queue.Messages.Flag": True}),
    ("Model.Entities.GetInformationFromName", {"Model.Entities.NameList": ["a"]}),
    ("Model.Entities.GetInformationFromID", {"Model.Entities.IDList": [5]}),
    ("Model.Entities.Childs.GetInformationFromName", {"Model.Item.Name": "a", "Recursive": True}),
    ("Model.Entities.Childs.GetInformationFromID", {"Model.Item.ID": 5, "Recursive": False}),
    ("Model.SelectedEntities.GetEntities", {}),
    ("Model.SelectedEntities.GetEntities", {"SettingsData.Type": "X"}),
    ("Model.Entities.GetPropertiesFromName", {"Model.Entities.Name": "a", "Recursive": True, "Filter": "Mesh"}),
    ("Model.Entities.GetProperties", {"Model.Entity.ID": 5, "Recursive": True, "Filter": "Mesh"}),
    ("Model.GetGraphicsItemMap", {"Name": "Circuit"}),
    ("Model.GetGraphicsItemMap", {"UID": 5}),
    ("Model.FolderItems.GetList", {"Folder": "F", "Recursive": True}),
    ("Model.FolderIDs.GetListOfType", {"Folder": "F", "Type": "X", "Recursive": False}),
    ("Model.Version.GetCurrent", {}),
    ("Model.Visualization.GetModelID", {}),
    ("Model.Entities.Childs.IsSubshapeOfGeometryOperation", {"Model.Entities.NameList": ["a"]}),
    ("Model.Entities.GetInformationFromName", {"Model.Entities.NameList": ["Meshes"]}),
    ("Model.Entities.Childs.GetInformationFromName", {"Model.Item.Name": "Meshes", "Recursive": False}),
]
LISTS = ["childrenByName", "childrenByID", "selected", "selectedOfType"]
NOTHING = {"sizesByName": {}, "sizesByID": {}, "hasItemByName": False, "hasItemByID": False, "folder": None,
           "folderIDs": [], "visualization": 0, "subshape": False, "firstMesh": " 0  0", "byID": UNTOUCHED}
FAILED = {**NOTHING, **dict.fromkeys(["byName", *LISTS], UNTOUCHED), "changes": [False] * 10, "version": ""}


@pytest.fixture(scope="module")
def certificates(tmp_path_factory):
    return Certificates(tmp_path_factory.mktemp("certificates"))


def probe(certificates, url):
    output = subprocess.check_output([TESTS_FOLDER / "ModelApiProbe", url], env={**os.environ, **certificates.variables})
    results = json.loads(output)
    return results, results.pop("sampleGrid"), results.pop("sampleMap")


def probe_with_one_reply(certificates, reply):
    with ScriptedPeer(certificates, {action: reply for action, _ in REQUESTS}) as model:
        return probe(certificates, model.url)[0]


def entities(ids, versions, names, types):
    return {"Model.Entities.IDList": ids, "Model.Entities.VersionList": versions, "Model.Entities.NameList": names,
            "Model.Entities.TypeList": types}


def test_every_request_and_its_answer(certificates):
    _, grid, item_map = probe(certificates, "")
    two = entities([5, 7], [1, 2], ["a", "Failed"], ["X", "Y"])
    properties = {"Model.Entities.IDList": [5, 7, 8], "Model.Properties.List": [grid, grid]}
    replies = {
        **{action: two for action, _ in REQUESTS if "GetInformation" in action or "Selected" in action},
        "Model.Entities.GetInformationFromName": entities([3], [4], ["Meshes"], ["Z"]),
        "Model.Entities.GetPropertiesFromName": properties,
        "Model.Entities.GetProperties": properties,
        "Model.GetGraphicsItemMap": status("Ok", item_map),
        "Model.FolderItems.GetList": {"BaseTypes.List": ["F/a"]},
        "Model.FolderIDs.GetListOfType": {"BaseTypes.List": [NONE]},
        "Model.Version.GetCurrent": "2.1.3",
        "Model.Visualization.GetModelID": {"BaseTypes.UID": 11},
        "Model.Entities.Childs.IsSubshapeOfGeometryOperation": {"BaseTypes.Boolean": True},
    }
    with ScriptedPeer(certificates, replies) as model:
        results = probe(certificates, model.url)[0]

    assert model.requests[2].pop("Config") == grid
    assert model.requests == [{"action": action, **members} for action, members in REQUESTS]
    assert set(model.routes) == {"execute"}
    assert results == {
        **dict.fromkeys(LISTS, ["a 5 1 X", "Failed 7 2 Y"]), "changes": [True] * 10, "byName": ["Meshes 3 4 Z"],
        "byID": ["a 5 1 X"], "sizesByName": {"5": 0.25, "7": 0.25}, "sizesByID": {"5": 0.25, "7": 0.25},
        "hasItemByName": True, "hasItemByID": True, "folder": ["F/a"], "folderIDs": [NONE], "version": "2.1.3",
        "visualization": 11, "subshape": True, "firstMesh": "Meshes 3 a 5"}


def test_without_a_model_service_everything_fails(certificates):
    assert probe(certificates, "")[0] == FAILED


@pytest.mark.parametrize("reply", ["ERROR: no", "WARNING: no", status("Failed", "no")])
def test_a_refusal_fails_and_leaves_the_outputs(certificates, reply):
    assert probe_with_one_reply(certificates, reply) == FAILED


@pytest.mark.parametrize("reply", ["[1]", "no ERROR: here", json.dumps(entities([5, 7], [], ["a"], []))])
def test_a_broken_answer_is_an_empty_one(certificates, reply):
    empty = {**NOTHING, **dict.fromkeys(["byName", *LISTS], []), "changes": [True] * 10, "version": reply}
    assert probe_with_one_reply(certificates, reply) == empty
