"""The graph of the model's versions."""

from .area import Area, handles
from .properties import Grid


class Versions(Area):
    """`all` has each version's "Name", "Label", "Description" and "ParentVersion", by its name."""

    def __init__(self, session):
        super().__init__(session)
        self.all = {}
        self.active = ""
        self.branch = ""

    def activate(self, version):
        self.session.act("Model", "Model.ActivateVersion", {"Model.Version": version})

    def select(self, version):
        self.session.act("Model", "Model.VersionSelected", {"Model.Version": version})

    def deselect(self):
        self.ui.properties.grid = Grid()
        self.session.act("Model", "Model.VersionDeselected")

    @handles("UI.SetVersionGraph")
    def _set_graph(self, request):
        self.all = {version["Name"]: version for branch in request["Config"]["Branches"] for version in branch}
        self._set_active(request)

    @handles("UI.SetVersionGraph.Active")
    def _set_active(self, request):
        self.active, self.branch = request["UI.Graph.Active"], request["UI.Graph.Branch"]

    @handles("UI.AddActivateGraph.Version")
    def _add(self, request):
        self.active, self.branch = request["Config"]["Name"], request["UI.Graph.Branch"]
        self.all[self.active] = request["Config"]

    @handles("UI.RemoveVersionGraph.Versions")
    def _remove(self, request):
        for name in request["List"]:
            self.all.pop(name, None)
