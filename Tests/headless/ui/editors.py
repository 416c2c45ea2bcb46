"""The graphics editors, and the palette of blocks."""

from .area import Area, handles


def _point(position):
    return dict(zip("xy", map(float, position)))


class Editor:
    """`items` and `connections` are descriptions by entity ID. A block is given by its entity's name or ID."""

    def __init__(self, session, name, picker_key):
        self._session = session
        self.config = {"EntityName": name, "PickerKey": picker_key}
        self.items = {}
        self.connections = {}

    @property
    def block_names(self):
        with self._session.changed:
            return sorted(self._session.ui.tree.nodes[id].name for id in self.items)

    def position(self, block):
        position = self.items[self._id_of(block)]["Pos"]
        return position["x"], position["y"]

    def drop(self, item_name, position=(0, 0)):
        """Drags an entry of the palette into the editor. Returns the new block's name, if one appeared."""
        before = set(self.items)
        self._send("Item.Add", ItemName=item_name, ScenePos=_point(position))
        return next((self._session.ui.tree.nodes[id].name for id in self.items.keys() - before), None)

    def connect(self, origin, origin_connector, destination, destination_connector="", position=(0, 0)):
        """Returns the new connections' IDs. Without a connector, `destination` is a connection, met at `position`."""
        before = set(self.connections)
        pen = {"Width": 2.0, "Style": "Solid", "Cap": "Square", "Join": "Bevel",
               "Painter": {"P2Type": "BV_P2DStyR", "Ref": "GraphicsItem Connection Color"}}
        connection = {"UID": 0, "OriginUID": self._id_of(origin), "OriginConnectable": origin_connector,
                      "DestUID": self._id_of(destination), "DestConnectable": destination_connector,
                      "HandleState": True, "OriginPos": _point((0, 0)), "OriginLineTip": {"Item": None},
                      "DestinationPos": _point(position), "DestinationLineTip": {"Item": None},
                      "Shape": "DirectLine", "Style": pen}
        self._send("Connection.Add", ConnectionCfg=connection, ScenePos=_point((0, 0)))
        return sorted(self.connections.keys() - before)

    def move(self, block, position):
        item = self.items[self._id_of(block)]
        item["Pos"] = _point(position)
        self.change(items=[item])

    def change(self, items=(), connections=(), snaps=()):
        """Reports edited descriptions. A snap is a connection's description and whether its origin has snapped."""
        self._send("ChangeEvent", ChangedItems=list(items), ChangedConnections=list(connections),
                   SnapInfos=[{"ConnectionCfg": config, "IsOrigin": is_origin} for config, is_origin in snaps])

    def click(self, block, element=""):
        self._send("ItemClicked", ItemUid=self._id_of(block), ElementName=element)

    def double_click(self, block, element=""):
        self._send("ItemDoubleClicked", ItemUid=self._id_of(block), ElementName=element)

    def _id_of(self, block):
        return self._session.ui.tree[block].id if isinstance(block, str) else block

    def _send(self, action, **members):
        event = {"EventFlags": 0, "EditorName": self.config["EntityName"], **members}
        self._session.act("Model", f"UI.GraphicsEditor.{action}", {"Event": event})


class Editors(Area):
    """`editors["Project"]` is an open Editor."""

    def __init__(self, session):
        super().__init__(session)
        self.open = {}
        self.collections = {}

    def __getitem__(self, name):
        return self.open[name]

    def __contains__(self, name):
        return name in self.open

    def show(self, name):
        """Opens a scene's editor by selecting it."""
        self.ui.tree.select(name)
        return self.session.wait_until(lambda: self.open.get(name), what=f'the editor "{name}"')

    def palette(self, picker_key):
        """The names of the entries that can be dropped, by their titles."""
        def entries(collections):
            for collection in collections:
                yield from ((item["Title"], item["Name"]) for item in collection["Items"])
                yield from entries(collection["Collections"])
        return dict(entries(self.collections.get(picker_key, [])))

    def _find_or_create(self, package):
        return self.open.setdefault(package["Name"], Editor(self.session, package["Name"], package["PickerKey"]))

    def _named(self, name):
        return [editor for key, editor in self.open.items() if not name or key == name]

    @handles("UI.GraphicsPicker.Fill")
    def _fill_picker(self, request):
        package = request["GraphicsEditor.Package"]
        self.collections.setdefault(package["PickerKey"], []).extend(package["Collections"])

    @handles("UI.GraphicsEditor.Create")
    def _create(self, request):
        self._fill_picker(request)
        self._find_or_create(request["GraphicsEditor.Package"])

    @handles("UI.GraphicsEditor.Item.Add")
    def _add_items(self, request):
        package = request["GraphicsEditor.Package"]
        self._find_or_create(package).items.update((item["UID"] % 2**64, item) for item in package["Items"])

    @handles("UI.GraphicsEditor.Connection.Add")
    def _add_connections(self, request):
        package = request["GraphicsEditor.Package"]
        self._find_or_create(package).connections.update((entry["UID"], entry) for entry in package["Connections"])

    @handles("UI.GraphicsEditor.Item.Remove")
    def _remove_items(self, request):
        for editor in self._named(request.get("GraphicsEditor.Name")):
            for id in request.get("GraphicsEditor.Item.IDs", [request.get("GraphicsEditor.Item.ID")]):
                editor.items.pop(id, None)

    @handles("UI.GraphicsEditor.Connection.Remove")
    def _remove_connections(self, request):
        if package := request.get("GraphicsEditor.Package"):
            name, ids = package["Name"], [entry["UID"] for entry in package["Connections"]]
        else:
            name = request.get("GraphicsEditor.Name")
            ids = request.get("GraphicsEditor.Connection.IDs", [request.get("GraphicsEditor.Connection.ID")])
        for editor in self._named(name):
            for id in ids:
                editor.connections.pop(id, None)
