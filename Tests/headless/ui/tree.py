"""The navigation tree with its scene nodes, and the selection."""

import json
from dataclasses import dataclass

from ..replies import content_of
from .area import Area, handles

MODEL_ID = 1

_ADDITIONS = (
    "UI.VIEW.OBJ.SceneNode", "UI.View.Node.AddContainer", "UI.View.Node.AddCS", "UI.View.Node.AddVis2D3D",
    "UI.View.Nodes.AddFromFacetData", "UI.View.Nodes.AddFromDataBase", "UI.VIEW.OBJ.AddAnnotatioNode",
    "UI.VIEW.OBJ.AddAnnotatioNodeFromDatabase", "UI.VIEW.OBJ.AddMeshNodeFromFacetDatabase",
    "UI.VIEW.OBJ.AddMeshItemFromFacetDatabase", "UI.VIEW.OBJ.AddCartesianMeshNode", "UI.VIEW.OBJ.AddCartesianMeshItem")

_NO_VIEW = {"EntityName": "", "EntityID": 0, "EntityVersion": 0, "ViewTitle": "", "ViewType": "Navigation",
            "ViewFlags": [], "DockLocation": "Default"}


@dataclass
class Node:
    """`members` are those of the request that added the node, with later updates."""

    name: str
    id: int
    version: int
    is_visible: bool
    members: dict

    @property
    def visualisations(self):
        return self.members.get("VisualizationTypes", {}).get("VisualisationTypes", 0)

    def is_within(self, name):
        return self.name == name or self.name.startswith(name + "/")


