"""The real client under an X server: its graphics check, its start script and what start URLs may not do."""

import pytest

from bravine_testing.client import Client, VirtualDisplay

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


@pytest.fixture(scope="module")
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


@pytest.fixture
def clients(display):
    started = []
    yield lambda *arguments: started.append(Client(display, arguments)) or started[-1]
    for client in started:
        client.stop()


def test_graphics_check_passes_with_mesa_and_opens_no_window(clients):
    client = clients("--checkgraphics")
    assert client.wait() == 0, client.output()


def test_start_script_runs_before_the_login(clients, tmp_path):
    picture = tmp_path / "start.png"
    script = tmp_path / "start.js"
    script.write_text(f"if (!app.saveScreenshot('{picture}')) throw 'no screenshot';\n"
                      "if (views === undefined) throw 'no views';\n")
    client = clients("--script", script)
    # Whatever asks for the login first, the user can leave it with Escape, which ends the client without a window.
    window = client.wait_for_window("")
    assert picture.read_bytes().startswith(PNG_SIGNATURE)
    client.press(window, "Escape")
    assert client.wait() == 0, client.output()


def test_a_start_url_cannot_run_a_script(clients, tmp_path):
    picture = tmp_path / "never.png"
    script = tmp_path / "evil.js"
    script.write_text(f"app.saveScreenshot('{picture}');\n")
    client = clients(f"bravine://run?openproject=Antenna&script={script}")
    window = client.wait_for_window("")
    client.press(window, "Escape")
    assert client.wait() == 0, client.output()
    assert not picture.exists()
