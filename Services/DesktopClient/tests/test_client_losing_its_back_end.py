"""The real client under an X server, with a project open, when the whole back end goes away: the user is told in a
message that stays until it is answered, and then the client ends by itself with its code for a lost session."""

import threading
import time

import pytest

from bravine_testing.back_end import development_back_end
from bravine_testing.client import Client, VirtualDisplay, start_argument

SESSION_LOST = 1208 % 256  # as every parent sees it


@pytest.fixture(scope="module")
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


def titled_windows(client):
    found = {}
    for window in client.xdotool("search", "--onlyvisible", "--pid", client.process.pid).stdout.split():
        title = client.xdotool("getwindowname", window).stdout.strip()
        if title:
            found[window] = title
    return found


def test_a_lost_back_end_is_told_until_the_user_answers_and_then_the_client_ends(display, tmp_path):
    folder = tmp_path / "installation"
    folder.mkdir()
    with development_back_end(folder, ["Model"]) as back_end:
        headless = back_end.client()
        headless.register("erin", "erin's password").create_project("Antenna", "Development")
        scrambled = headless.ask(headless.credentials_url, "Login", {
            "Username": "erin", "Password": "erin's password", "EncryptedPassword": False})["Password"]
        host, _, port = back_end.url("hub").rpartition(":")
        login = {"UserName": "erin", "UserPassword": scrambled, "SessionToken": "",
                 "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
        script = tmp_path / "drive.js"
        script.write_text("""
app.loginSuccessful.connect(function () { app.slotOpenSpecificProject("Antenna", ""); });
app.servicesUiSetupComplete.connect(function () { console.log("OPEN"); });
""")
        client = Client(display, ["--login", start_argument(login), "--script", script],
                        {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                         "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
        stopping = threading.Thread(target=back_end.launch, args=("stop",))
        try:
            # The question is answered with a key, as the message is later: a key left down would answer that too.
            client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
            deadline = time.monotonic() + 180
            while "OPEN" not in client.output():
                assert time.monotonic() < deadline and client.process.poll() is None, client.output()
                time.sleep(0.2)
            before = titled_windows(client)

            # The launcher stops the processes one after the other, while the client goes on.
            stopping.start()
            deadline = time.monotonic() + 90
            message = None
            while message is None:
                assert client.process.poll() is None, f"ended with {client.process.returncode}:\n{client.output()}"
                assert time.monotonic() < deadline, f"no message:\n{client.output()}"
                message = next((window for window in titled_windows(client) if window not in before), None)
                time.sleep(0.1)

            # Nobody answers it: it stays, and the client waits for the user.
            time.sleep(3)
            shown = titled_windows(client)
            assert client.process.poll() is None, f"ended with {client.process.returncode}:\n{client.output()}"
            assert shown.get(message) == "Error", shown

            client.press(message, "Return")
            assert client.wait(timeout=60) == SESSION_LOST, client.output()
        finally:
            client.stop()
            if stopping.ident is not None:
                stopping.join()
