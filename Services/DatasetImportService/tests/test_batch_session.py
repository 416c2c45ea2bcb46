"""A batch classification in a real session: a real Python script of the script host moves the copied ranges, and
each repetition becomes a series of its own."""

from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.model import new_account
from test_csv_session import CAMPAIGN, PAGE, PARAMETER, QUANTITY, classify, import_files, stored_series

MOVE = """import Bravine
def __main__(caller):
    if 'Quantityset' in caller:
        left = int(Bravine.GetPropertyValue(caller, 'Left column'))
        Bravine.SetPropertyValue(caller, 'Left column', left + 1)
        Bravine.SetPropertyValue(caller, 'Right column', left + 1)
    Bravine.Flush()
"""


def test_three_repetitions_move_the_ranges_into_three_new_series(tmp_path):
    (tmp_path / "move.py").write_text(MOVE)
    (tmp_path / "sweep.csv").write_text("f;U1;U2;U3;U4\n1;10;20;30;40\n2;11;21;31;41\n")
    with development_back_end(tmp_path, ["Model", "DatasetImportService", "ScriptHostService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            session.press("Model/Import/Import Text File")
            session.ui.questions.choose_files(tmp_path / "move.py")
            wait_until(lambda: "Python/Scripts/move.py" in session.ui.tree.names())
            import_files(session, tmp_path / "sweep.csv")
            table = "Text Files/sweep.csv"
            series = f"{CAMPAIGN}/Series Metadata_1"
            classify(session, table, PARAMETER, (0, 0, 1, 0))
            classify(session, table, QUANTITY, (0, 1, 1, 1))
            for name in (f"{series}/Parameterset/f", f"{series}/Quantityset/U1"):
                session.edit(name, {"Consider for batching": True})
                session.edit(name, {"Pass on script": True})

            session.press(f"{PAGE}/Table Selection Classification/Add Batch Classifier")
            importer = "Table Content Classification/Batch Importer_1"
            wait_until(lambda: importer in session.ui.tree.names())
            session.edit(importer, {"Repetitions": 3})
            session.select(importer)
            session.press(f"{PAGE}/Table Selection Classification/Execute Batch classification")
            try:
                wait_until(lambda: "Batch import finished" in session.ui.messages.output
                           and not session.ui.tool_bar.is_locked, seconds=120)
            except TimeoutError:
                print(session.ui.messages.output)
                raise
            assert [f"{series}_{run}" in session.ui.tree.names() for run in (1, 2, 3)] == [True] * 3

            session.press(f"{PAGE}/Data Import/Turn Classifications into Datasets")
            wait_until(lambda: "Creation of dataset finished" in session.ui.messages.output
                       and not session.ui.tool_bar.is_locked)
            stored = stored_series(session)
            assert {name: list(series["points"]) for name, series in stored.items()} == {
                "Dataset/Series Metadata_1": ["U1 []"], "Dataset/Series Metadata_1_1": ["U2 []"],
                "Dataset/Series Metadata_1_2": ["U3 []"], "Dataset/Series Metadata_1_3": ["U4 []"]}
            assert stored["Dataset/Series Metadata_1_3"]["points"]["U4 []"] == [((1,), 40), ((2,), 41)]


def test_a_locked_series_takes_no_ranges_and_a_batch_without_script_host_ends_with_a_message(tmp_path):
    (tmp_path / "sweep.csv").write_text("f;U\n1;10\n2;11\n")
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            import_files(session, tmp_path / "sweep.csv")
            table = "Text Files/sweep.csv"
            classify(session, table, PARAMETER, (0, 0, 1, 0))
            lock = f"{PAGE}/Table Selection Classification/Lock Data Classification"
            assert not session.ui.tool_bar.is_enabled(lock)
            session.select(f"{CAMPAIGN}/Series Metadata_1")
            session.press(lock)
            # The locked series is left alone: the next classification makes a series of its own.
            assert classify(session, table, PARAMETER, (0, 0, 1, 0)) == [
                f"{CAMPAIGN}/Series Metadata_2", f"{CAMPAIGN}/Series Metadata_2/Parameterset",
                f"{CAMPAIGN}/Series Metadata_2/Parameterset/f"]

            session.press(f"{PAGE}/Table Selection Classification/Add Batch Classifier")
            importer = "Table Content Classification/Batch Importer_1"
            wait_until(lambda: importer in session.ui.tree.names())
            session.edit(f"{CAMPAIGN}/Series Metadata_2/Parameterset/f", {"Consider for batching": True})
            session.select(importer)
            session.press(f"{PAGE}/Table Selection Classification/Execute Batch classification")
            wait_until(lambda: 'Aborted batch import due to error: The session runs no "ScriptHostService"'
                       in session.ui.messages.output and not session.ui.tool_bar.is_locked)
