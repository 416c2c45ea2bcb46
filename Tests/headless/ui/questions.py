"""What services ask the user: dialogs, prompts, files, and picks in the 3D view."""

import base64
import json
import zlib
from pathlib import Path

import gridfs

from ..rubberbands import IDENTITY
from .area import Area, handles
from .properties import Grid
from .tree import MODEL_ID

_PICK = "UI.VIEW.EnterEntitySelectionMode"


def content_of_file(request):
    """The bytes that a request to save or open a file carries."""
    content = zlib.decompress(base64.b64decode(request["File.Content"])) if request["File.Content"] else b""
    assert len(content) == request["File.Content.DataLength.Uncompressed"]
    return content


class Questions(Area):
    """Each method waits for the oldest open question of its kind, answers it, and returns the service's request."""

    def __init__(self, session):
        super().__init__(session)
        self.open = []

    def take(self, action):
        """Without an answer, which is how most dialogs are cancelled."""
        with self.session.changed:
            request = self.session.wait_until(
                lambda: next((request for request in self.open if request["action"] == action), None), what=action)
            self.open.remove(request)
            return request

    def answer_prompt(self, button):
        request = self.take("UI.PromptInformation")
        return self._answer(request, {"Result": button, "Info": request.get("Info", "")})

    def answer_message(self, button):
        request = self.take("UI.MessageDialog")
        return self._answer(request, {"ObjectName": request["Config"]["Name"], "Value": button}, "UI.MessageDialogValue")

    def enter_value(self, value):
        return self._answer(self.take("UI.OnePropertyDialog"), {"Value": value})

    def fill_dialog(self, values):
        """`values` are by property, as in a Grid."""
        request = self.take("UI.PropertyDialog")
        grid = Grid(request["Config"]["Config"])
        return self._answer(request, {"Config": request["Config"] | {"Config": grid.with_values(values)}})

    def choose_project(self, project):
        """`project` is what `Account.project` returns."""
        return self._answer(self.take("UI.ProjectSelectDialog"), {"Config": project})

    def set_up_comparison(self, config):
        return self._answer(self.take("UI.ProjectCompareSetupDialog"), {"Config": config})

    def edit_project_information(self, information):
        return self._answer(self.take("Project.EditInformation"), {"Config": information})

    def choose_shelf_element(self, name, version=1):
        """None cancels."""
        request = self.take("UI.ModelDialog")
        echoed = {key: request[key] for key in ("Model.Entity.ID", "Collection.Name", "Info", "DB.Username", "DB.Password",
                                                "Database.URL", "PropertyName") if key in request}
        if name is None:
            return self._answer(request, echoed, "UI.ModelDialog.Canceled")
        return self._answer(request, echoed | {"Value": name, "Version": version}, "UI.ModelDialog.Confirmed")

    def choose_files(self, *paths):
        """Uploads the files where the service wants their content."""
        request = self.take("UI.RequestFileForReading")
        assert request.get("File.LoadMultiple") or len(paths) == 1
        shaped = list if request.get("File.LoadMultiple") else next
        members = {"File.Mask": request["File.Mask"], "Info": request.get("Info", ""),
                   "File.OriginalName": shaped(map(str, paths)), "File.Mode": "File.Mode:Name"}
        if request.get("File.LoadContent"):
            contents = (self.upload(Path(path).read_bytes()) for path in paths)
            members |= {"File.Content": shaped(contents), "File.Mode": "File.Mode:Content"}
        return self._answer(request, members)

    def upload(self, content):
        """The reference by which a service finds the content."""
        collection = self.session.collection
        with self.session.account.database() as database:
            id = gridfs.GridFSBucket(database.Projects, collection).upload_from_stream(
                collection, base64.b64encode(zlib.compress(content)))
        return {"Collection": collection, "ID": str(id), "IsCompressed": True, "UncompressedSize": len(content)}

    def choose_target_file(self, path):
        request = self.take("UI.SelectFileForStoring")
        return self._answer(request, {"File.OriginalName": str(path), "File.Mask": request["File.Mask"]})

    def pick_faces(self, *faces):
        """Each is (entity name, face name), with the point that was hit as an optional third."""
        return self._pick_parts("FACE", "faceName", faces)

    def pick_edges(self, *edges):
        return self._pick_parts("EDGE", "edgeName", edges)

    def pick_shapes(self, *names):
        return self.pick("SHAPE", {"modelID": [self.ui.tree[name].id for name in names]})

    def pick(self, selection_type, info):
        request = self.take(_PICK)
        assert request["UI.Control.SelectionType"] == selection_type
        options = {key: request[key] for key in ("Model.Item.Selection.OptionNames", "Model.Item.Selection.OptionValues")}
        self.session.act(request["Model.ReplyTo"], "Model.Event.EntitiesSelected", {
            "Model.ID": MODEL_ID, "Model.Selection.Action": request["Model.Item.Selection.Action"],
            "Model.Selection.Info": json.dumps(info), **options})
        return request

    def _pick_parts(self, selection_type, key, parts):
        points = [part[2] if len(part) > 2 else (0, 0, 0) for part in parts]
        info = {"modelID": [self.ui.tree[part[0]].id for part in parts], key: [part[1] for part in parts]}
        info |= {f"intersectionPoint{axis}": [float(point[i]) for point in points] for i, axis in enumerate("XYZ")}
        return self.pick(selection_type, info)

    def answer_rubberband(self, points, transform=IDENTITY):
        """As the viewer answers once the user has drawn: with the points, each (ID, u, v, w), and the drawing plane's
        placement as sixteen values by rows."""
        request = self.take("UI.VIEW.CreateRubberband")
        document = json.dumps([{"ID": id, "U": u, "V": v, "W": w} for id, u, v, w in points])
        # To the service that asked, as the client answers.
        self.session.act(request["Service.ID"], "Model.CreateGeometry.FromRubberbandData", {
            "View.Rubberband.Note": request["View.Rubberband.Note"], "View.Rubberband.PointDocument": document,
            "View.Rubberband.Transform": transform})
        return request

    def _answer(self, request, members, action=None):
        sender = request.get("Sender.URL") or request.get("Sender") or request["BSI.ServiceName"]
        self.session.act(sender, action or request["CallbackAction"], members)
        return request

    @handles("UI.PromptInformation", "UI.MessageDialog", "UI.OnePropertyDialog", "UI.PropertyDialog", "UI.ModelDialog",
             "UI.ProjectSelectDialog", "UI.ProjectCompareSetupDialog", "Project.EditInformation",
             "UI.RequestFileForReading", "UI.SelectFileForStoring", "UI.SaveFileContent", "UI.OpenRawFile",
             "Project.OpenNew", "UI.VIEW.CreateRubberband", "FileManager.InitializeAPI", _PICK)
    def _keep(self, request):
        self.open.append(request)
