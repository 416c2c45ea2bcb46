"""A CSV file of 1,000,000 rows against one of 100,000, through a whole back end: from the press of "Execute CSV
Refinement Engine" until its series is stored. Each file has a parameter and two quantities, which its metadata file
defines.

The goal: the larger run takes at most 12 times as long.
"""

import json
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import development_back_end

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Services" / "DatasetImportService" / "tests"))
from test_csv_session import ADD_ENGINE, CAMPAIGN, ENGINE, SERIES, classify, import_files, run_engine  # noqa: E402


def write_table(folder, rows):
    name = f"sweep_{rows}"
    with open(folder / f"{name}.csv", "w") as table:
        table.write("t;u;i\n")
        table.writelines(f"{step};{step * 0.5};{-step * 0.25}\n" for step in range(rows))
    definitions = {"0": {"name": "Time", "unit": "s", "datatype": "int32", "classification": "parameter"},
                   "1-2": {"datatype": "double", "classification": "quantity"}}
    (folder / f"{name}.json").write_text(json.dumps({"$ColumnDefinitions$": definitions}))
    return folder / f"{name}.csv", folder / f"{name}.json"


with tempfile.TemporaryDirectory() as folder, \
        development_back_end(Path(folder), ["Model", "DatasetImportService"]) as back_end:
    folder = Path(folder)
    account = back_end.client().register("engineer", "the password of the engineer")
    account.create_project("Sweeps", "Development")
    with account.open_project("Sweeps") as session:
        figures = {}
        for rows in (100_000, 1_000_000):
            table, metadata = write_table(folder, rows)
            import_files(session, table, seconds=600)
            session.press("Model/Import/Import JSON File")
            session.ui.questions.choose_files(metadata)
            session.wait_until(lambda: f"Text Files/{metadata.name}" in session.ui.tree, seconds=600,
                               what="the metadata file")
            if not figures:
                classify(session, f"Text Files/{table.name}", SERIES, (0, 0, 0, 0))
                session.press(ADD_ENGINE)
                session.wait_until(lambda: ENGINE in session.ui.tree, what="the engine")
                session.edit(ENGINE, {"Classification schema": f"{CAMPAIGN}/Series Metadata_1",
                                      "Metadata selection": "Same name as table"})
            start = time.perf_counter()
            run_engine(session, {}, until="Refinement finished.", seconds=1200)
            figures[rows] = time.perf_counter() - start
            print(f"{rows:9} rows: {figures[rows]:.2f} s from the press to the stored series")

print(f"1,000,000 rows against 100,000: {figures[1_000_000] / figures[100_000]:.2f} (goal: at most 12)")
