"""The real client in a session with the real model service and modeller, under an X server: a shape that the
modeller creates appears in the navigation tree and the 3D view, and selecting it in the tree or with the mouse in the
3D view reaches the services, whose answer fills the property grid."""

import json
import re
import time

import pytest

from bravine_testing.back_end import development_back_end
from bravine_testing.client import Client, VirtualDisplay, start_argument
from bravine_testing.sandbox import TESTS_FOLDER
from bravine_testing.screenshots import Screenshot

SCREENSHOTS = TESTS_FOLDER / "screenshots"


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "GeometryModelerService"]) as running:
        yield running


@pytest.fixture(scope="module")
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


def unit_cube_rubberband():
    """What the modeller gets when the user has drawn a unit cube with its rubberband."""
    corners = [(0, 0), (1, 0), (1, 1), (0, 1)]
    points = [{"ID": i + 1, "U": x, "V": y, "W": 0.0} for i, (x, y) in enumerate(corners)]
    points += [{"ID": i + 5, "U": x, "V": y, "W": 1.0} for i, (x, y) in enumerate(corners)]
    identity = [1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]
    return {"action": "Model.CreateGeometry.FromRubberbandData",
            "View.Rubberband.Note": "GeometryModelerService.Cuboid",
            "View.Rubberband.PointDocument": json.dumps(points), "View.Rubberband.Transform": identity}


# Each step polls until what it waits for is on the screen; a step that waits too long fails the script.
DRIVER = """
var item = 0;
var step = "";
var polls = 0;
function next(name) { step = name; polls = 0; app.slotRunCustomTimer("poll", 250); }
function shapeProperties() { return app.hasPropertyGridItem("Shape properties", "Xmax"); }
// The screen is saved a moment later, once the window has been drawn again.
function shotThen(name, then) { app.slotRunCustomTimer("shot:" + name + ":" + then, 750); }
app.loginSuccessful.connect(function () { app.slotOpenSpecificProject("Antenna", ""); });
var opened = 0;
app.servicesUiSetupComplete.connect(function () {
    if (opened++ > 0) return next("second");
    ttb.triggerToolBarButton("Modeling:Create:Cuboid");
    var reply = app.slotSendExecuteMessageToService("GeometryModelerService", JSON.stringify(RUBBERBAND));
    console.log("CREATED " + reply.success);
    next("tree");
});
app.customTimerTimeout.connect(function (id) {
    if (id.indexOf("shot:") === 0) {
        var parts = id.split(":");
        app.saveScreenshot(SCREENSHOTS + "/DesktopClient-" + parts[1] + ".png");
        return next(parts[2]);
    }
    if (id !== "poll") return;
    if (++polls > 240) { console.log("TIMEOUT " + step); return; }
    if (step === "tree") {
        item = app.findNavigationTreeItemByName("Geometry/Cuboid");
        if (item == 0) return app.slotRunCustomTimer("poll", 250);
        app.expandSingleNavigationTreeItem(app.findNavigationTreeItemByName("Geometry"), true);
        shotThen("ShapeInTheTree", "select");
    } else if (step === "select") {
        // The user clicks the item in the tree.
        var row = app.getNavigationTreeItemScreenGeometry(item);
        if (row.width === undefined) return app.slotRunCustomTimer("poll", 250);
        console.log("TREEITEM " + row.x + " " + row.y + " " + row.width + " " + row.height);
        next("grid");
    } else if (step === "grid") {
        if (!shapeProperties()) return app.slotRunCustomTimer("poll", 250);
        console.log("TREE SELECTION FILLED THE GRID");
        shotThen("ShapeSelectedInTheTree", "properties");
    } else if (step === "properties") {
        app.showViewTab("Properties");
        shotThen("ShapePropertiesShown", "clear");
    } else if (step === "clear") {
        app.clearNavigationTreeSelection();
        app.slotTreeItemSelectionChanged();
        next("cleared");
    } else if (step === "cleared") {
        if (shapeProperties()) return app.slotRunCustomTimer("poll", 250);
        var view = app.getViewScreenGeometry("3D");
        console.log("VIEW3D " + view.x + " " + view.y + " " + view.width + " " + view.height);
        next("picked");
    } else if (step === "picked") {
        if (!app.isTreeItemSelected(item) || !shapeProperties()) return app.slotRunCustomTimer("poll", 250);
        console.log("PICKED IN THE VIEWER");
        console.log("VIEWER TOOLS " + ttb.hasToolBarButton("View:Operations:Reset View"));
        app.showViewTab("Project navigation");
        shotThen("ShapeSelectedInTheViewer", "other");
    } else if (step === "other") {
        // The prompt about the unsaved cube is answered from outside, as the user would.
        console.log("OPENING THE OTHER PROJECT");
        app.slotOpenSpecificProject("Filter", "");
    } else if (step === "second") {
        if (app.findNavigationTreeItemByName("Geometry") == 0) return app.slotRunCustomTimer("poll", 250);
        console.log("SECOND PROJECT SHOWS " + (app.findNavigationTreeItemByName("Geometry/Cuboid") == 0 ? "NO CUBE" : "THE CUBE"));
        shotThen("SecondProjectOpened", "done");
    } else if (step === "done") {
        console.log("DONE");
    }
});
"""


