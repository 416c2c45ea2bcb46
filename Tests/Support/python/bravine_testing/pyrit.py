"""Pyrit runs of a headless session, as its user starts them from the ribbon."""

PYRIT_SOLVER = "Solvers/Pyrit1"


def run_solver(session):
    """Runs the first Pyrit solver of the project with its script, and returns what the run printed."""
    before = len(session.ui.output)
    session.select(PYRIT_SOLVER)
    session.settle()
    session.press("Pyrit/Solver/Run Solver")
    session.wait_until(lambda: "Pyrit solver successfully completed" in session.ui.output[before:]
                       or "ERROR: " in session.ui.output[before:], seconds=300, what="the run to end")
    session.wait_until_unlocked()
    session.settle()
    return session.ui.output[before:]


def run_pyrit(session, folder, text):
    """Imports the text as the script of a new Pyrit solver and runs the first solver."""
    (folder / "script.py").write_text(text)
    session.press("Model/Import/Import Text File")
    session.ui.questions.choose_files(folder / "script.py")
    session.settle()
    session.press("Pyrit/Solver/Create Solver")
    session.settle()
    return run_solver(session)
