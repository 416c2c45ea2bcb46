"""The output window, reports and the progress bar."""

from .area import Area, handles


class Messages(Area):
    """`errors` has the error reports and logged errors, which are in `output` too. `progress` is None while hidden."""

    def __init__(self, session):
        super().__init__(session)
        self.output = ""
        self.errors = []
        self.progress = None

    @handles("UI.DisplayMessage")
    def _append(self, request):
        self.output += request["Msg"]

    @handles("UI.DisplayStyledMessage")
    def _append_styled(self, request):
        self.output += "".join(entry["Text"] for entry in request["Msg"]["Entries"]) + "\n"

    @handles("UI.DisplayLogMessage")
    def _append_record(self, request):
        self._report(request["Msg"]["Log.Message"], "Error" in request["Msg"]["Log.Flags"])

    @handles("UI.ReportError", "UI.ReportWarning", "UI.ReportInformation")
    def _prompt(self, request):
        self._report(request["Msg"], request["action"] == "UI.ReportError")

    @handles("UI.Progressbar.SetVisibility")
    def _show_progress(self, request):
        self.progress = request["Msg"] if request["UI.Cfg.Visible"] else None

    def _report(self, text, is_error):
        self.output += text + "\n"
        if is_error:
            self.errors.append(text)
