"""An LTspice project is imported, committed and checked out through the real link service, with RAW files that
ngspice writes and one that LTspice's own layout has; the curves' queries return the closed-form values."""

import cmath
import math
import os
import struct
import subprocess

from bravine_testing.model import new_account
from bravine_testing.tool_links import Connector, check_members_keep_their_own_local_files, link_back_end

SERVICE = "SpiceLinkService"
PAGE = "LTSpice Project"
TAU = 1e-3
CIRCUIT = "RC low pass\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u IC=0\n{analysis}\n.end\n"


def ngspice(folder, analysis, ascii):
    (folder / "rc.cir").write_text(CIRCUIT.format(analysis=analysis))
    environment = dict(os.environ, SPICE_ASCIIRAWFILE="1" if ascii else "0")
    subprocess.run(["ngspice", "-b", "-r", "rc.raw", "rc.cir"], cwd=folder, env=environment, check=True,
                   capture_output=True)
    return (folder / "rc.raw").read_bytes()


def stepped_raw(resistances, counts):
    """Three runs of the RC charging curve as LTspice writes them: a UTF-16 header, times as doubles and voltages as
    floats, each run beginning at zero again, with its own number of points."""
    header = ("Title: * rc.asc\nDate: today\nPlotname: Transient Analysis\nFlags: real forward stepped\n"
              "No. Variables: 3\nNo. Points: {}\nOffset: 0\nCommand: Linear Technology Corporation LTspice\n"
              "Variables:\n\t0\ttime\ttime\n\t1\tV(in)\tvoltage\n\t2\tV(out)\tvoltage\nBinary:\n")
    payload = b""
    for resistance, count in zip(resistances, counts):
        for point in range(count):
            t = 5e-3 * point / (count - 1)
            payload += struct.pack("<dff", t, 1.0, 1 - math.exp(-t / (resistance * 1e-6)))
    return header.format(sum(counts)).encode("utf-16-le") + payload


def points_of(answer):
    """(x, value, {other parameter: value}) of each point of a curve's query, sorted by the parameters and x."""
    points = []
    for document in answer["Data"]:
        values = {name: value for name, value in document.items() if name not in ("Quantity", "Series")}
        value = values.pop("Values")
        x = values.pop("time", values.pop("frequency", None))
        points.append((x, value, values))
    return points


