"""The real client against the real back end, under an X server: it logs in, shows its start page and stores the
user's layout when it is closed through its own ribbon."""

import json

import pytest

from bravine_testing.back_end import back_end  # noqa: F401 (a fixture)
from bravine_testing.client import Client, VirtualDisplay, start_argument
from bravine_testing.sandbox import TESTS_FOLDER

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


@pytest.fixture(scope="module")
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


def test_a_login_from_the_command_line_opens_the_start_page_and_exit_stores_the_layout(back_end, display, tmp_path):
    headless = back_end.client()
    account = headless.register("carol", "carol's password")
    scrambled = headless.ask(headless.credentials_url, "Login",
                             {"Username": "carol", "Password": "carol's password", "EncryptedPassword": False})["Password"]
    host, _, port = back_end.url("hub").rpartition(":")
    login = {"UserName": "carol", "UserPassword": scrambled, "SessionToken": "",
             "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}

    start_page = TESTS_FOLDER / "screenshots" / "DesktopClient-StartPageOfTheRealClient.png"
    start_page.parent.mkdir(parents=True, exist_ok=True)
    start_page.unlink(missing_ok=True)
    script = tmp_path / "drive.js"
    script.write_text(f"""
app.loginSuccessful.connect(function () {{ app.slotRunCustomTimer("look", 1500); }});
app.customTimerTimeout.connect(function (id) {{
    if (id !== "look") return;
    if (!app.isLoggedIn()) throw "not logged in";
    app.saveScreenshot("{start_page}");
    ttb.triggerToolBarButton("File:Default:Exit");
}});
""")
    client = Client(display, ["--login", start_argument(login), "--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
    try:
        # A hub that the user has not listed is used only after a question, which a key press answers.
        client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
        assert client.wait(timeout=180) == 0, client.output()
        assert start_page.read_bytes().startswith(PNG_SIGNATURE)
        settings = back_end.database()["UserSettings"][account.settings_collection]
        stored = {document["SettingName"]: document["Data"] for document in settings.find()}
        x, y, width, height = json.loads(stored["UISettings"])["Area"]
        assert width > 0 and height > 0, stored["UISettings"]
    finally:
        client.stop()