class Tree(Area):
    """`tree["Materials/Vacuum"]` is a Node."""

    def __init__(self, session):
        super().__init__(session)
        self.nodes = {}
        self.selection = []
        self.listeners = []
        self.clipboard = ""
        self.is_modified = False
        self._by_name = {}
        self._initial_selection = None
        self._recorded_selection = []

    def __getitem__(self, name):
        return self._by_name[name]

    def __contains__(self, name):
        return name in self._by_name

    def names(self, below=None):
        """Sorted: all, or those of a folder's descendants."""
        with self.session.changed:
            return sorted(name for name in self._by_name if below is None or name.startswith(below + "/"))

    @property
    def selected_names(self):
        return [self.nodes[id].name for id in self.selection]

    @property
    def visible_selection(self):
        return [id for id in self.selection if self.nodes[id].is_visible]

    def wait_for(self, name):
        return self.session.wait_until(lambda: self._by_name.get(name), what=f'the entity "{name}"')

    def ancestor(self, node, visualisation):
        """The nearest node, from `node` upwards, that can be shown in this way."""
        name = node.name
        while name and not (name in self and self[name].visualisations & visualisation):
            name = name.rpartition("/")[0]
        return self._by_name.get(name)

    def select(self, *names):
        """Replaces the selection, and opens the views of what is selected."""
        ids = [self.wait_for(name).id for name in names]
        self.session.settle()
        with self.session.changed:
            self.selection = self._with_children(ids)
        self._report_selection()
        self.session.settle()

    def rename(self, name, text):
        self.broadcast("Model.Event.ItemRenamed", {"Model.ID": self.wait_for(name).id, "Model.Item.Name": text})

    def context_menu(self, name):
        """The entries, each with "Text", and where it stands for a button, "TriggerButton"."""
        node = self.wait_for(name)
        data = {"EntityName": name, "EntityID": node.id, "EntityVersion": node.version,
                "ClassName": "NavigationMenuRequestData", "ViewType": 8}
        reply = self.broadcast("UI.CreateContextMenu", {"Event": {"EventFlags": 0, "Data": data}})
        return content_of(reply)["Childs"] if reply["What"] else []

    def copy(self, view=None):
        """Puts the selected entities on the clipboard. `view` is the name of the view that has the focus."""
        record = self._copy_record(OriginProject=self.session.project_name, OriginView=self._describe(view))
        self.clipboard = self.session.act("Model", "SerialiseSelectedEntities", {"Config": record})["What"]

    def paste(self, view=None, position=None):
        try:
            record = self._copy_record(**json.loads(self.clipboard))
        except (ValueError, TypeError):
            record = self._copy_record(Raw=self.clipboard)
        record.update(DestinationProject=self.session.project_name, DestinationView=self._describe(view))
        if position:
            record.update(DestionationScenePos=dict(zip("xy", map(float, position))), DestionationScenePosSet=True)
        self.session.act("Model", "PasteEntities", {"Raw": self.clipboard, "Config": record})

    def save(self):
        self.broadcast("Project.Save", {"Model.ID": MODEL_ID})

    def ask_modified(self):
        """What the model service says, where `is_modified` is what the window's title says."""
        return self.broadcast("Model.State.Modified.Get", {"Model.ID": MODEL_ID})["BaseTypes.Boolean"]

    def broadcast(self, action, members):
        """To the services that listen for model events. Returns the last reply."""
        return [self.session.act(listener, action, members) for listener in list(self.listeners)][-1]

    def apply_initial_selection(self):
        if request := self._initial_selection:
            self._initial_selection = None
            self._select_for_service(request)

    def _describe(self, view):
        if view is None:
            return _NO_VIEW
        kind = "Graphics" if view in self.ui.editors else "1D"
        return _NO_VIEW | {"EntityName": view, "EntityID": self[view].id, "ViewType": kind}

    @staticmethod
    def _copy_record(**members):
        return {"CopyVersion": 1, "Raw": "", "OriginProject": "", "DestinationProject": "", "OriginView": _NO_VIEW,
                "DestinationView": _NO_VIEW, "DestionationScenePos": {"x": 0.0, "y": 0.0},
                "DestionationScenePosSet": False, "Entities": [], **members}

    def _with_children(self, ids):
        chosen = [self.nodes[id] for id in ids if id in self.nodes]
        parents = [node.name for node in chosen if node.members["Tree.Item"]["SelectChilds"]]
        chosen += [node for name in parents for node in self.nodes.values() if node.is_within(name)]
        return list(dict.fromkeys(node.id for node in chosen))

    def _report_selection(self):
        with self.session.changed:
            nodes = [self.nodes[id] for id in self.selection]
            members = {"Model.ID": MODEL_ID, "Model.Selection.EntityIDList": list(self.selection),
                       "Model.Selection.VisibleEntityIDList": self.visible_selection}
        self.ui.views.open_for(nodes)
        for listener in list(self.listeners):
            self.session.execute(listener, "Model.Event.SelectionChanged", members)

    def _change_selection(self, ids):
        self.selection = self._with_children(ids)
        self.session.react(self._report_selection)

    def _move(self, source, target):
        moved = [node for node in self.nodes.values() if node.is_within(source)]
        for node in moved:
            del self._by_name[node.name]
            node.name = target + node.name[len(source):]
        self._by_name.update((node.name, node) for node in moved)

    def _forget(self, id):
        if node := self.nodes.pop(id, None):
            del self._by_name[node.name]
        return node

    @handles("UI.Model.Create")
    def _create_model(self, request):
        members = {"Model.ID": MODEL_ID, "View.ID": 1}
        if self.session.start_version:
            members["Project.Version"] = self.session.start_version
        self.session.react(self.session.execute, request["Service.ID"], "VisualizationModel.Set", members)

    @handles("UI.ModelView.Events.Register")
    def _register(self, request):
        self.listeners.append(request["Service.ID"])

    @handles("UI.ModelView.Events.Deregister")
    def _deregister(self, request):
        self.listeners = [id for id in self.listeners if id != request["Service.ID"]]

    @handles("UI.View.SetModifiedState")
    def _set_modified(self, request):
        self.is_modified = request["Model.ModifiedState"]

    @handles(*_ADDITIONS)
    def _add(self, request):
        item = request["Tree.Item"]
        node = Node(item["EntityName"], item["EntityID"], item["EntityVersion"],
                    not request.get("Model.Item.IsHidden"), dict(request))
        if node.name in self and self[node.name].id != node.id:
            # The viewer keeps the first node of a name, so the service would lose this one.
            raise AssertionError(f'The tree holds another "{node.name}"')
        self._forget(node.id)
        self.nodes[node.id] = self._by_name[node.name] = node

    @handles("UI.VIEW.OBJ.UpdateColor", "UI.VIEW.OBJ.UpdateMeshColor", "UI.VIEW.OBJ.UpdateFacetsFromDataBase",
             "UI.View.Node.UpdateVis2D3D", "UI.View.Node.UpdateCS", "UI.VIEW.OBJ.CartesianMeshNodeShowLines",
             "UI.VIEW.OBJ.TetMeshNodeShowTetEdges")
    def _update(self, request):
        id = request.get("Model.Entity.ID") or request.get("UI.UID") or request["Tree.Item"]["EntityID"]
        if node := self.nodes.get(id):
            node.members.update(request, action=node.members["action"])

    @handles("UI.VIEW.OBJ.Shapes.Remove")
    def _remove(self, request):
        for node in filter(None, map(self._forget, request["Model.Item.ID"])):
            self.ui.views.close(node.name)
        if any(id not in self.nodes for id in self.selection):
            self._change_selection(self.selection)

    @handles("UI.VIEW.OBJ.Tree.StateRecording")
    def _record_state(self, request):
        """Items that are removed and added again meanwhile are selected again, by name."""
        if request["Model.Entity.State"]:
            self._recorded_selection = [self.nodes[id].name for id in self.selection]
        elif lost := [self[name].id for name in self._recorded_selection
                      if name in self and self[name].id not in self.selection]:
            self._change_selection(self.selection + lost)

    @handles("UI.VIEW.OBJ.Shapes.SetVisibility", "UI.VIEW.OBJ.Shapes.HideEntities")
    def _set_visibility(self, request):
        for key, is_visible in (("Model.Item.ID.Visible", True), ("Model.Item.ID.Hidden", False)):
            for id in self.nodes.keys() & request.get(key, ()):
                self.nodes[id].is_visible = is_visible

    @handles("UI.VIEW.OBJ.Shapes.ShowBranch", "UI.VIEW.OBJ.Shapes.HideBranch")
    def _set_branch_visibility(self, request):
        for node in self.nodes.values():
            if node.is_within(request["Model.Item.Branch"]):
                node.is_visible = request["action"].endswith("ShowBranch")

    @handles("UI.VIEW.Entity.Name.Set")
    def _set_name(self, request):
        if node := self.nodes.get(request["Model.Item.ID"]):
            self._move(node.name, request["Model.Item.Name"])

    @handles("UI.VIEW.Entity.Name.Rename")
    def _rename(self, request):
        self._move(request["Path.From"], request["Path.To"])
        self.ui.views.rename(request["Path.From"], request["Path.To"])

    @handles("UI.View.ClearSelection")
    def _clear_selection(self, _):
        self._change_selection([])

    @handles("UI.View.RefreshSelection")
    def _refresh_selection(self, _):
        self._change_selection(self.selection)

    @handles("UI.View.SelectObject", "UI.View.SelectObjects")
    def _select_objects(self, request):
        ids = request.get("Model.Entities.IDList", request.get("Model.Entity.ID"))
        self._change_selection(self._ids_of(ids, request.get("Model.Entities.Name")))

    @handles("UI.VIEW.Entity.Selected.Set")
    def _select_for_service(self, request):
        if not self.session.is_set_up:
            self._initial_selection = request
        elif ids := self._ids_of(request.get("Model.Item.ID"), request.get("Name")):
            self._change_selection(ids if request.get("ClearSelection") else self.selection + ids)

    def _ids_of(self, ids, names):
        if ids is not None:
            return ids if isinstance(ids, list) else [ids]
        return [self[name].id for name in (names if isinstance(names, list) else [names]) if name in self]
