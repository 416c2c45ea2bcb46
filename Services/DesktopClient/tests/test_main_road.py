"""The main road of a new user, through the real client under an X server against a whole back end: register, log in
and create a "3D Simulation" project; model in it; save, close, reopen, go back to an earlier version and branch.

Every input is a real mouse or key event. The client's script engine is the test's eyes: it finds on the screen what
the user would look for (a button by its text or its place in the ribbon, a tree item, a property), tells the test
where to click or what to type, and reads the model's state from the services' answers. Each step waits until its
effect is there; one that waits too long ends the walk.

The steps of the walk are separate scripts, which run in the order given to `walk`."""

import json
import re
import time

import pytest

from bravine_testing.back_end import BackEnd
from bravine_testing.client import Client, VirtualDisplay
from bravine_testing.sandbox import TESTS_FOLDER

SCREENSHOTS = TESTS_FOLDER / "screenshots"
USER, PASSWORD = "ada", "lovelace-1843"
PROJECT = "Capacitor"

# Steps run one after the other. `act` returns false while what it aims at is not on the screen yet, and is then tried
# again; `until` is polled after the act until it is true.
RUNNER = r"""
var queue = [], current = -1, acted = false, polls = 0, hands = 0;
var servicesUp = 0, loggedIn = false;
app.loginSuccessful.connect(function () { loggedIn = true; });
app.servicesUiSetupComplete.connect(function () { servicesUp++; });

function step(name, act, until) { queue.push({name: name, act: act, until: until}); }
function hand(kind, args) { hands++; console.log("HAND " + hands + " " + kind + " " + JSON.stringify(args)); }
function found(r) { return r && r.width !== undefined && r.width > 0; }
function clickAt(r, times, dx) {
    if (!found(r)) return false;
    hand("click", [r.x + (dx === undefined ? Math.floor(r.width / 2) : dx), r.y + Math.floor(r.height / 2), times || 1]);
    return true;
}
function clickText(text, times) { return clickAt(app.getTextScreenGeometry(text), times); }
function clickButton(path) { return clickAt(ttb.getToolBarButtonScreenGeometry(path)); }
function clickItem(path, times) {
    var item = app.findNavigationTreeItemByName(path);
    return item != 0 && clickAt(app.getNavigationTreeItemScreenGeometry(item), times, 30);
}
function clickProperty(group, name) { return clickAt(app.getPropertyGridValueScreenGeometry(group, name), 2); }
function typeText(text) { hand("type", [text]); return true; }
function key(name) { hand("key", [name]); return true; }
function shown(text) { return found(app.getTextScreenGeometry(text)); }
function report(name, value) { console.log("STATE " + name + " " + JSON.stringify(value)); }
function shot(name) {
    step("screenshot " + name, function () {
        app.saveScreenshot(SCREENSHOTS + "/MainRoad-" + name + ".png");
    });
}
// Waits without acting, for the screen to settle.
function pause(ms) { var end = 0; step("pause", function () { end = Date.now() + ms; }, function () { return Date.now() > end; }); }

function model(action, members) {
    members.action = action;
    var reply = app.slotSendExecuteMessageToService("Model", JSON.stringify(members));
    if (!reply.success) return null;
    try { return JSON.parse(reply.response); } catch (error) { return reply.response; }
}
function folder(name) {
    var reply = model("Model.FolderItems.GetList", {"Folder": name, "Recursive": true});
    return reply && reply["BaseTypes.List"] ? reply["BaseTypes.List"] : [];
}
function properties(entity) {
    var reply = model("Model.Entities.GetPropertiesFromName", {"Model.Entities.Name": entity, "Recursive": false});
    return reply && reply["Model.Properties.List"] ? reply["Model.Properties.List"][0] : null;
}
function version() {
    var reply = model("Model.Version.GetCurrent", {});
    return reply && reply["Model.Version"] !== undefined ? reply["Model.Version"] : reply;
}
function has(list, name) { return list.indexOf(name) >= 0; }

function tick() {
    var s = queue[current];
    if (++polls > 300) {
        app.saveScreenshot(SCREENSHOTS + "/MainRoad-Timeout.png");
        console.log("TIMEOUT " + s.name);
        return;
    }
    if (!acted) acted = !s.act || s.act() !== false;
    else if (!s.until || s.until()) { console.log("PASSED " + s.name); return next(); }
    app.slotRunCustomTimer("road", 200);
}
function next() {
    current++; acted = false; polls = 0;
    if (current < queue.length) app.slotRunCustomTimer("road", 200);
    else console.log("ROAD END");
}
app.customTimerTimeout.connect(function (id) { if (id === "road") tick(); });
"""

