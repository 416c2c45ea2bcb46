"""The ribbon, and the locks that services hold on the window."""

from collections import Counter
from dataclasses import dataclass, field

from .area import Area, handles


@dataclass
class Control:
    owner: int
    text: str
    lock_types: set
    icon: str = ""
    keys: str = ""
    tool_tip: str = ""
    checked: bool = False
    has_error: bool = False
    disabled_by: set = field(default_factory=set)


def name_of(path):
    """Services join a path with colons; a test may use slashes."""
    return path if ":" in path else path.replace("/", ":")


class ToolBar(Area):
    """`tool_bar["Model/Edit/Delete"]` is a Control."""

    def __init__(self, session):
        super().__init__(session)
        self.containers = set()
        self.controls = {}
        self.shortcuts = {}
        self.current_page = ""
        self.locks = Counter()
        # How often each service has locked the window, also for a moment only.
        self.lockings = Counter()

    def __getitem__(self, path):
        return self.controls[name_of(path)]

    def __contains__(self, path):
        return name_of(path) in self.controls

    @property
    def is_locked(self):
        return any(self.locks.values())

    def is_enabled(self, path):
        with self.session.changed:
            control = self.controls.get(name_of(path))
            held = {kind for (_, kind), count in self.locks.items() if count}
            return bool(control) and not control.disabled_by and not control.lock_types & held

    def press(self, path):
        """Waits until the control is enabled, as a user would."""
        self._use(path, "Button.Pressed")

    def enter_text(self, path, text):
        """The text shows at once; the service may then set another."""
        self.session.wait_until(lambda: self.is_enabled(path), what=f'"{path}" to be enabled')
        self[path].text = text
        self._use(path, "LineEdit.Changed", {"UI.Object.Text": text})

    def press_keys(self, keys):
        for name, control in list(self.controls.items()):
            if control.keys == keys:
                return self.press(name)
        self.session.act(self.shortcuts[keys], "KeySequence.Activated", {"UI.KeySequence": keys})

    def _use(self, path, action, members=None):
        self.session.wait_until(lambda: self.is_enabled(path), what=f'"{path}" to be enabled')
        self.session.act(self[path].owner, action, {"Name": name_of(path), **(members or {})})

    @staticmethod
    def _container_of(request):
        names = (request.get(f"UI.TTB.{level}.Name") for level in ("Page", "Group", "Subgroup"))
        return ":".join(filter(None, names))

    @handles("UI.TTB.AddPage", "UI.TTB.AddGroup", "UI.TTB.AddSubgroup")
    def _add_container(self, request):
        self.containers.add(self._container_of(request))

    @handles("UI.TTB.AddToolButton", "UI.TTB.AddToolCheckBox", "UI.TTB.AddMenuLineEdit")
    def _add_control(self, request):
        container = self._container_of(request)
        assert container in self.containers, f'The tool bar has no "{container}"'
        icon = "/".join(filter(None, (request.get("UI.Cfg.IconFolder"), request.get("UI.Cfg.IconName"))))
        self.controls[f"{container}:{request['UI.Object.Name']}"] = Control(
            request["Service.ID"], request["UI.Object.Text"], {"All", *request.get("UI.Element.LockTypes", ())},
            icon=icon, keys=request.get("UI.KeySequence", ""), checked=request.get("UI.Cfg.Checked", False))

    @handles("UI.TTB.SetCheckBoxValues")
    def _set_checked(self, request):
        self[request["UI.Object.Name"]].checked = request["UI.Cfg.Checked"]

    @handles("UI.TTB.SetLineEditValues")
    def _set_text(self, request):
        control = self[request["UI.Object.Name"]]
        control.text, control.has_error = request["UI.Object.Text"], request["UI.Cfg.Error"]

    @handles("UI.OBJ.SetToolTip")
    def _set_tool_tip(self, request):
        if control := self.controls.get(request["UI.Object.Name"]):
            control.tool_tip = request["UI.Object.Text"]

    @handles("UI.TTB.ActivateTab", "UI.TTB.SwitchTab")
    def _switch_page(self, request):
        self.current_page = request.get("UI.TTB.TabName") or request["UI.TTB.Page.Name"]

    @handles("UI.RemoveElements")
    def _remove(self, request):
        for name in sorted(request["UI.Object.Names"], key=len, reverse=True):
            self.controls.pop(name, None)
            if not any(other.startswith(name + ":") for other in (*self.controls, *self.containers)):
                self.containers.discard(name)

    @handles("UI.EnableDisableControls")
    def _enable(self, request):
        for key, change in (("UI.Object.EnabledList", set.discard), ("UI.Object.DisabledList", set.add)):
            for name in self.controls.keys() & request[key]:
                change(self.controls[name].disabled_by, request["Service.ID"])

    @handles("UI.Shortcut.Add")
    def _add_shortcut(self, request):
        self.shortcuts.setdefault(request["UI.KeySequence"], request["Service.ID"])

    @handles("UI.MasterLock.Enable")
    def _lock(self, request):
        self.locks += Counter((request["Service.ID"], kind) for kind in request["UI.Element.LockTypes"])
        self.lockings[request["Service.ID"]] += 1

    @handles("UI.MasterLock.Disable")
    def _unlock(self, request):
        self.locks -= Counter((request["Service.ID"], kind) for kind in request["UI.Element.LockTypes"])
