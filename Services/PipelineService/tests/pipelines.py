"""What the tests do as the user of the pipeline service in a "Data Pipeline" session: write scripts, draw pipelines,
set up solvers and run them."""

import contextlib

from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BIN_FOLDER, TESTS_FOLDER

PAGE = "Data Processing"
PROBES = ["SeriesProbe", "ProbeService"]


@contextlib.contextmanager
def pipeline_back_end(folder):
    """Its "Data Pipeline" sessions have the services of that type and, besides them, the probes, which produce and
    read results."""
    programs = folder / "bin"
    programs.mkdir()
    for file in [*BIN_FOLDER.iterdir(), *(TESTS_FOLDER / f"{name}.so" for name in PROBES)]:
        (programs / file.name).symlink_to(file)
    with BackEnd(folder / "data", "--programs", programs) as running:
        [services] = [entry["Services"] for entry in running.ask("site-session", "Debug.Info.Get")["MandatoryServices"]
                      if entry["SessionType"] == "Data Pipeline"]
        running.set_services("Data Pipeline", [*services, *PROBES])
        yield running


def new_account(back_end, project_type="Data Pipeline"):
    return back_end.new_account("analyst", project_type)


def folder_items(session, folder):
    return set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": folder, "Recursive": False})
               ["BaseTypes.List"])


def create(session, group, button, folder):
    """Presses a creation button and returns the name of what it made."""
    before = folder_items(session, folder)
    session.press(f"{PAGE}/{group}/{button}")
    session.settle()
    (name,) = folder_items(session, folder) - before
    return name


def write_script(session, text):
    name = create(session, "Creation", "Create Python Script", "Python/Scripts")
    session.select(name)
    session.settle()
    session.ui.views.save_text(name, text)
    return name


class Pipeline:
    """A pipeline being drawn in its editor."""

    def __init__(self, session):
        self.session = session
        self.name = create(session, "Pipeline Handling", "Create Pipeline", "Data Processing")
        self.editor = session.ui.editors.show(self.name)

    def add(self, kind, values=None):
        block = self.editor.drop(f"EntityBlock{kind}")
        if values:
            self.session.edit(block, values)
            self.session.settle()
        return block

    def connect(self, origin, output, destination, input_):
        self.editor.connect(origin, output, destination, input_)
        self.session.settle()

    def add_solver(self):
        solver = create(self.session, "Pipeline Handling", "Add Solver", "Solvers")
        self.session.edit(solver, {"Pipeline to run": self.name})
        self.session.settle()
        return solver


def run(session, solver):
    """Returns what the run wrote to the output."""
    before = len(session.ui.output)
    session.select(solver)
    session.settle()
    session.press(f"{PAGE}/Pipeline Handling/Run")
    session.wait_until(lambda: not session.ui.tool_bar.is_locked and session.ui.messages.progress is None
                       and len(session.ui.output) > before, seconds=300, what="the run to end")
    session.settle()
    return session.ui.output[before:]


def passing_script(inputs, outputs, body):
    """A script with those ports whose main function has the body."""
    header = [f'#@port: {{"name": "{name}", "label": "{name}", "type": "in"}}' for name in inputs]
    header += [f'#@port: {{"name": "{name}", "label": "{name}", "type": "out"}}' for name in outputs]
    return "\n".join([*header, "import Bravine, json", "def __main__(caller):", *(f"    {line}" for line in body), ""])