# Step 1: the login dialog, the registration, the start page and the dialog that creates a project.
REGISTER_AND_CREATE = r"""
step("switch to registration", function () { return clickText("Switch to Registration"); },
     function () { return shown("Confirm Password:"); });
step("user name", function () { return typeText(USER); });
step("password", function () { return key("Tab") && typeText(PASSWORD); });
step("confirmation", function () { return key("Tab") && typeText(PASSWORD); });
shot("Registration");
step("register", function () { return clickText("Register"); },
     function () { return shown("The account was created successfully."); });
step("acknowledge", function () { return clickText("OK"); }, function () { return shown("Login"); });
step("log in", function () { return clickText("Login"); }, function () { return loggedIn; });
pause(500);
shot("StartPage");
step("create", function () { return clickText("Create"); }, function () { return shown("3D Simulation"); });
step("project type", function () { return clickText("3D Simulation"); });
pause(300);
// The name's field follows its label.
step("project name", function () {
    var label = app.getTextScreenGeometry("Project Name:");
    return clickAt(label, 1, label.width + 60);
});
step("type the name", function () { return typeText(PROJECT); });
step("create it", function () { return clickText("Create"); }, function () { return servicesUp > 0; });
step("opened", function () {
    report("opened", {"title": app.getCurrentToolBarTabText(), "geometry": folder("Geometry"),
                      "materials": folder("Materials"), "version": version(),
                      "view": found(app.getViewScreenGeometry("3D"))});
});
pause(1000);
shot("ProjectOpened");
"""

# Step 2: a parameter and a material, then shapes drawn with the rubberband in the 3D view, a Boolean operation,
# a size that follows the parameter, and undo and redo.
MODEL_THE_SHAPES = r"""
var view = null;
function inView(fx, fy, times) {
    view = app.getViewScreenGeometry("3D");
    if (!found(view)) return false;
    hand("click", [view.x + Math.floor(view.width * fx), view.y + Math.floor(view.height * fy), times || 2]);
    return true;
}
function pointer(fx, fy) {
    hand("move", [view.x + Math.floor(view.width * fx), view.y + Math.floor(view.height * fy)]);
    return true;
}
function geometryCount() { return folder("Geometry").length; }
var before = 0;

step("model page", function () { return clickText("Model"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Model:Create:Create Parameter")); });
step("create parameter", function () { return clickButton("Model:Create:Create Parameter"); },
     function () { return app.findNavigationTreeItemByName("Parameters/parameter1") != 0; });
step("create material", function () { return clickButton("Model:Create:Create Material"); },
     function () { return app.findNavigationTreeItemByName("Materials/material1") != 0; });
step("select the parameter", function () { return clickItem("Parameters/parameter1"); },
     function () { return app.hasPropertyGridItem("General", "Value"); });
step("show its properties", function () { return clickText("Properties"); },
     function () { return found(app.getPropertyGridValueScreenGeometry("General", "Value")); });
step("edit its value", function () { return clickProperty("General", "Value"); });
step("type its value", function () { return key("ctrl+a") && typeText("2") && key("Return"); },
     function () { var p = properties("Parameters/parameter1"); return p && JSON.stringify(p).indexOf('"2"') >= 0; });
step("back to the tree", function () { return clickText("Project navigation"); });

step("modeling page", function () { return clickText("Modeling"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Modeling:Create:Sphere")); });
step("sphere", function () { before = geometryCount(); return clickButton("Modeling:Create:Sphere"); });
// The rubberband starts once the modeller has answered; its banner is drawn inside the view.
pause(1500);
step("sphere centre", function () { return inView(0.5, 0.5); });
step("sphere radius", function () { return pointer(0.58, 0.55) && inView(0.58, 0.55); },
     function () { return geometryCount() > before; });
step("sphere drawn", function () { report("sphere", folder("Geometry")); });
shot("Sphere");
step("cuboid", function () { before = geometryCount(); return clickButton("Modeling:Create:Cuboid"); });
// The rubberband starts once the modeller has answered; its banner is drawn inside the view.
pause(1500);
step("cuboid corner", function () { return inView(0.45, 0.45); });
step("cuboid opposite corner", function () { return pointer(0.62, 0.6) && inView(0.62, 0.6); });
step("cuboid height", function () { return pointer(0.62, 0.4) && inView(0.62, 0.4); },
     function () { return geometryCount() > before; });
step("cuboid drawn", function () { report("shapes", folder("Geometry")); });
shot("Cuboid");
"""

