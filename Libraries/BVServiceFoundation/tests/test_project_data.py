"""A service's dealings with the model service, the script service and the project's database."""

import datetime
import json

import bson
import gridfs

from bravine_testing.peers import request_text, status


def test_entities_are_handed_over_or_kept(sample):
    refusing = ["Model.Entities.Add", "Model.Entities.GetInformationFromID"]
    model = sample.join("Model", dict.fromkeys(refusing, status("Failed", "no")))
    mesher = sample.join("VolumeMesherService", {"Mesh.Update.SingleMesh": "ERROR: no"})
    results = sample.request_json("Sample.Entities")
    assert results.pop("uid") >> 14 & 0xFF == 7
    assert results == {
        "stored": False, "left": 2, "updated": False, "versions": [50, 60], "material": "", "meshed": False}

    mesher.replies.clear()
    model.replies = {"Model.Entities.GetInformationFromID": {
        "Model.Entities.IDList": [5], "Model.Entities.VersionList": [51], "Model.Entities.NameList": ["Materials/Gold"],
        "Model.Entities.TypeList": ["EntityMaterial"]}}
    results = sample.request_json("Sample.Entities")
    del results["uid"]
    assert results == {
        "stored": True, "left": 0, "updated": True, "versions": [51, 0], "material": "Materials/Gold", "meshed": True}
    added = model.received("Model.Entities.Add")[-1]
    assert [added[f"Model.Data.Entity{list}"] for list in ("ID", "Version", "Parent")] == [[3, 3], [4, 4], [1, 1]]
    assert mesher.requests[-1] == {"action": "Mesh.Update.SingleMesh", "Name": "Meshes/One"}


def test_a_stored_text_is_read_back_in_the_version_that_the_model_names(sample):
    model = sample.join("Model")
    text = sample.request_json("Sample.StoreText")
    model.replies["Model.Entities.GetInformationFromID"] = {
        f"Model.Entities.{column}List": [text[f"Entity{column}"]] for column in ("ID", "Version", "Name", "Type")}
    assert request_text(sample.service, "Sample.ReadText", text) == "Solvers/Log: converged"


def test_a_body_is_handed_over_with_its_shape_and_its_facets(sample):
    model = sample.join("Model")
    body_id = sample.request_json("Sample.StoreBody")["EntityID"]
    [added] = model.received("Model.Entities.Add")
    assert added["Model.Data.EntityParent"] == [body_id, body_id]

    stored = sample.database.connect().Projects[sample.collection]
    body = stored.find_one({"EntityID": body_id})
    shape, facets = (stored.find_one({"EntityID": entity, "Version": version})
                     for entity, version in zip(added["Model.Data.EntityID"], added["Model.Data.EntityVersion"]))
    assert (body["Brep"], body["Facets"]) == (shape["EntityID"], facets["EntityID"])
    assert (shape["SchemaType"], facets["NumberOfTriangles"]) == ("EntityBrep", 12)


def test_names_are_free_or_not_given(sample):
    model = sample.join("Model", {"Model.FolderItems.GetList": {"BaseTypes.List": ["F/B_1", "F/B_3"]}})
    assert json.loads(sample.request("Sample.Names")[1]) == ["F/B", "F/B_2", "F/B_4"]
    model.replies["Model.FolderItems.GetList"] = "ERROR: no"
    assert sample.request("Sample.Names")[0] == "Failed"


def test_port_data_beyond_the_size_of_a_document_travels_both_ways(sample):
    files = gridfs.GridFS(sample.database.connect().Projects, sample.collection)

    def run_scripts(order):
        [port] = json.load(files.get(bson.ObjectId(order["Python.Portdata"])))["Python.Portdata"]
        files.delete(bson.ObjectId(order["Python.Portdata"]))
        return {**status("Ok"), "ReturnValues": {"Python.Portdata": str(files.put(json.dumps(port).encode()))}}

    host = sample.join("ScriptHostService", {"Python.Execute.Scripts": run_scripts})
    port = {"Data": ["x" * 17_000_000, 0.1], "Meta": {"Unit": "V"}}
    reply = sample.request_json("Sample.Script", port)

    assert reply["ReturnValues"] == {"Python.Portdata": {"Name": "in", **port}}
    assert files.find_one() is None
    [order] = host.requests
    assert [order[f"Python.{key}"] for key in ("Scripts", "EntryPoints", "Environment")] == [["Scripts/a"], ["run"], 77]


def test_transactions_are_found_by_side_and_version(sample):
    entry = {"userName": "ada", "transactionType": 5, "transactionSettings": "", "from": [[10, 1]], "to": [[11, 2]]}
    assert sample.request_json("Sample.Transaction") == [[entry], [], [entry], []]

    [stored] = sample.database.connect().Projects[f"{sample.collection}.transactions"].find({}, {"_id": False})
    assert isinstance(stored.pop("Date"), datetime.datetime) and isinstance(stored["from"][0][0], bson.Int64)
    assert stored == entry
