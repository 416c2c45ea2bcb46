"""A CST Studio Suite project is imported and committed through the real link service, with what the connector exports:
settings, shapes and the 1D results of two runs; the tree, the record of uploads and the curves follow, and a damaged
result upload changes nothing."""

import pytest
from headless.replies import Refused

from bravine_testing.model import new_account
from bravine_testing.tool_links import Connector, check_members_keep_their_own_local_files, link_back_end
from cst_exports import CUBE, HARNESS, curve_file, exports, results, send_results

SERVICE = "CstLinkService"
PAGE = "CST Studio Suite Project"


def test_a_commit_brings_settings_shapes_and_results(tmp_path):
    with link_back_end(tmp_path, SERVICE) as back_end:
        account = new_account(back_end)
        with account.open_project(account.name) as session:
            connector = Connector(session, SERVICE, "StudioSuite.")
            session.press(f"{PAGE}/Local Project/Import")
            assert connector.sent("Import")[0]["Service.URL"] == session.urls[SERVICE]
            project = {"antenna.cst": b"\x00CST project\x01" * 100, "antenna/Model/3D/history.txt": b"history"}
            version1 = connector.commit("D:\\sim\\antenna.cst", project, "first",
                                        between=exports(session, connector, {1: 1.0, 2: 2.0}, (HARNESS, "harness-1")))
            assert connector.sent("Upload")[0]["Model.Entity.ID"] == 0

            names = session.ui.tree.names()
            for name in ("Geometry/Component1/Solid1", "Materials/Copper", "Materials/PEC", "Parameters/w", "History",
                         "Files/Information", "1D Results/S-Parameters/S1,1"):
                assert name in names, name
            assert "Materials/$background" not in names and "Parameters/" not in names
            def values(name):
                return {path.rsplit("/", 1)[-1]: value for path, value in session.properties_of(name).values().items()}
            assert values("Materials/Copper")["Material type"] == "Volumetric"
            assert values("Materials/Copper")["Permittivity (relative)"] == pytest.approx(1.0)
            assert values("Units")["Dimension"] == "mm" and values("Units")["Time"] == "ns"
            # Of the harness only its radius may be edited, and an edit has the service build its facets anew.
            grid = session.properties_of("Geometry/[Cable Harness]")
            assert "IsReadOnly" in grid.find("Material")["Flags"] and "IsReadOnly" not in grid.find("Cable radius")["Flags"]
            def facets():
                with session.account.database() as database:
                    return database.Projects[session.collection].count_documents({"SchemaType": "EntityFacetData"})
            before = facets()
            session.edit("Geometry/[Cable Harness]", {"Cable radius": "2"})
            session.wait_until(lambda: facets() > before, what="the rebuilt harness")

            points = connector.curve("1D Results/S-Parameters/S1,1")["Data"]
            by_run = {(point["Run ID"], point["Frequency"]): point["Values"] for point in points}
            assert by_run == {(run, f): [scale * f, scale] for run, scale in ((1, 1.0), (2, 2.0)) for f in (1.0, 2.0, 3.0)}
            assert {point["w"] for point in points} == {1.0, 2.0}

            # The second commit finds the record of what was uploaded, and a damaged upload of results is refused
            # before anything is removed.
            def damaged(upload):
                assert upload["Model.Entity.ID"] != 0
                data = results({1: ({"w": 1.0}, {"1D Results/S-Parameters/S1,1": curve_file(1.0)})})
                with pytest.raises(Refused, match="buffer overflow when reading data"):
                    send_results(session, connector, data[:-3])
                # So is a curve with a value that is no number, by its file and line; nothing of it is stored.
                odd = "S1,1\nFrequency / GHz\nS\n2\n(1.0, 0.5)\n(2.0, 1.5abc)\n"
                with pytest.raises(Refused, match=r'"1D Results/S-Parameters/S1,1" of run 1 cannot be read: line 6 '):
                    send_results(session, connector, results({1: ({"w": 1.0}, {"1D Results\\S-Parameters\\S1,1": odd})}))
                # Appended results keep the earlier curves; a file with samples of its own keeps its own x values.
                other = "S2,1\nTime\nS\n2\n(10.0, 7.0)\n(20.0, 8.0)\n"
                # A curve keeps the unit that its y label names; complex values are stored in ohms.
                impedance = "Z1,1\nFrequency / GHz\nZ1,1 / kOhm\n2\n(1.0, (0.05+0.01j))\n(2.0, 0.1)\n"
                voltage = "V1\nTime / ns\nVoltage / mV\n2\n(1.0, 2.5)\n(2.0, 3.5)\n"
                send_results(session, connector, results({3: ({"w": 3.0}, {"1D Results\\S-Parameters\\S1,1": curve_file(3.0),
                                                                           "1D Results\\S-Parameters\\S2,1": other,
                                                                           "1D Results\\Z\\Z1,1": impedance,
                                                                           "1D Results\\Signals\\V1": voltage})}),
                             append=True)
                with pytest.raises(Refused, match="differ in number"):
                    connector.request("ShapesTriangles", {"File.Name": ["A", "B"], "File.Content": [CUBE],
                                                          "File.Hash": ["a"]})
            def second(upload):
                damaged(upload)
                connector.request("HarnessData", {"File.Content": HARNESS, "File.Hash": ""})
                # A number that the tool's script did not print is refused by its line, and changes nothing.
                with pytest.raises(Refused, match=r'Line 5 of the materials \("1 1 1x"\) should hold three numbers, the '
                                                  r'relative permeabilities of the material "Copper"'):
                    connector.request("MaterialsInformation", {"File.Content": "Copper\n1 0.5 0\nNormal\n9 9 9\n1 1 1x\n0 0 0\n"})
                with pytest.raises(Refused, match=r'Line 3 of the parameters gives the parameter "h" the value "4 mm"'):
                    connector.request("ParametersInformation", {"File.Content": "1\nh\n4 mm\nheight\n"})
                # Materials and parameters that the project no longer has go; those that stay take their new values,
                # printed by a tool whose locale writes a decimal comma.
                connector.request("MaterialsInformation", {"File.Content": "Copper\n1 0,5 0\nNormal\n9,5 9,5 9,5\n1 1 1\n0 0 0\n"})
                connector.request("ParametersInformation", {"File.Content": "1\nh\n4,25\nheight\n"})
                # The shape is still there, named in a text with CR LF line ends: it must not count as removed.
                connector.request("ShapesInformation", {"File.Content": "Component1\\Solid1\r\nCopper\r\n"})
            version2 = connector.commit("D:\\sim\\antenna.cst", project, "second", between=second)
            names = session.ui.tree.names()
            assert "Geometry/[Cable Harness]" not in names and "Geometry/Component1/Solid1" in names
            assert "Materials/PEC" not in names and "Parameters/w" not in names and "Parameters/h" in names
            assert values("Materials/Copper")["Permittivity (relative)"] == pytest.approx(9.5)
            assert values("Parameters/h")["Value"] == "4,25"
            assert len(connector.curve("1D Results/S-Parameters/S1,1")["Data"]) == 6
            assert {point["Run ID"] for point in connector.curve("1D Results/S-Parameters/S1,1_1")["Data"]} == {3}
            assert [(point["Time"], point["Values"]) for point in connector.curve("1D Results/S-Parameters/S2,1")["Data"]] \
                == [(10.0, 7.0), (20.0, 8.0)]
            with session.account.database() as database:
                units = {quantity["name"]: quantity["units"] for series in database.Projects[session.collection].find(
                    {"SchemaType": "EntityMetadataSeries"}) for quantity in series["Quantities"]}
            assert (units["1D Results/Z/Z1,1"], units["1D Results/Signals/V1"], units["1D Results/S-Parameters/S1,1"]) \
                == (["Ohm", "Ohm"], ["mV"], ["", ""])
            assert [point["Values"] for point in connector.curve("1D Results/Z/Z1,1")["Data"]] \
                == [pytest.approx([50.0, 10.0]), pytest.approx([100.0, 0.0])]
            assert [point["Values"] for point in connector.curve("1D Results/Signals/V1")["Data"]] == [2.5, 3.5]
            assert connector.download() == (project, version2)
            assert version1 != version2

            # An upload without runs replaces the results by none.
            connector.commit("D:\\sim\\antenna.cst", project, "no results",
                             between=lambda _: send_results(session, connector, bytes(8)))
            assert not [name for name in session.ui.tree.names() if name.startswith("1D Results")]


def test_a_member_chooses_no_local_file_for_another_members_host(tmp_path):
    with link_back_end(tmp_path, SERVICE) as back_end:
        check_members_keep_their_own_local_files(back_end, SERVICE, "StudioSuite.", "D:\\sim\\antenna.cst")
