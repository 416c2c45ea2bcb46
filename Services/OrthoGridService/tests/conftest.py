import itertools

import pytest
from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BIN_FOLDER, TESTS_FOLDER

_numbers = itertools.count()


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the model service, the modeller, the mesher and a probe of stored meshes."""
    folder = tmp_path_factory.mktemp("installation")
    programs = folder / "bin"
    programs.mkdir()
    for file in [*BIN_FOLDER.iterdir(), TESTS_FOLDER / "CartesianProbe.so"]:
        (programs / file.name).symlink_to(file)
    with BackEnd(folder / "data", "--programs", programs) as running:
        running.set_services("Development", ["Model", "GeometryModelerService", "OrthoGridService", "CartesianProbe"])
        yield running


@pytest.fixture
def session(back_end):
    name = f"mesher{next(_numbers)}"
    account = back_end.client().register(name, f"the-password-of-{name}")
    account.create_project(name, "Development")
    with account.open_project(name) as opened:
        yield opened
