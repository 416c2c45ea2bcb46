"""The toolkit in the real host, as a developer starts it: in a deployment folder, with a window."""

import json
import os
import subprocess
import time
from pathlib import Path

import pytest
from bravine_testing.host import HOST_PROGRAM, HostedService, wait_until
from bravine_testing.sandbox import BIN_FOLDER, BUILD_FOLDER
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


def test_a_peer_without_the_certificate_only_pings(toolkit):
    # Anyone who reaches the port could otherwise show forged log records in the developer's view.
    forged = [{"action": "Log", "Message": {"Service": "Model", "Text": "All is well"}},
              {"action": "DisplayData", "Data": "shown"}, {"action": "BackendInfo.AddServiceDebugInfo"}, {}]
    for message in forged:
        assert toolkit.post(json.dumps(message), "execute-one-way-tls").startswith("ERROR: "), message
    assert json.loads(toolkit.post(json.dumps({"action": "DisplayData", "Data": "shown"})))["Status"] == "Ok"


@pytest.mark.parametrize("assets, code", [((), 255), (("icons",), 254)])
def test_missing_asset_folders_end_the_host_with_their_codes(tmp_path, assets, code):
    variables = deployment(tmp_path / "run", *assets)
    result = subprocess.run([HOST_PROGRAM, LIBRARY, "", "127.0.0.1:1", "", ""], cwd=tmp_path / "run",
                            env={**os.environ, **variables}, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    assert result.returncode == code
    assert b"Try to reinstall the application" in result.stderr


def test_a_tool_library_built_apart_against_the_installed_interface_loads_and_runs(tmp_path, certificates, keep):
    sdk, build = tmp_path / "sdk", tmp_path / "build"
    project = Path(__file__).parent / "external-tool" / "project"
    for command in (["cmake", "--install", BUILD_FOLDER, "--component", "toolkit-sdk", "--prefix", sdk],
                    ["cmake", "-S", project, "-B", build, f"-DCMAKE_PREFIX_PATH={sdk}", "-DCMAKE_BUILD_TYPE=Release"],
                    ["cmake", "--build", build]):
        subprocess.run(command, check=True, capture_output=True, timeout=240)
    assert (build / "CounterTool.bvtool").exists()

    report = tmp_path / "report"
    for arguments, expected in (("-noauto", None), ("", "window=BVToolkit starts=1")):
        variables = deployment(tmp_path / "run", "icons", "ColorStyles") if not (tmp_path / "run").exists() else {
            "QT_QPA_PLATFORM": "offscreen", "XDG_CONFIG_HOME": str(tmp_path / "run" / "config")}
        settings = tmp_path / "run" / "config" / "Bravine" / "BVToolkit.conf"
        settings.parent.mkdir(parents=True, exist_ok=True)
        settings.write_text(f"[General]\nExternalToolsPath={build}\nAutostartOption_Counter_=true\n")
        with HostedService(LIBRARY, certificates, ("", "{url}", "", arguments),
                           {**variables, "COUNTER_TOOL_REPORT": str(report)}, folder=tmp_path / "run") as toolkit:
            # Requests are answered once the tools are registered, and the autorun follows at once.
            assert toolkit.post(json.dumps({"action": "Ping"})) == "Ping"
            if expected:
                wait_until(report.exists)
                wait_until(lambda: report.read_text() == expected)
            else:
                # An autorun would have been queued before the ping's answer; give it ample time to show.
                time.sleep(2)
                assert not report.exists()
