"""A user imports Touchstone files in a real session, and pymongo finds the matrices in the project's results."""

import base64
import zlib

import gridfs
import numpy
import pytest
import skrf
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
            damaged.write_bytes(b"# GHz S MA\n1.0 0.9 -10 5.0 80\n 0.01 -90 not-a-number 1\n")
            import_file(session, damaged)
            output_shows(session, f'ERROR: {damaged} is not imported. "not-a-number" in line 3 is no number.')
            cut = tmp_path / "cut.s2p"
            cut.write_bytes(b"1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n2.0 0.9 -10\n")
            import_file(session, cut)
            output_shows(session, "The file ends within the record of a frequency.")
            # The refusal is told once: no logged copy of it follows the line that the output shows.
            session.settle()
            assert session.ui.messages.output.count("The file ends within the record of a frequency.") == 1

            # A name without a port count has it proposed from the data.
            text = tmp_path / "filter.txt"
            text.write_bytes(AMPLIFIER)
            assert confirm_proposed_ports(session, text)["Value"] == 2
            output_shows(session, "Imported 2 frequencies of " + str(text))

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

            assert set(stored_series(session)) == {"Dataset/amp", "Dataset/filter"}
            assert len(stored_points(session)) == 2 * len(points)


def test_a_port_count_is_read_whole_or_refused_as_it_was_given(tmp_path):
    # Once each of these was read as 0 ports, and the refusal said so.
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            amplifier = tmp_path / "amp.s2p"
            amplifier.write_bytes(AMPLIFIER)
            import_file(session, amplifier, ports=2.0)
            wait_until(lambda: "Imported" in session.ui.messages.output or "ERROR: " in session.ui.messages.output)
            assert "Imported 2 frequencies" in session.ui.messages.output, session.ui.messages.output
            for number, ports in enumerate([2.5, 2**40, "2", "abc", 0, -1]):
                path = tmp_path / f"amp_{number}.s2p"
                path.write_bytes(AMPLIFIER)
                before = len(session.ui.messages.output)
                import_file(session, path, ports=ports)
                wait_until(lambda: "ERROR: " in session.ui.messages.output[before:])
                wait_until(lambda: not session.ui.tool_bar.is_locked)
                refusal = session.ui.messages.output[before:]
                assert str(ports) in refusal and "not 0" not in refusal, refusal
                # Told once, by the property's name, and without the envelope of the action.
                assert refusal.count("ERROR: ") == 1 and '"Number of Ports"' in refusal, refusal
                assert "Failed to execute action" not in refusal, refusal
            assert set(stored_series(session)) == {"Dataset/amp"}


def test_a_refused_file_is_told_once_in_words_with_its_line(tmp_path):
    # A value typed wrong into a one-port: once "invalid stod argument", twice, inside the envelope of the action.
    cases = [("comma", "1 0,5 0.1", '"0,5" in line 2 is no number; write 0.5.'),
             ("range", "1 1e400 0.1", '"1e400" in line 2 lies outside the range of numbers.'),
             ("unit", "1 0.5x 0.1", '"0.5x" in line 2 is no number.'),
             ("hex", "1 0x10 0.1", '"0x10" in line 2 is no number.'),
             ("finite", "1 nan 0.1", '"nan" in line 2 is no finite number.'),
             ("option", "", '"XY" in line 1 is no option of the Touchstone format'),
             ("marker", "", '"R50" in line 1 is no option; write R and the reference resistance apart: R 50.'),
             ("hybrid", "1 0.5 0.1", "The hybrid parameters H describe two ports, and the file is read with 1.")]
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            for name, record, reason in cases:
                path = tmp_path / f"{name}.s1p"
                option = {"option": "# GHz S XY", "marker": "# GHz S RI R50", "hybrid": "# GHz H RI R 50"}.get(
                    name, "# GHz S RI R 50")
                path.write_text(f"{option}\n{record}\n")
                before = len(session.ui.messages.output)
                import_file(session, path, ports=1)
                wait_until(lambda: "ERROR: " in session.ui.messages.output[before:])
                wait_until(lambda: not session.ui.tool_bar.is_locked)
                told = session.ui.messages.output[before:]
                assert f"ERROR: {path} is not imported. {reason}" in told, told
                assert told.count("ERROR: ") == 1 and told.count(reason) == 1, told
                for jargon in ("stod", "anaylse", "Failed to execute action", "runtime error"):
                    assert jargon not in told, told
            assert stored_series(session) == {}


