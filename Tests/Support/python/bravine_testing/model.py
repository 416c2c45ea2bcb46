"""Sessions of the model service and a probe, through which a test acts as any other service would."""

import contextlib

from .back_end import development_back_end

FOLDER = "EntityContainer"


@contextlib.contextmanager
def back_end_with_probe(folder, variables=None):
    """Its "Development" sessions have the model service and the probe."""
    with development_back_end(folder, ["Model"], ["ProbeService"], variables) as back_end:
        yield back_end


def new_account(back_end):
    """With a "Development" project of the same name."""
    return back_end.new_account("modeller")


def store(session, *entities):
    """Each is (name, class), with further members for the probe as an optional third. Returns IDs and versions."""
    wishes = [{"Name": name, "Class": kind, **dict(*more)} for name, kind, *more in entities]
    reply = session.execute_as_service("ProbeService", "Probe.Store", {"Entities": wishes})
    return reply["IDs"], reply["Versions"]


def addition(ids, versions, save=True):
    """The members of "Model.Entities.Add"."""
    return {"Model.Topo.EntityID": ids, "Model.Topo.EntityVersion": versions,
            "Model.Topo.EntityForceShow": [False] * len(ids), "Model.Data.EntityID": [], "Model.Data.EntityVersion": [],
            "Model.Data.EntityParent": [], "Model.Item.Description": "Added", "Model.Item.AskForBranchCreation": True,
            "Model.ConsiderVisualization": True, "Model.SaveModel": save}


def add(session, *entities, save=True):
    """Stores the entities and hands them to the model. Returns their IDs."""
    ids, versions = store(session, *entities)
    session.act_as_service("Model", "Model.Entities.Add", addition(ids, versions, save))
    return ids


def items(session, folder=""):
    """The names below a folder, in the model's order."""
    return session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": folder, "Recursive": True})["BaseTypes.List"]


def snapshot(session):
    """The name, ID and version of every entity, in the model's order."""
    reply = session.execute_as_service("Model", "Model.Entities.Childs.GetInformationFromName",
                                       {"Model.Item.Name": "", "Recursive": True})
    return list(zip(*(reply[f"Model.Entities.{key}List"] for key in ("Name", "ID", "Version"))))


def version(session):
    return session.post_as_service("Model", {"action": "Model.Version.GetCurrent"})
