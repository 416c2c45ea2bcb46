"""The shapes and results of a CST commit in the real client, under an X server: the committed shape is drawn in the
3D view, and the plot of the 1D results shows the curves of both runs."""

import json
import time

import pytest

from bravine_testing.client import Client, VirtualDisplay, start_argument
from bravine_testing.sandbox import TESTS_FOLDER
from bravine_testing.screenshots import Screenshot
from bravine_testing.tool_links import Connector, link_back_end
from cst_exports import exports

SCREENSHOTS = TESTS_FOLDER / "screenshots"

DRIVER = """
var step = "";
var polls = 0;
function next(name) { step = name; polls = 0; app.slotRunCustomTimer("poll", 250); }
function shotThen(name, then) { app.slotRunCustomTimer("shot:" + name + ":" + then, 1500); }
function select(name) {
    var item = app.findNavigationTreeItemByName(name);
    app.clearNavigationTreeSelection();
    app.setSingleNavigationTreeItemSelected(item, true);
    app.slotTreeItemSelectionChanged();
}
app.loginSuccessful.connect(function () { app.slotOpenSpecificProject(PROJECT, ""); });
app.servicesUiSetupComplete.connect(function () { next("shape"); });
app.customTimerTimeout.connect(function (id) {
    if (id.indexOf("shot:") === 0) {
        var parts = id.split(":");
        app.saveScreenshot(SCREENSHOTS + "/CstLinkService-" + parts[1] + ".png");
        return next(parts[2]);
    }
    if (id !== "poll") return;
    if (++polls > 240) { console.log("TIMEOUT " + step); return; }
    if (step === "shape") {
        if (app.findNavigationTreeItemByName("Geometry/Component1/Solid1") == 0) return app.slotRunCustomTimer("poll", 250);
        app.expandSingleNavigationTreeItem(app.findNavigationTreeItemByName("Geometry"), true);
        app.expandSingleNavigationTreeItem(app.findNavigationTreeItemByName("Geometry/Component1"), true);
        app.showViewTab("3D");
        select("Geometry/Component1/Solid1");
        next("view");
    } else if (step === "view") {
        var view = app.getViewScreenGeometry("3D");
        if (view.width === undefined) return app.slotRunCustomTimer("poll", 250);
        console.log("VIEW3D " + view.x + " " + view.y + " " + view.width + " " + view.height);
        shotThen("ShapeInTheViewer", "plot");
    } else if (step === "plot") {
        if (app.findNavigationTreeItemByName("1D Results/S-Parameters") == 0) return app.slotRunCustomTimer("poll", 250);
        app.expandSingleNavigationTreeItem(app.findNavigationTreeItemByName("1D Results"), true);
        app.expandSingleNavigationTreeItem(app.findNavigationTreeItemByName("1D Results/S-Parameters"), true);
        select("1D Results/S-Parameters/S1,1");
        next("shown");
    } else if (step === "shown") {
        var plot = app.getViewScreenGeometry("S-Parameters");
        if (plot.width === undefined) return app.slotRunCustomTimer("poll", 250);
        console.log("PLOT " + plot.x + " " + plot.y + " " + plot.width + " " + plot.height);
        shotThen("ResultsInThePlot", "done");
    } else if (step === "done") {
        console.log("DONE");
    }
});
"""


@pytest.fixture
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


def test_the_shape_and_the_curves_of_a_commit_appear_in_the_viewer_and_the_plot(tmp_path, display):
    with link_back_end(tmp_path, "CstLinkService") as back_end:
        headless = back_end.client()
        account = headless.register("cora", "cora's password")
        account.create_project("Antenna", "Development")
        with account.open_project("Antenna") as session:
            connector = Connector(session, "CstLinkService", "StudioSuite.")
            connector.commit("D:\\sim\\antenna.cst", {"antenna.cst": b"project"}, "first",
                             between=exports(session, connector, {1: 1.0, 2: 2.0}))
        # The project opens again once the first session and its services have ended.
        back_end.wait_until_idle()

        scrambled = headless.ask(headless.credentials_url, "Login", {
            "Username": "cora", "Password": "cora's password", "EncryptedPassword": False})["Password"]
        host, _, port = back_end.url("hub").rpartition(":")
        login = {"UserName": "cora", "UserPassword": scrambled, "SessionToken": "",
                 "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        script = tmp_path / "drive.js"
        script.write_text(f"var SCREENSHOTS = {json.dumps(str(SCREENSHOTS))};\nvar PROJECT = \"Antenna\";\n" + DRIVER)
        client = Client(display, ["--login", start_argument(login), "--script", script],
                        {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                         "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
        try:
            client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
            deadline = time.monotonic() + 180
            while "DONE" not in client.output() and "TIMEOUT" not in client.output():
                assert time.monotonic() < deadline and client.process.poll() is None, client.output()
                time.sleep(0.25)
            output = client.output()
            assert "DONE" in output, output
            assert "Icon not found" not in output, output
        finally:
            client.stop()
        # The copper cube is drawn in the 3D view in its material's colour (255, 127, 0).
        x, y, width, height = map(int, output.split("VIEW3D ")[1].split()[:4])
        shape = Screenshot(SCREENSHOTS / "CstLinkService-ShapeInTheViewer.png")
        assert shape.count(lambda rgb: rgb[0] > 150 and 50 < rgb[1] < 140 and rgb[2] < 60, x, y, width, height) > 500
        # Each run's curve is drawn in a colour of its own, a green blue and an orange.
        x, y, width, height = map(int, output.split("PLOT ")[1].split()[:4])
        plot = Screenshot(SCREENSHOTS / "CstLinkService-ResultsInThePlot.png")
        assert plot.count(lambda rgb: rgb[1] > rgb[0] + 40 and rgb[2] > rgb[0] + 40, x, y, width, height) > 250
        assert plot.count(lambda rgb: rgb[0] > 180 and 100 < rgb[1] < 190 and rgb[2] < 90, x, y, width, height) > 250
