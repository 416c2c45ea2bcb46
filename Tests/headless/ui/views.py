"""Texts, tables and plots, and which views a selection opens."""

from dataclasses import dataclass, field

from .area import Area, handles

TEXT, TABLE, PLOT, CURVE, EDITOR, BLOCK = 0x1, 0x2, 0x4, 0x8, 0x20, 0x40

_REQUESTS = {TEXT: "UI.TextEditor.Setup", TABLE: "UI.Table.Setup", PLOT: "View1D.Setup",
             EDITOR: "UI.GraphicsEditor.Create", BLOCK: "UI.GraphicsEditor.Item.Add"}


@dataclass
class Text:
    config: dict
    text: str = ""


@dataclass
class Table:
    config: dict
    ranges: list = field(default_factory=list)
    backgrounds: list = field(default_factory=list)

    @property
    def cells(self):
        return self.config["Data"]

    @property
    def columns(self):
        return [header and header["Text"] for header in self.config["ColumnHeader"]]


@dataclass
class Plot:
    """`curves` are descriptions by entity name. A real client reads their points from the database."""

    config: dict
    curves: dict = field(default_factory=dict)


class Views(Area):
    """The open views, each kind by the name of the entity that it shows."""

    def __init__(self, session):
        super().__init__(session)
        self.texts = {}
        self.tables = {}
        self.plots = {}

    def load_text(self, name, *, all_the_rest):
        """Continues a text that came in chunks."""
        self._request(self.ui.tree[name], TEXT, IsAppend=True, LoadNextChunkOnly=not all_the_rest,
                      NextChunkStartIndex=self.texts[name].config["NextChunkStart"], SetAsActiveView=False)
        self.session.settle()

    def save_text(self, name, text):
        view = self.texts[name]
        index = view.config["NextChunkStart"] if view.config["HasMore"] else 0
        self.session.act("Model", "UI.TextEditor.SaveRequest",
                         {"TextEditor.Name": name, "TextEditor.Text": text, "Index": index})
        view.text, view.config["NextChunkStart"] = text, len(text.encode())

    def save_table(self, name):
        """After a change of its `cells`."""
        self.session.act("Model", "UI.Table.SaveRequest", {"Config": self.tables[name].config})

    def select_cells(self, name, *ranges):
        """Each range is (top, left, bottom, right), from 0."""
        self.tables[name].ranges = [{"Type": "Section", **dict(zip(("tR", "lC", "bR", "rC"), bounds))} for bounds in ranges]

    def filter_table(self, name, accepted):
        """`accepted` has the values to keep for each column's title."""
        table = {key: self.tables[name].config[key] for key in ("EntityName", "EntityID", "EntityVersion")}
        no_tuple = {"TupleTarget": "", "Tuple": {"TupleTypeName": "", "TupleFormatName": "", "TupleUnits": [], "TupleElementDataTypes": []}}
        filters = [{"Name": title, "Comparator": "=", "Value": value, **no_tuple}
                   for title in accepted for value in accepted[title]]
        self.session.act("Model", "UI.Table.ColumnFilterChanged",
                         {"Event": {"EventFlags": 0, "Table": table, "filterDescriptions": filters}})

    def close(self, name):
        for views in self._by_kind().values():
            views.pop(name, None)

    def rename(self, source, target):
        for views in self._by_kind().values():
            for name in [name for name in views if name == source or name.startswith(source + "/")]:
                view = views[target + name[len(source):]] = views.pop(name)
                view.config["EntityName"] = target + name[len(source):]

    def open_for(self, nodes):
        """Asks for the views of selected nodes that are still closed."""
        tree, wanted = self.ui.tree, {}
        with self.session.changed:
            for node in nodes:
                kinds = node.visualisations
                for kind in (TEXT, TABLE) if len(nodes) == 1 else ():
                    if kinds & kind:
                        wanted[kind, node.name] = node, kind, [node.id]
                if kinds & (PLOT | CURVE) and (plot := tree.ancestor(node, PLOT)):
                    wanted.setdefault((PLOT, plot.name), (plot, PLOT, []))[2].append(node.id)
                if kinds & (EDITOR | BLOCK) and (editor := tree.ancestor(node, EDITOR)):
                    wanted.setdefault((EDITOR, editor.name), (node, EDITOR if node is editor else BLOCK, [node.id]))
        for (view_kind, name), (node, kind, shown) in wanted.items():
            if name not in self._by_kind()[view_kind]:
                self._request(node, kind, VisualisingEntities=shown)

    def _by_kind(self):
        return {TEXT: self.texts, TABLE: self.tables, PLOT: self.plots, EDITOR: self.ui.editors.open}

    def _request(self, node, kind, **members):
        config = {"SetAsActiveView": True, "OverWriteContent": True, "LoadNextChunkOnly": kind == TEXT,
                  "NextChunkStartIndex": 0, "VisualisingEntities": [], "SupressViewHandling": False,
                  "VisualisationType": _REQUESTS[kind], "IsAppend": False, **members}
        self.session.execute("Model", "Model.Visualisation.Data",
                             {"Model.Entity.ID": node.id, "Visualization.Config": config})

    @handles("UI.View.RequestVisualizationIfNeeded")
    def _refresh(self, request):
        tree = self.ui.tree
        if node := tree.nodes.get(request["Model.Entity.ID"]):
            if node.visualisations & CURVE:
                node = tree.ancestor(node, PLOT) or node
            for kind, views in self._by_kind().items():
                if node.name in views:
                    self.session.react(self._request, node, kind)
            if node.visualisations & BLOCK and (editor := tree.ancestor(node, EDITOR)) and editor.name in self.ui.editors:
                self.session.react(self._request, node, BLOCK)

    @handles("UI.TextEditor.Setup")
    def _set_up_text(self, request):
        config = request["Config"]
        is_new = config["EntityName"] not in self.texts
        view = self.texts.setdefault(config["EntityName"], Text(config))
        view.config = config
        if is_new or request.get("Visualization.Config", {}).get("OverWriteContent"):
            view.text = (view.text if config["IsChunk"] else "") + config["Text"].replace("\r", "")

    @handles("UI.TextEditor.Close")
    def _close_text(self, request):
        self.texts.pop(request["TextEditor.Name"], None)

    @handles("UI.TextEditor.CloseAll")
    def _close_texts(self, request):
        if request["BSI.ServiceName"] == "Model":
            self.texts.clear()

    @handles("UI.Table.Setup")
    def _set_up_table(self, request):
        name = request["Config"]["EntityName"]
        if name not in self.tables or request.get("Visualization.Config", {}).get("OverWriteContent", True):
            self.tables[name] = Table(request["Config"])

    @handles("UI.Table.Close")
    def _close_table(self, request):
        self.tables.pop(request["Name"], None)

    @handles("UI.Table.InsertRowAfter", "UI.Table.InsertRowBefore", "UI.Table.RemoveRow",
             "UI.Table.InsertColumnAfter", "UI.Table.InsertColumnBefore", "UI.Table.RemoveColumn")
    def _reshape_table(self, request):
        config, action = self.tables[request["Name"]].config, request["action"]
        index = request["Index"] + action.endswith("After")
        if "Row" in action:
            lists = [(config["RowHeader"], None), (config["Data"], [""] * config["Columns"])]
        else:
            lists = [(config["ColumnHeader"], None), *((row, "") for row in config["Data"])]
        for entries, blank in lists:
            entries[index:index + ("Remove" in action)] = [] if "Remove" in action else [blank]
        config["Rows"], config["Columns"] = len(config["RowHeader"]), len(config["ColumnHeader"])

    @handles("UI.Table.SetSelection")
    def _set_cell_selection(self, request):
        table = self.tables[request["Name"]]
        table.ranges = ([] if request.get("ClearSelection") else table.ranges) + request.get("Ranges", [])

    @handles("UI.Table.GetSelection")
    def _report_cell_selection(self, request):
        table = self.tables[request["Name"]]
        members = {"Model.Entity.ID": table.config["EntityID"], "Model.Entity.Version": table.config["EntityVersion"],
                   "Ranges": table.ranges}
        self.session.react(self.session.execute, request["Sender.URL"], request["CallbackAction"], members)

    @handles("UI.Table.SetCurrentSelectionBackground")
    def _colour_cells(self, request):
        if request.get("RequestCallback"):
            self._report_cell_selection(request)
        self._set_cell_selection(request)
        table = self.tables[request["Name"]]
        table.backgrounds += [(cells, request["Color"]) for cells in table.ranges]
        if request.get("ClearSelectionAfter"):
            table.ranges = []

    @handles("View1D.Setup")
    def _set_up_plot(self, request):
        plot = self.plots.setdefault(request["Config"]["EntityName"], Plot({}))
        plot.config = request["Config"]
        if request["Visualization.Config"]["OverWriteContent"]:
            plot.curves = {curve["EntityName"]: curve for curve in request["View1D.CurveConfigs"]}

    @handles("View1D.UpdateCurves")
    def _update_curve(self, request):
        if plot := self.plots.get(request["Name"]):
            curve = request["View1D.CurveConfigs"]
            plot.curves[curve["EntityName"]] = curve
