"""A user imports Touchstone files in a real session, and pymongo finds the matrices in the project's results."""

import base64
import zlib

import gridfs
from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.model import new_account

BUTTON = "Import Parameterized Data/Data Import/Import Touchstone"

# An amplifier: S21 (gain) is far from S12 (isolation), so a swap of the two shows. Version-1 two-port records list
# N11 N21 N12 N22. The file has tabs, CR LF line ends, a comment and a record that runs over two lines.
AMPLIFIER = (b"! amplifier\r\n# MHz S RI R 75\r\n"
             b"100\t0.10 -0.20\t4.00 1.50\t0.01 0.02\t0.30 -0.40\r\n"
             b"200 0.11 -0.21 3.90 1.40 ! first half\r\n 0.015 0.025 0.31 -0.41\r\n")
EXPECTED = {100.0: [[(0.10, -0.20), (0.01, 0.02)], [(4.00, 1.50), (0.30, -0.40)]],
            200.0: [[(0.11, -0.21), (0.015, 0.025)], [(3.90, 1.40), (0.31, -0.41)]]}


def import_file(session, path, ports=2):
    session.press(BUTTON)
    session.ui.questions.choose_files(path)
    session.ui.questions.enter_value(ports)


def output_shows(session, text):
    wait_until(lambda: text in session.ui.messages.output)
    wait_until(lambda: not session.ui.tool_bar.is_locked)


def stored_series(session):
    with session.account.database() as database:
        return {series["Name"]: series for series in database.Projects[session.collection].find(
            {"SchemaType": "EntityMetadataSeries"})}


def stored_points(session):
    with session.account.database() as database:
        return list(database.Projects[session.collection + ".results"].find({}, {"_id": 0}))


def test_touchstone_files_become_series_and_damaged_ones_store_nothing(tmp_path):
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            amplifier = tmp_path / "amp.s2p"
            amplifier.write_bytes(AMPLIFIER)
            import_file(session, amplifier)
            output_shows(session, "Imported 2 frequencies")
            assert "Dataset/amp" in stored_series(session)

            # Each point holds its frequency under the parameter's UID and the matrix row by row in Values_<i>.
            points = stored_points(session)
            matrices = {}
            for point in points:
                [frequency] = [value for key, value in point.items() if key.isdigit()]
                entries = [tuple(point[f"Values_{index}"]) for index in range(4)]
                matrices[frequency] = [entries[0:2], entries[2:4]]
            assert matrices == EXPECTED

            # The same file again is refused by its name, and stores nothing.
            import_file(session, amplifier)
            output_shows(session, "Series metadata with the name: Dataset/amp already exists.")

            damaged = tmp_path / "damaged.s2p"
            damaged.write_bytes(b"# GHz S MA\n1.0 0.9 -10 5.0\n2.0 not-a-number\n")
            import_file(session, damaged)
            output_shows(session, "Failed to anaylse touchstone file due to following issue: invalid stod argument")
            cut = tmp_path / "cut.s2p"
            cut.write_bytes(b"1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n2.0 0.9 -10\n")
            import_file(session, cut)
            output_shows(session, "The record of the last frequency is incomplete")

            # A name without a port count fails the upload's action, and the service goes on.
            text = tmp_path / "filter.txt"
            text.write_bytes(AMPLIFIER)
            session.press(BUTTON)
            session.ui.questions.choose_files(text)
            output_shows(session, "invalid stoi argument")

            # An upload that names another project's store is neither read nor deleted.
            with back_end.database() as database:
                bucket = gridfs.GridFSBucket(database.Projects, "another project")
                foreign = bucket.upload_from_stream("foreign", base64.b64encode(zlib.compress(AMPLIFIER)))
            session.execute("DatasetImportService", "importTouchstoneData", {
                "File.OriginalName": "foreign.s2p", "File.Content": {
                    "Collection": "another project", "ID": str(foreign), "IsCompressed": True,
                    "UncompressedSize": len(AMPLIFIER)}})
            output_shows(session, "The uploaded file does not lie in the store of this project.")
            with back_end.database() as database:
                assert database.Projects["another project.files"].count_documents({"_id": foreign}) == 1

            assert set(stored_series(session)) == {"Dataset/amp"}
            assert len(stored_points(session)) == len(points)
