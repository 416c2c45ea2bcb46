"""The property grid, and the settings that services offer."""

import copy
import json

from .area import Area, handles
from .tree import MODEL_ID


class Grid:
    """A grid's description. A property is found by its name, or by "Group/Name" where the name is not enough."""

    def __init__(self, config=None):
        self.config = config or {"Groups": [], "IsModal": False}

    def __getitem__(self, path):
        """The property's value."""
        found = self.find(path)
        return found[_value_key(found)]

    def __contains__(self, path):
        return bool(self._matches(path))

    def find(self, path):
        """The property's whole description."""
        return self._locate(path)[1]

    def values(self):
        """Of all properties, by "Group/Name"."""
        return {_path_of(groups, found): found.get(_value_key(found)) for groups, found in _walk(self.config["Groups"])}

    def options(self, path):
        return [option["V"] for option in self.find(path)["Options"]]

    def is_hidden(self, path):
        return "IsHidden" in self.find(path)["Flags"]

    def group_of(self, path):
        return self._locate(path)[0][-1]["Name"]

    def with_values(self, values):
        """The whole description after these edits."""
        edited = Grid(copy.deepcopy(self.config))
        for path, value in values.items():
            _assign(edited.find(path), value)
        return edited.config

    def changes(self, values):
        """A description of only these edits, each property within its groups."""
        roots = []
        for path, value in values.items():
            groups, found = self._locate(path)
            siblings = roots
            for group in groups:
                target = next((other for other in siblings if other["Name"] == group["Name"]), None)
                if target is None:
                    siblings.append(target := group | {"ChildGroups": [], "Properties": []})
                siblings = target["ChildGroups"]
            target["Properties"].append(_assign(copy.deepcopy(found), value))
        return {"Groups": roots, "IsModal": False}

    def _matches(self, path):
        return [(groups, found) for groups, found in _walk(self.config["Groups"])
                if f"/{_path_of(groups, found)}".endswith(f"/{path}")]

    def _locate(self, path):
        matches = self._matches(path)
        if len(matches) != 1:
            raise KeyError(f'"{path}" names {len(matches)} of {list(self.values())}')
        return matches[0]


def _walk(groups, parents=()):
    for group in groups:
        yield from (((*parents, group), found) for found in group["Properties"])
        yield from _walk(group["ChildGroups"], (*parents, group))


def _path_of(groups, found):
    return "/".join(entry["Name"] for entry in (*groups, found))


def _value_key(found):
    return "Current" if "Current" in found else "Value"


def _assign(found, value):
    assert not {"IsReadOnly", "IsHidden"} & set(found["Flags"]), f'"{found["Name"]}" cannot be edited'
    key = _value_key(found)
    if key == "Current":
        kinds = {option["V"]: option["T"] for option in found["Options"]}
        is_free = found["SpecialType"] == "ProjectList" or {"AllowCustomValues", "AllowMultiselection"} & set(found["Flags"])
        assert is_free or value in kinds, f'"{value}" is none of {list(kinds)}'
        found["CurrentValueHandlingType"] = kinds.get(value, "Value")
    found[key] = float(value) if isinstance(found[key], float) else value
    found["Flags"] = [flag for flag in found["Flags"] if flag != "HasMultipleValues"]
    for entry in found["Data"] if found["SpecialType"] == "EntityList" else ():
        if entry["Key"] == "EntityData":
            entry["Value"] = json.dumps(json.loads(entry["Value"]) | {"ValueID": 0})
    return found


class Properties(Area):
    """`grid` is what the property grid shows; `settings` has a Grid for each service's ID."""

    def __init__(self, session):
        super().__init__(session)
        self.grid = Grid()
        self.settings = {}

    def edit(self, values):
        self._send("Model.Properties.SetFromJSON", {"Config": self._changes(values)})

    def preview(self, values):
        self._send("Model.Properties.SetTemporary", {"Config": self._changes(values)})

    def end_preview(self):
        self._send("Model.Properties.ClearTemporary", {})

    def delete(self, path):
        self._send("Model.Properties.Delete",
                   {"Model.Entities.Name": self.grid.find(path)["Name"], "groupName": self.grid.group_of(path)})

    def change_setting(self, service, path, value):
        config = self.settings[self.session.ids[service]].changes({path: value})
        self.session.act(service, "UI.SettingsData.ItemChanged", {"Config": config})

    def _changes(self, values):
        self.session.wait_until(lambda: all(path in self.grid for path in values), what=f"the properties {list(values)}")
        return self.grid.changes(values)

    def _send(self, action, members):
        tree = self.ui.tree
        visible = tree.visible_selection
        tree.broadcast(action, {"Model.ID": MODEL_ID, "Model.Entities.IDList": visible or tree.selection,
                                "Model.Action.ItemsVisible": bool(visible), **members})

    @handles("UI.FillPropertyGrid")
    def _fill(self, request):
        if not self.grid.config["IsModal"]:
            self.grid = Grid(request["Config"])

    @handles("UI.ClearModalPropertyGrid")
    def _clear_modal(self, _):
        if self.grid.config["IsModal"]:
            self.grid = Grid()

    @handles("UI.AddSettingsData")
    def _add_settings(self, request):
        self.settings[request["Service.ID"]] = Grid(request["Config"])