def test_a_shape_appears_in_the_tree_and_its_selection_in_tree_and_viewer_fills_the_property_grid(
        back_end, display, tmp_path):
    headless = back_end.client()
    account = headless.register("dora", "dora's password")
    account.create_project("Antenna", "Development")
    account.create_project("Filter", "Development")
    scrambled = headless.ask(headless.credentials_url, "Login",
                             {"Username": "dora", "Password": "dora's password", "EncryptedPassword": False})["Password"]
    host, _, port = back_end.url("hub").rpartition(":")
    login = {"UserName": "dora", "UserPassword": scrambled, "SessionToken": "",
             "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    script = tmp_path / "drive.js"
    script.write_text(f"var SCREENSHOTS = {json.dumps(str(SCREENSHOTS))};\n"
                      f"var RUBBERBAND = {json.dumps(unit_cube_rubberband())};\n" + DRIVER)
    client = Client(display, ["--login", start_argument(login), "--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
    try:
        client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
        deadline = time.monotonic() + 240
        clicked = 0.0
        answered = False
        tree_clicked = False
        while "DONE" not in client.output() and "TIMEOUT" not in client.output():
            assert time.monotonic() < deadline and client.process.poll() is None, client.output()
            row = re.search(r"TREEITEM (\d+) (\d+) (\d+) (\d+)", client.output())
            if row and not tree_clicked:
                x, y, width, height = map(int, row.groups())
                client.xdotool("mousemove", x + min(width // 2, 40), y + height // 2)
                client.xdotool("click", "1")
                tree_clicked = True
            found = re.search(r"VIEW3D (\d+) (\d+) (\d+) (\d+)", client.output())
            # A double click in the middle of the 3D view, where the fitted cube is drawn; on a busy machine the
            # first may come before the view is drawn, so the user clicks again.
            if found and "PICKED" not in client.output() and time.monotonic() - clicked > 3:
                x, y, width, height = map(int, found.groups())
                client.xdotool("mousemove", x + width // 2, y + height // 2)
                client.xdotool("click", "--repeat", "2", "--delay", "80", "1")
                clicked = time.monotonic()
            if "OPENING THE OTHER PROJECT" in client.output() and not answered:
                # Should the model service count the cube as unsaved, the user saves it before the other project opens.
                try:
                    client.press(client.wait_for_window("Open Project", timeout=2), "Return")
                except TimeoutError:
                    pass
                answered = True
            time.sleep(0.25)
        output = client.output()
        assert "CREATED true" in output
        assert "TREE SELECTION FILLED THE GRID" in output, output
        assert "PICKED IN THE VIEWER" in output, output
        # The viewer's own tools, in the client's "View" page, once the 3D view has had the focus.
        assert "VIEWER TOOLS true" in output, output
        # A second project shows nothing of the first one.
        assert "SECOND PROJECT SHOWS NO CUBE" in output, output
        for name in ("ShapeInTheTree", "ShapePropertiesShown", "ShapeSelectedInTheViewer", "SecondProjectOpened"):
            assert (SCREENSHOTS / f"DesktopClient-{name}.png").stat().st_size > 0
        # The shape that the user clicked in the tree is drawn highlighted in the 3D view.
        x, y, width, height = map(int, re.search(r"VIEW3D (\d+) (\d+) (\d+) (\d+)", output).groups())
        def highlighted(name):
            shot = Screenshot(SCREENSHOTS / f"DesktopClient-{name}.png")
            return shot.count(lambda rgb: rgb[0] > 200 and rgb[1] < 60 and rgb[2] < 60, x, y, width, height)
        assert highlighted("ShapeSelectedInTheTree") > 200
    finally:
        client.stop()
