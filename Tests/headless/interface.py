"""What a window would show after the services' requests."""

from .ui.editors import Editors
from .ui.messages import Messages
from .ui.properties import Properties
from .ui.questions import Questions
from .ui.tool_bar import ToolBar
from .ui.tree import Tree
from .ui.versions import Versions
from .ui.views import Views


class Interface:
    """`requests` holds everything that arrived, also what no area shows."""

    def __init__(self, session):
        self.requests = []
        self.ready_services = set()
        self.tool_bar = ToolBar(session)
        self.tree = Tree(session)
        self.properties = Properties(session)
        self.versions = Versions(session)
        self.views = Views(session)
        self.editors = Editors(session)
        self.questions = Questions(session)
        self.messages = Messages(session)

        self._handlers = {"Compound": self._apply_all, "UI.Service.SetupCompleted": self._note_ready}
        for area in (self.tool_bar, self.tree, self.properties, self.versions, self.views, self.editors, self.questions,
                     self.messages):
            self._handlers |= area.handlers()

    @property
    def output(self):
        return self.messages.output

    @property
    def grid(self):
        return self.properties.grid

    def apply(self, request):
        self.requests.append(request)
        if handler := self._handlers.get(request["action"]):
            handler(request)

    def _apply_all(self, request):
        for part in request["Prefetch.Documents"]:
            self.apply(part)

    def _note_ready(self, request):
        self.ready_services.add(request["Service.ID"])
