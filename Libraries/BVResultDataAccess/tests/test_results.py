"""A real service stores, plots and queries results. Its model service is scripted, and pymongo reads what it wrote."""

import cmath
import math

import bson
import pytest

from bravine_testing.database import database_server  # noqa: F401
from bravine_testing.member import SessionMember
from bravine_testing.peers import ScriptedPeer, status
from bravine_testing.sandbox import TESTS_FOLDER

RC = 1 / (2 * math.pi * 1000)


def gain(hertz):
    return 1 / (1 + 2j * math.pi * hertz * RC)


def describe(entities):
    columns = {"IDList": "EntityID", "VersionList": "Version", "NameList": "Name", "TypeList": "SchemaType"}
    return {f"Model.Entities.{name}": [entity[key] for entity in entities] for name, key in columns.items()}


class Project(SessionMember):
    """Its model consists of whatever has been stored."""

    def __init__(self, database):
        super().__init__(TESTS_FOLDER / "ResultService.so", database)
        self.projects = database.connect().Projects
        assert self.initialize() == ("Ok", "")
        self.model = self.join("Model", {
            "Model.FolderItems.GetList": lambda _: {"BaseTypes.List": [item["Name"] for item in self.metadata()]},
            "Model.Entities.GetInformationFromName": lambda _: describe(self.metadata()),
            "Model.OtherCollection.GetEntities": lambda query: describe(
                self.find(query["Type"], collection=query["Collection.Name"]))})

    def find(self, *classes, collection=None):
        return list(self.projects[collection or self.collection].find({"SchemaType": {"$in": classes}}))

    def metadata(self):
        return self.find("EntityMetadataCampaign", "EntityMetadataSeries")

    def plot(self, *names):
        return self.request("Results.Plot", {"Plots": names})


@pytest.fixture
def project(database_server):  # noqa: F811
    with Project(database_server) as member:
        assert member.request("Results.CreateCampaign")[0] == "Ok"
        yield member


def test_low_pass_is_stored_plotted_and_found_in_polar_form(project):
    assert project.plot("First", "Second")[0] == "Ok"
    names = {entity["EntityID"]: entity["Name"] for entity in project.find(
        "EntityMetadataSeries", "EntityResult1DPlot", "EntityResult1DCurve")}
    assert [([names[id] for id in change["Model.Topo.EntityID"]], change["Model.SaveModel"])
            for change in project.model.received("Model.Entities.Add")] == [
        (["Dataset/First"], False), (["Results/First", "Results/First/Gain"], True),
        (["Dataset/Second"], False), (["Results/Second", "Results/Second/Gain"], True)]

    # A later piece of work finds the campaign as it was left.
    assert project.plot("First")[0] == "Ok"
    points = list(project.projects[project.collection + ".results"].find())
    [(_, series, quantity, frequency, values)] = {tuple(point) for point in points}
    assert (series, quantity, values) == ("Series", "Quantity", "Values") and frequency.isdigit()
    assert len(points) == 3 * 1001 and len({point["Quantity"] for point in points}) == 1
    assert type(points[0]["Series"]) is type(points[0]["Quantity"]) is bson.Int64

    curve = project.find("EntityResult1DCurve")[-1]
    shown = project.request_json("Results.ReadCurve", {"ID": curve["EntityID"], "Version": curve["Version"]})["Data"]
    assert [complex(*point["Values"]) for point in shown] == pytest.approx(
        [gain(10 * step) for step in range(1001)], abs=1e-15)

    polar = project.request_json("Results.QueryPolar", {"Collection": project.collection})["Data"]
    assert {point["Series"] for point in polar} == {"Dataset/First", "Dataset/Second", "Dataset/First_1"}
    for point in polar:
        assert point["Values"] == pytest.approx(cmath.polar(gain(point["Frequency"])), abs=1e-15)
    assert polar[100]["Values"] == pytest.approx([math.sqrt(0.5), -math.pi / 4])


def test_failures_reach_the_service(project):
    project.model.replies["Model.Entities.Add"] = "ERROR: read-only"
    assert project.plot("Refused")[0] == "Failed"
    project.projects[project.collection].delete_many({"SchemaType": "EntityMetadataCampaign"})
    assert "Accessing result storage requires a campaign entity." in project.plot("Homeless")[1]


def test_results_of_another_project_are_read_without_its_lost_series(project):
    assert project.plot("Kept", "Lost")[0] == "Ok"
    series = project.find("EntityMetadataSeries")
    project.projects[project.collection].delete_one({"Name": "Dataset/Lost"})

    with Project(project.database) as reader:
        reader.model.replies["Model.OtherCollection.GetEntities"] = lambda query: describe(
            series if query["Type"] == "EntityMetadataSeries" else project.find(query["Type"]))
        found = reader.request_json("Results.QueryPolar", {"Collection": project.collection})["Data"]
        assert len(found) == 1001 and {point["Series"] for point in found} == {"Dataset/Kept"}
        assert reader.model.requests[-1] == {
            "action": "Model.OtherCollection.GetEntities", "Collection.Name": project.collection, "Folder": "Dataset",
            "Type": "EntityMetadataSeries", "Recursive": True}


def test_collection_is_found_by_the_name_of_its_project(project):
    def look_up(query):
        known = (query["ProjectName"], query["LoggedInUsername"], query["LoggedInUserPassword"]) == ("RC", "ada", "pw")
        return status("Ok", {"Name": "RC", "Collection": "c42"}) if known else status("Failed")

    with ScriptedPeer(project.database.certificates, {"GetProjectData": look_up}) as credentials:
        project.session.replies["Get.AuthURL"] = status("Ok", credentials.url)
        assert project.request("Results.FindCollection", {"Name": "RC"}) == ("Ok", "c42")
        assert 'about project "LC".' in project.request("Results.FindCollection", {"Name": "LC"})[1]
        project.session.replies["Get.AuthURL"] = status("Failed", "denied")
        assert "due to error: denied" in project.request("Results.FindCollection", {"Name": "RC"})[1]