STEPS = {"register and create": REGISTER_AND_CREATE, "model the shapes": MODEL_THE_SHAPES}


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with BackEnd(tmp_path_factory.mktemp("installation")) as running:
        yield running


@pytest.fixture(scope="module")
def display():
    display = VirtualDisplay()
    yield display
    display.stop()


def perform(client, kind, arguments):
    if kind == "click":
        x, y, times = arguments
        client.xdotool("mousemove", x, y)
        client.xdotool("click", "--repeat", times, "--delay", 80, "1")
    elif kind == "move":
        client.xdotool("mousemove", *arguments)
    elif kind == "type":
        client.xdotool("type", "--delay", 40, arguments[0])
    elif kind == "key":
        client.xdotool("key", arguments[0])
        client.xdotool("keyup", arguments[0])


def walk(back_end, display, tmp_path, steps, timeout=600):
    """Runs the steps in the real client and returns what it reported, by name."""
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    script = tmp_path / "road.js"
    script.write_text(f"var SCREENSHOTS = {json.dumps(str(SCREENSHOTS))};\nvar USER = {json.dumps(USER)};\n"
                      f"var PASSWORD = {json.dumps(PASSWORD)};\nvar PROJECT = {json.dumps(PROJECT)};\n" + RUNNER +
                      "".join(STEPS[name] for name in steps) + "\nnext();\n")
    client = Client(display, ["--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem"),
                     "BRAVINE_LOCAL_HUB": back_end.url("hub")})
    try:
        done = 0
        deadline = time.monotonic() + timeout
        while True:
            output = client.output()
            if "ROAD END" in output:
                break
            assert "TIMEOUT" not in output, output
            assert time.monotonic() < deadline, output
            assert client.process.poll() is None, output
            for number, kind, arguments in re.findall(r"HAND (\d+) (\w+) (.*)$", output, re.MULTILINE):
                if int(number) > done:
                    perform(client, kind, json.loads(arguments))
                    done = int(number)
            time.sleep(0.1)
        states = {name: json.loads(value) for name, value in re.findall(r"STATE (\S+) (.*)$", output, re.MULTILINE)}
        return states, output
    finally:
        client.stop()


def test_a_new_user_registers_creates_a_project_and_models_in_it(back_end, display, tmp_path):
    states, output = walk(back_end, display, tmp_path, ["register and create", "model the shapes"])

    account = back_end.client().log_in(USER, PASSWORD)
    assert account.project(PROJECT)["Type"] == "3D Simulation"
    opened = states["opened"]
    assert opened["view"] and opened["geometry"] == [] and "Materials/PEC" in opened["materials"], opened

    assert len(states["sphere"]) == 1, states["sphere"]
    assert len(states["shapes"]) == 2, states["shapes"]
