"""The toolkit in the real host, as a developer starts it: in a deployment folder, with a window."""

import json
import os
import subprocess

import pytest
from bravine_testing.host import HOST_PROGRAM, HostedService, wait_until
from bravine_testing.sandbox import BIN_FOLDER
from bravine_testing.sessions import certificates, keep

LIBRARY = BIN_FOLDER / "BVToolkit.so"


def deployment(folder, *assets):
    """A folder that holds the given asset folders of the deployment, and a private settings folder."""
    folder.mkdir(exist_ok=True)
    for name in assets:
        (folder / name).symlink_to(BIN_FOLDER / name)
    return {"QT_QPA_PLATFORM": "offscreen", "XDG_CONFIG_HOME": str(folder / "config"), "HOME": str(folder)}


@pytest.fixture
def toolkit(tmp_path, certificates, keep):
    variables = deployment(tmp_path / "run", "icons", "ColorStyles")
    return keep(HostedService(LIBRARY, certificates, ("", "{url}", "", "-noauto -unknown"), variables,
                              folder=tmp_path / "run"))


def test_every_route_answers_a_ping_and_hands_messages_to_the_window(toolkit):
    # The host answers "queue" itself, without waiting for the library's reply.
    for route in ("execute", "execute-one-way-tls"):
        assert toolkit.post(json.dumps({"action": "Ping"}), route) == "Ping"
    # Only exactly "Ping" is a ping; anything else is the window's.
    assert json.loads(toolkit.post(json.dumps({"action": "ping"})))["Status"] == "Ok"
    assert json.loads(toolkit.post(json.dumps({"action": "DisplayData", "Data": "shown"})))["Status"] == "Ok"
    for not_an_object in ("[1, 2]", "42", "\"text\""):
        assert toolkit.post(not_an_object) == ""
    assert toolkit.process.poll() is None


@pytest.mark.parametrize("assets, code", [((), 255), (("icons",), 254)])
def test_missing_asset_folders_end_the_host_with_their_codes(tmp_path, assets, code):
    variables = deployment(tmp_path / "run", *assets)
    result = subprocess.run([HOST_PROGRAM, LIBRARY, "", "127.0.0.1:1", "", ""], cwd=tmp_path / "run",
                            env={**os.environ, **variables}, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    assert result.returncode == code
    assert b"Try to reinstall the application" in result.stderr