def test_commits_import_results_and_every_version_comes_back(tmp_path):
    with link_back_end(tmp_path, SERVICE) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            connector = Connector(session, SERVICE, "LTSpice.")
            session.press(f"{PAGE}/Versions/Commit")
            assert session.ui.messages.errors[-1] == ("This project has not yet been initialized. Please import an "
                                                      "LTSpice project file first.")
            assert not connector.sent("Commit")
            session.press(f"{PAGE}/Local Project/Import")
            assert connector.sent("Import")[0]["Service.URL"] == session.urls[SERVICE]

            first = {"rc.asc": b"Version 4\nSHEET 1 880 680\n", "rc.raw": ngspice(tmp_path, ".tran 1u 5m 0 1u uic", False),
                     "rc.log": b"Circuit: * rc.asc\n"}
            version1 = connector.commit("C:\\work\\rc.asc", first, "transient")
            assert "Model.Entity.ID" not in connector.sent("Upload")[0]
            assert connector.request("GetSimpleFileName") == "rc.asc"
            assert connector.request("GetLocalFileName", {"Host.Name": "lab-1"}) == "C:\\work\\rc.asc"
            assert session.ui.versions.all[version1]["Label"] == "transient"
            names = session.ui.tree.names()
            assert "1D Results/Voltages/v(out)" in names and "1D Results/Currents/i(v1)" in names
            for x, value, _ in points_of(connector.curve("1D Results/Voltages/v(out)")):
                assert abs(value - (1 - math.exp(-x / TAU))) < 1e-4

            second = {"rc.asc": b"Version 4\nSHEET 1 880 680\nWIRE 1 2 3 4\n",
                      "rc.raw": ngspice(tmp_path, ".ac dec 10 10 100k", True), "rc.log": first["rc.log"]}
            version2 = connector.commit("C:\\work\\rc.asc", second, "sweep")
            points = points_of(connector.curve("1D Results/Voltages/v(out)"))
            assert len(points) == 41
            for frequency, value, _ in points:
                expected = 1 / complex(1, 2 * math.pi * frequency * TAU)
                assert abs(complex(*value) - expected) < 1e-9
            with session.account.database() as database:
                series = database.Projects[session.collection].distinct("Name", {"SchemaType": "EntityMetadataSeries"})
            assert series == ["Dataset/LTSpice Imported Results"]

            assert connector.download() == (second, version2)
            session.ui.versions.activate(version1)
            assert connector.download() == (first, version1)
            session.ui.versions.activate(version2)

            # Steps of unequal length in a UTF-16 log that also mentions ".step" where no step is meant.
            log = ("Circuit: * C:\\work\\.step\\rc.asc\n.step r1=1k\n.step r1=2k\n.STEP r1=3k\n"
                   "WARNING: .step ignored elsewhere\n").encode("utf-16")
            third = {**second, "rc.raw": stepped_raw([1e3, 2e3, 3e3], [40, 55, 70]), "rc.log": log}
            connector.commit("C:\\work\\rc.asc", third, "steps")
            by_step = {}
            for t, value, parameters in points_of(connector.curve("1D Results/Voltages/V(out)")):
                by_step.setdefault(parameters["r1"], []).append((t, value))
            assert sorted(by_step) == [1e3, 2e3, 3e3]
            assert [len(points) for _, points in sorted(by_step.items())] == [40, 55, 70]
            for resistance, points in by_step.items():
                for t, value in points:
                    assert abs(value - (1 - math.exp(-t / (resistance * 1e-6)))) < 1e-6

            # A damaged RAW file is reported; the files are committed all the same and the results stay.
            broken = {**third, "rc.raw": third["rc.raw"][:-7]}
            version4 = connector.commit("C:\\work\\rc.asc", broken, "damaged")
            assert "could not be imported" in session.ui.messages.errors[-1]
            assert "The result file rc.raw cannot be read. " in session.ui.messages.errors[-1]
            assert connector.download() == (broken, version4)
            assert "1D Results/Voltages/V(out)" in session.ui.tree.names()

            # Results that the model refuses, here by a curve named after a variable that ends in "/", are reported,
            # and the series and plots of the commit before stay as they were.
            def results():
                names = sorted(name for name in session.ui.tree.names() if name.startswith(("1D Results", "Dataset/")))
                reply = session.execute_as_service("Model", "Model.Entities.GetInformationFromName",
                                                   {"Model.Entities.NameList": names})
                return names, sorted(zip(reply["Model.Entities.IDList"], reply["Model.Entities.VersionList"]))

            before = results()
            assert "Dataset/LTSpice Imported Results" in before[0], before
            refused = (b"Flags: real\nNo. Variables: 2\nNo. Points: 2\nVariables:\n 0 time time\n 1 V(out)/ voltage\n"
                       b"Values:\n0 0\n 0.5\n1 1e-3\n 0.7\n")
            connector.commit("C:\\work\\rc.asc", {**broken, "rc.raw": refused, "rc.log": first["rc.log"]}, "refused")
            assert "they are those of the previous version" in session.ui.messages.errors[-1], session.ui.messages.errors
            assert results() == before

            # A run of the scale alone has nothing to show, and replaces the earlier results without an error.
            errors = len(session.ui.messages.errors)
            scale_only = b"Flags: real\nNo. Variables: 1\nNo. Points: 2\nVariables:\n 0 time time\nValues:\n0 0\n1 1e-3\n"
            connector.commit("C:\\work\\rc.asc", {**broken, "rc.raw": scale_only, "rc.log": first["rc.log"]}, "scale only")
            assert len(session.ui.messages.errors) == errors
            assert not [name for name in session.ui.tree.names() if name.startswith("1D Results")]

            # The CST link's own requests are no actions of this service.
            try:
                connector.request("UnitsInformation", {"File.Content": "mm"})
                raise AssertionError("accepted")
            except Exception as refusal:
                assert "Unknown action" in str(refusal)


def test_a_member_chooses_no_local_file_for_another_members_host(tmp_path):
    with link_back_end(tmp_path, SERVICE) as back_end:
        check_members_keep_their_own_local_files(back_end, SERVICE, "LTSpice.", "/home/ada/work/rc.asc")
