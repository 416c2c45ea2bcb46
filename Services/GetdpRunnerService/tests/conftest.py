import pytest
from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BIN_FOLDER, TESTS_FOLDER

SERVICES = ["Model", "GeometryModelerService", "VolumeMesherService", "GetdpRunnerService", "ElmerRunnerService",
            "ResultProbe"]

# Materials of the project template that the tests' projects use: a conductor and two dielectrics.
MATERIALS = [{"Name": "PEC", "Material type": "PEC"},
             {"Name": "Air", "Material type": "Volumetric", "Permittivity (relative)": 1.0},
             {"Name": "Glass", "Material type": "Volumetric", "Permittivity (relative)": 4.0}]


def start_back_end(folder, solver=None, probes=("ResultProbe",), variables=None):
    """Its "Development" sessions have the modeller, the mesher, both builds of the solver and a probe. `solver`, when
    given, writes the program that the solver service finds as "getdp" in its deployment folder; `probes` are the test
    services deployed beside the programs; `variables` are set for the back end's processes."""
    programs = folder / "bin"
    programs.mkdir()
    for file in [*BIN_FOLDER.iterdir(), *(TESTS_FOLDER / f"{probe}.so" for probe in probes)]:
        if file.name != "getdp":
            (programs / file.name).symlink_to(file)
    if solver:
        solver(programs / "getdp")
    return BackEnd(folder / "data", "--programs", programs, variables=variables)


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with start_back_end(tmp_path_factory.mktemp("installation")) as running:
        running.set_services("Development", SERVICES)
        yield running


def open_project(back_end):
    account = back_end.new_account("solver")
    name = account.name
    with back_end.database() as database:
        database.ProjectTemplates.Electrostatics.insert_many(
            [{"Category": "DefaultMaterial", **material} for material in MATERIALS])
        database.Projects[account.project(name)["Collection"]].insert_one(
            {"SchemaType": "DefaultTemplate", "TemplateName": "Electrostatics"})
    return account.open_project(name)


@pytest.fixture
def session(back_end):
    with open_project(back_end) as opened:
        yield opened
