"""The keys that end an edit in the property grid, pressed in the real client under an X server: Return and Tab store
the text typed, and Escape takes it back, so that a later visit to the field that changes nothing stores nothing.

The runner, the hands and the helpers of the main road aim the input; the model's answers are the truth."""

import json
import re
import time

import pytest

from bravine_testing.back_end import development_back_end
from bravine_testing.client import Client, VirtualDisplay, start_argument
from test_client_with_a_model import unit_cube_rubberband
from test_main_road import RUNNER, perform

# Each edit types into the cube's "Xmax" (or only visits it) and ends with a key; the model's value is then reported.
EDITS = r"""
app.loginSuccessful.connect(function () { app.slotOpenSpecificProject("Keys", ""); });
step("opened", null, function () { return servicesUp > 0; }, 120);
step("cube", function () {
    ttb.triggerToolBarButton("Modeling:Create:Cuboid");
    app.slotSendExecuteMessageToService("GeometryModelerService", JSON.stringify(RUBBERBAND));
}, function () { return app.findNavigationTreeItemByName("Geometry/Cuboid") != 0; });
select("Geometry/Cuboid");
EDIT_KEYS.forEach(function (edit) {
    var label = edit.name;
    step(label + ": show the properties", function () { return clickText("Properties"); },
         function () { return found(app.getPropertyGridValueScreenGeometry("Shape properties", "Xmax")); });
    step(label + ": into the field", function () { return clickProperty("Shape properties", "Xmax"); });
    step(label, function () {
        return (edit.text === "" ? key("End") : key("ctrl+a") && typeText(edit.text)) && key(edit.key);
    });
    step(label + ": apply", function () { return !shown("Apply") || clickText("Apply"); });
    pause(1500);
    step(label + ": read", function () { report(edit.name, propertyValue("Geometry/Cuboid", "Xmax")); });
    step(label + ": back to the tree", function () { return clickText("Project navigation"); });
});
"""


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "GeometryModelerService"]) as running:
        yield running


def test_a_text_taken_back_with_escape_is_not_stored_by_a_later_visit_to_the_field(back_end, tmp_path):
    headless = back_end.client()
    headless.register("keys", "keys' password").create_project("Keys", "Development")
    scrambled = headless.ask(headless.credentials_url, "Login",
                             {"Username": "keys", "Password": "keys' password", "EncryptedPassword": False})["Password"]
    host, _, port = back_end.url("hub").rpartition(":")
    login = {"UserName": "keys", "UserPassword": scrambled, "SessionToken": "",
             "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
    edits = [{"name": "returned", "text": "2.5", "key": "Return"}, {"name": "tabbed", "text": "3.25", "key": "Tab"},
             {"name": "escaped", "text": "7.75", "key": "Escape"}, {"name": "visited", "text": "", "key": "Tab"}]
    values = {"RUBBERBAND": unit_cube_rubberband(), "EDIT_KEYS": edits, "SCREENSHOTS": str(tmp_path)}
    script = tmp_path / "keys.js"
    script.write_text("".join(f"var {name} = {json.dumps(value)};\n" for name, value in values.items()) + RUNNER +
                      EDITS + "\nnext();\n")
    display = VirtualDisplay()
    client = Client(display, ["--login", start_argument(login), "--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
    try:
        client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
        done = 0
        deadline = time.monotonic() + 300
        while "ROAD END" not in (output := client.output()):
            assert "TIMEOUT" not in output and time.monotonic() < deadline, output
            assert client.process.poll() is None, output
            for number, kind, arguments in re.findall(r"HAND (\d+) (\w+) (.*)$", output, re.MULTILINE):
                if int(number) > done:
                    perform(client, kind, json.loads(arguments))
                    done = int(number)
            time.sleep(0.1)
        states = {name: json.loads(value) for name, value in re.findall(r"STATE (\S+) (.*)$", output, re.MULTILINE)}
    finally:
        client.stop()
        display.stop()

    assert (states["returned"], states["tabbed"], states["escaped"]) == ("2.5", "3.25", "3.25"), states
    # The field shows the stored text again once the typed one was taken back, so leaving it keeps that value.
    assert states["visited"] == "3.25", states