def test_impedances_and_admittances_are_stored_as_the_quantity_that_the_file_holds(tmp_path):
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            for kind in "SZY":
                path = tmp_path / f"port_{kind}.s1p"
                path.write_text(f"# GHz {kind} RI R 50\n1 0.5 0.1\n2 0.25 -0.1\n")
                import_file(session, path, ports=1)
                output_shows(session, f"Imported 2 frequencies of {path}")
            quantities = {name: [quantity["name"] for quantity in series["Quantities"]]
                          for name, series in stored_series(session).items()}
            assert quantities == {"Dataset/port_S": ["S-Parameter"], "Dataset/port_Z": ["Z-Parameter"],
                                  "Dataset/port_Y": ["Y-Parameter"]}, quantities
            # Each is a quantity of its own: the impedances are not filed under the scattering parameters.
            with session.account.database() as database:
                uids = {series["Name"]: series["Quantities"][0]["uid"]
                        for series in database.Projects[session.collection].find({"SchemaType": "EntityMetadataSeries"})}
            assert len(set(uids.values())) == 3, uids


def confirm_proposed_ports(session, path):
    """Imports the file with the port count that the dialog proposes; gives the property that it showed."""
    session.press(BUTTON)
    session.ui.questions.choose_files(path)
    request = session.ui.questions.take("UI.OnePropertyDialog")

    def find(node):
        if isinstance(node, dict):
            if node.get("Name") == "Number of Ports:":
                return node
            node = list(node.values())
        if isinstance(node, list):
            for item in node:
                if (found := find(item)) is not None:
                    return found
        return None

    shown = find(request["Config"])
    session.ui.questions._answer(request, {"Value": shown["Value"]})
    return shown


def as_complex(pair, form):
    """A stored pair, read as the file's format says."""
    first, second = pair
    if form == "ri":
        return complex(first, second)
    magnitude = first if form == "ma" else 10 ** (first / 20)
    return magnitude * numpy.exp(1j * numpy.radians(second))


def new_points(session, known):
    """The points of the series that are not among the known ones, which then are."""
    points = [point for point in stored_points(session) if point["Series"] not in known]
    known.update(point["Series"] for point in points)
    return sorted(points, key=lambda point: [value for key, value in point.items() if key.isdigit()][0])


def version_two(network, order):
    """The network as a version-2 file of two ports in the given data order, written by hand from the standard."""
    lines = ["! version 2, written by hand", "[Version] 2.0", "# Hz S RI R 50", "[Number of Ports] 2",
             f"[Two-Port Data Order] {order}", f"[Number of Frequencies] {len(network.f)}",
             "[Number of Noise Frequencies] 2", "[Network Data]"]
    entries = [(0, 0), (0, 1), (1, 0), (1, 1)] if order == "12_21" else [(0, 0), (1, 0), (0, 1), (1, 1)]
    for frequency, matrix in zip(network.f, network.s):
        values = " ".join(f"{matrix[i, j].real!r} {matrix[i, j].imag!r}" for i, j in entries)
        lines.append(f"{frequency!r} {values}")
    lines += ["[Noise Data]", "1e9 1.5 0.4 45 0.3", "2e9 1.7 0.45 50 0.35", "[End]"]
    return "\n".join(lines) + "\n"


