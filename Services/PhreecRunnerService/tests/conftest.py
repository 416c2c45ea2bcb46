import shutil
from pathlib import Path

import pytest
from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BIN_FOLDER


SERVICES = ["Model", "GeometryModelerService", "VolumeMesherService", "PhreecRunnerService"]


@pytest.fixture(scope="module")
def installation(tmp_path_factory):
    """A back end whose solver service finds the stand-in of PHREEC, as "phreec2" in the folder PHREEC_PATH names."""
    folder = tmp_path_factory.mktemp("installation")
    solver = folder / "phreec"
    solver.mkdir()
    # Installed as PHREEC is, in the folder of its program: its service runs it in a sandbox that sees only that.
    shutil.copy(Path(__file__).with_name("phreec_stand_in.py"), solver)
    program = solver / "phreec2"
    program.write_text('#!/bin/sh\nexec /usr/bin/python3 "$(dirname "$0")/phreec_stand_in.py" "$@"\n')
    # Executable for every account, as an installed program is: a sandbox that root starts is another account.
    program.chmod(0o755)
    return folder, solver


def start(folder, variables):
    programs = folder / "bin"
    programs.mkdir(exist_ok=True)
    for file in BIN_FOLDER.iterdir():
        if not (programs / file.name).exists():
            (programs / file.name).symlink_to(file)
    return BackEnd(folder / "data", "--programs", programs, variables=variables)


@pytest.fixture(scope="module")
def back_end(installation):
    folder, solver = installation
    # A blank and a quote in the working folder's path must reach the solver unchanged.
    work = folder / "work dir's"
    work.mkdir()
    with start(folder, {"PHREEC_PATH": str(solver), "TMP": str(work)}) as running:
        running.set_services("Development", SERVICES)
        yield running


def open_project(back_end):
    account = back_end.new_account("phreec")
    return account.open_project(account.name)


@pytest.fixture
def session(back_end):
    with open_project(back_end) as opened:
        yield opened