def test_files_written_by_scikit_rf_are_read_as_scikit_rf_reads_them(tmp_path):
    rng = numpy.random.default_rng(7)
    cases = [(1, "ri", "hz"), (2, "ma", "ghz"), (2, "db", "mhz"), (3, "ri", "khz"), (4, "ma", "ghz"), (6, "db", "ghz")]
    files = {}
    for ports, form, unit in cases:
        frequency = skrf.Frequency(1, 5, 5, unit)
        s = rng.normal(size=(5, ports, ports)) + 1j * rng.normal(size=(5, ports, ports))
        network = skrf.Network(frequency=frequency, s=s, z0=50, name=f"n{ports}{form}{unit}")
        network.write_touchstone(dir=str(tmp_path), form=form)
        files[tmp_path / f"{network.name}.s{ports}p"] = form
    # A two-port with the noise parameters after its network data, as version 1 gives them.
    noisy = tmp_path / "noisy.s2p"
    noisy.write_text((tmp_path / "n2maghz.s2p").read_text() + "! noise\n1 1.2 0.5 45 0.3\n3 1.4 0.45 50 0.33\n")
    files[noisy] = "ma"

    (tmp_path / "installation").mkdir()
    with development_back_end(tmp_path / "installation", ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            known = set()
            for path, form in files.items():
                truth = skrf.Network(str(path))
                shown = confirm_proposed_ports(session, path)
                assert shown["Value"] == truth.nports and shown["Min"] == 1, path.name
                output_shows(session, f"Imported {len(truth.f)} frequencies of {path}")
                points = new_points(session, known)
                assert len(points) == len(truth.f), path.name
                multiplier = {"hz": 1, "khz": 1e3, "mhz": 1e6, "ghz": 1e9}[truth.frequency.unit.lower()]
                ports = truth.nports
                for point, frequency, matrix in zip(points, truth.f, truth.s):
                    [stored_frequency] = [value for key, value in point.items() if key.isdigit()]
                    assert stored_frequency * multiplier == pytest.approx(frequency, rel=1e-12)
                    # A one-port's single value is stored without an index.
                    keys = ["Values"] if ports == 1 else [f"Values_{k}" for k in range(ports * ports)]
                    stored = numpy.array([as_complex(point[key], form) for key in keys])
                    assert stored.reshape(ports, ports) == pytest.approx(matrix, rel=1e-9, abs=1e-12), path.name
                print(f"{path.name}: {ports} ports, {len(truth.f)} frequencies, {form}, as scikit-rf reads it")
            session.wait_until(lambda: "noise parameters of 2 frequencies" in session.ui.messages.output, what="noise")

            # Version 2 names its two-port order; both orders give the network that was written, and a ".ts" name
            # gets its port count from the file.
            amplifier = skrf.Network(frequency=skrf.Frequency(1, 3, 3, "ghz"), z0=50,
                                     s=numpy.array([[[0.1 + 0.2j, 0.01 - 0.02j], [4 + 1j, 0.3 - 0.1j]]] * 3))
            for order in ("12_21", "21_12"):
                path = tmp_path / f"amplifier{order}.ts"
                path.write_text(version_two(amplifier, order))
                assert confirm_proposed_ports(session, path)["Value"] == 2
                output_shows(session, f"Imported 3 frequencies of {path}")
                points = new_points(session, known)
                assert len(points) == 3
                for point in points:
                    stored = [complex(*point[f"Values_{k}"]) for k in range(4)]
                    assert stored == pytest.approx([0.1 + 0.2j, 0.01 - 0.02j, 4 + 1j, 0.3 - 0.1j]), order

            # A number is read whole or refused with its line; a stated port count must fit the data.
            broken = tmp_path / "broken.s1p"
            broken.write_text("# GHz S RI\n1 0.5 0.1\n2 0.12.3 0.1\n")
            confirm_proposed_ports(session, broken)
            output_shows(session, f'ERROR: {broken} is not imported. "0.12.3" in line 3 is no number.')
            wrong = tmp_path / "wrong.ts"
            wrong.write_text(version_two(amplifier, "12_21"))
            session.press(BUTTON)
            session.ui.questions.choose_files(wrong)
            session.ui.questions.enter_value(3)
            output_shows(session, "The file states 2 ports, and 3 were given in line 4.")


def test_one_impedance_written_normalised_or_in_ohms_is_stored_so_that_it_reads_back_alike(tmp_path):
    # 100 + 25j Ohm: a version-1 file writes Z normalised to its R of 50, a version-2 file in ohms.
    files = {"normalised.s1p": "# GHz Z RI R 50\n1 2.0 0.5\n",
             "ohms.ts": "[Version] 2.0\n# GHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
                        "[Network Data]\n1 100.0 25.0\n[End]\n"}
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            known = set()
            stored = {}
            for name, text in files.items():
                path = tmp_path / name
                path.write_text(text)
                import_file(session, path, ports=1)
                output_shows(session, f"Imported 1 frequencies of {path}")
                [point] = new_points(session, known)
                stored[name] = (point["Quantity"], complex(*point["Values"]))
            series = stored_series(session)
            described = {name: (series[f"Dataset/{name.split('.')[0]}"]["Metadata"],
                                [(quantity["uid"], quantity.get("unit")) for quantity in
                                 series[f"Dataset/{name.split('.')[0]}"]["Quantities"]]) for name in files}
            # Either both are stored as the same number, or what is stored says how each is to be read.
            if stored["normalised.s1p"][1] != pytest.approx(stored["ohms.ts"][1]):
                assert described["normalised.s1p"] != described["ohms.ts"], (stored, described)


def written_pair(value, form):
    """A complex value as a Touchstone file writes it in the given format."""
    if form == "ri":
        return f"{value.real!r} {value.imag!r}"
    magnitude = abs(value) if form == "ma" else 20 * numpy.log10(abs(value))
    return f"{magnitude!r} {numpy.degrees(numpy.angle(value))!r}"


def test_impedances_admittances_and_hybrid_parameters_are_stored_in_ohms_and_siemens_from_either_version(tmp_path):
    # One two-port in the units of each kind; H = [[Ohm, 1], [1, S]] and G = [[S, 1], [1, Ohm]], the hybrid matrix of
    # the network by scikit-rf and its inverse. Version 1 writes each entry divided by R to the power of its ohms
    # (z = Z / R, y = Y R, h11 = H11 / R, h22 = H22 R), version 2 as it is. Both give the matrix in ohms and siemens,
    # and the hybrid parameters list the units of each entry.
    z = numpy.array([[100 + 25j, 10 - 5j], [20 + 2j, 60 - 30j]])
    h = skrf.network.z2h(z[numpy.newaxis])[0]
    networks = {"Z": (z, [[1, 1], [1, 1]]), "Y": (numpy.linalg.inv(z), [[-1, -1], [-1, -1]]),
                "H": (h, [[1, 0], [0, -1]]), "G": (numpy.linalg.inv(h), [[-1, 0], [0, 1]])}
    cases = [("Z", "ri", 50), ("Y", "ma", 75), ("H", "db", 50), ("G", "ri", 25), ("G", "ma", 75), ("Z", "db", 0.5)]
    base_units = {1: "Ohm", 0: "", -1: "S"}
    decibels = {1: "dBOhm", 0: "dB", -1: "dBS"}
    entry_units = {"ri": lambda power: [base_units[power]] * 2, "ma": lambda power: [base_units[power], "deg"],
                   "db": lambda power: [decibels[power], "deg"]}
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            known = set()
            for kind, form, resistance in cases:
                truth, ohms = networks[kind]
                normalised = truth / float(resistance) ** numpy.array(ohms)
                # Version 1 lists two ports as N11 N21 N12 N22; the version-2 file states its order 12_21.
                first = " ".join(written_pair(normalised[i, j], form) for i, j in [(0, 0), (1, 0), (0, 1), (1, 1)])
                second = " ".join(written_pair(truth[i, j], form) for i, j in [(0, 0), (0, 1), (1, 0), (1, 1)])
                option = f"# MHz {kind} {form.upper()} R {resistance}"
                files = {f"{kind}{form}1.s2p": f"{option}\n10 {first}\n",
                         f"{kind}{form}2.ts": f"[Version] 2.0\n{option}\n[Number of Ports] 2\n"
                                              "[Two-Port Data Order] 12_21\n[Number of Frequencies] 1\n"
                                              f"[Network Data]\n10 {second}\n[End]\n"}
                for name, text in files.items():
                    path = tmp_path / name
                    path.write_text(text)
                    import_file(session, path, ports=2)
                    output_shows(session, f"Imported 1 frequencies of {path}")
                    [point] = new_points(session, known)
                    stored = numpy.array([as_complex(point[f"Values_{k}"], form) for k in range(4)]).reshape(2, 2)
                    assert stored == pytest.approx(truth, rel=1e-12), (name, stored)
                    [quantity] = stored_series(session)[f"Dataset/{name.partition('.')[0]}"]["Quantities"]
                    listed = quantity["meta"].get("Entry Units")
                    if kind in "HG":
                        assert listed == [entry_units[form](ohms[i][j]) for i, j in [(0, 0), (0, 1), (1, 0), (1, 1)]]
                    else:
                        assert listed is None, name


def test_impedances_and_admittances_stored_in_ohms_and_siemens_carry_those_units(tmp_path):
    # 100 + 25j Ohm and its admittance, written normalised to 50 Ohm; the magnitude form keeps its angle in degrees.
    files = {"z_ri.s1p": ("# GHz Z RI R 50\n1 2.0 0.5\n", ["ohm", "ohm"]),
             "z_ma.s1p": ("# GHz Z MA R 50\n1 2.0615528 14.036243\n", ["ohm", "deg"]),
             "y_ri.s1p": ("# GHz Y RI R 50\n1 0.47058824 -0.11764706\n", ["s", "s"]),
             # The magnitude in decibels of an impedance is relative to 1 Ohm, that of an admittance to 1 S.
             "z_db.s1p": ("# GHz Z DB R 50\n1 6.2838893 14.036243\n", ["dbohm", "deg"]),
             "y_db.s1p": ("# GHz Y DB R 50\n1 -6.2838893 -14.036243\n", ["dbs", "deg"])}
    with development_back_end(tmp_path, ["Model", "DatasetImportService"]) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            for name, (text, _) in files.items():
                path = tmp_path / name
                path.write_text(text)
                import_file(session, path, ports=1)
                output_shows(session, f"Imported 1 frequencies of {path}")
            series = stored_series(session)
            points = {point["Series"]: point["Values"] for point in stored_points(session)}
            for name, (_, units) in files.items():
                stored = series[f"Dataset/{name.partition('.')[0]}"]
                assert [unit.lower() for unit in stored["Quantities"][0]["units"]] == units, name
            # The values are those units' numbers: 100 + 25j Ohm, and 1 / (100 + 25j) S.
            assert complex(*points[series["Dataset/z_ri"]["SeriesIndex"]]) == pytest.approx(100 + 25j)
            assert complex(*points[series["Dataset/y_ri"]["SeriesIndex"]]) == pytest.approx(1 / (100 + 25j), rel=1e-6)
            # 20 log10(|100 + 25j| / 1 Ohm) = 40.2633 dBOhm, and its admittance -40.2633 dBS.
            assert points[series["Dataset/z_db"]["SeriesIndex"]] == pytest.approx([40.263289, 14.036243], abs=1e-6)
            assert points[series["Dataset/y_db"]["SeriesIndex"]] == pytest.approx([-40.263289, -14.036243], abs=1e-6)
