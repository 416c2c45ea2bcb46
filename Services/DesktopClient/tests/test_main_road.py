"""The main road of a new user, through the real client under an X server against a whole back end: register, log in
and create a "3D Simulation" project; model in it; make the body a capacitor's electrode, mesh it, solve it and show
its potential on a cut and its field as arrows; save, close, reopen, go back to an earlier version and branch.

Every input is a real mouse or key event. The client's script engine is the test's eyes: it finds on the screen what
the user would look for (a button by its text or its place in the ribbon, a tree item, a property), tells the test
where to click or what to type, and reads the model's state from the services' answers. Each step waits until its
effect is there; one that waits too long ends the walk.

The steps of the walk are separate scripts, which run in the order given to `walk`."""

import json
import os
import re
import subprocess
import time
import warnings

import pytest

from bravine_testing.back_end import BackEnd
from bravine_testing.client import Client, VirtualDisplay
from bravine_testing.host import wait_until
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
// What the output window shows goes to the log as well, up to the client's end, for the walk's check. A line of the log
// is written at once only up to some kilobytes, so a long text goes in pieces.
function echoOutput(text) {
    for (var start = 0; start < text.length; start += 1000)
        console.log("OUTPUT " + JSON.stringify(text.substring(start, start + 1000)));
}
app.outputAppended.connect(echoOutput);
app.outputReplaced.connect(function (text) { echoOutput("\n" + text); });

// `seconds` is how long the step may wait for its effect, a minute unless it says otherwise.
function step(name, act, until, seconds) {
    queue.push({name: name, act: act, until: until, polls: (seconds || 60) * 5});
}
// The test's hands work on their own time: nothing is judged before they have had time to finish.
var handsBusyUntil = 0;
function hand(kind, args) {
    hands++;
    console.log("HAND " + hands + " " + kind + " " + JSON.stringify(args));
    var start = Math.max(Date.now(), handsBusyUntil);
    handsBusyUntil = start + 600 + (kind === "type" ? 80 * args[0].length : 0) + (kind === "drag" ? 1500 : 0);
}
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
// The value of the first property of that name in what the model answers for an entity; a list's is its current
// choice.
function propertyValue(entity, name) {
    function valueOf(property) {
        if (property === null || typeof property !== "object") return undefined;
        return property["Value"] !== undefined ? property["Value"] : property["Current"];
    }
    function search(value) {
        if (value === null || typeof value !== "object") return undefined;
        if (value["Name"] === name && valueOf(value) !== undefined) return valueOf(value);
        for (var key in value) {
            if (key === name && valueOf(value[key]) !== undefined) return valueOf(value[key]);
            var found = search(value[key]);
            if (found !== undefined) return found;
        }
        return undefined;
    }
    return search(properties(entity));
}
function number(entity, name) { return parseFloat(propertyValue(entity, name)); }
// Clicks the arrow in front of a tree item, unless it is open already.
function expand(path) {
    var item = app.findNavigationTreeItemByName(path);
    if (item == 0) return false;
    return app.isTreeItemExpanded(item) || clickAt(app.getNavigationTreeItemScreenGeometry(item), 1, -10);
}
// Types a value into a property of the selected entity, as the user does in the grid.
function editProperty(label, group, name, text, until) {
    step(label + ": show the properties", function () { return clickText("Properties"); },
         function () { return found(app.getPropertyGridValueScreenGeometry(group, name)); });
    step(label + ": into the field", function () { return clickProperty(group, name); });
    step(label, function () {
        return key("ctrl+a") && typeText(typeof text === "function" ? text() : text) && key("Return");
    });
    // Changes of a shape's own properties wait for Apply, so that they are rebuilt together.
    step(label + ": apply", function () { return !shown("Apply") || clickText("Apply"); }, until);
    step(label + ": back to the tree", function () { return clickText("Project navigation"); });
}
function shownItem(path) {
    return found(app.getNavigationTreeItemScreenGeometry(app.findNavigationTreeItemByName(path)));
}
function openFolder(folder, inside) {
    step("open " + folder, function () { return expand(folder); }, function () { return shownItem(inside); });
}
// Opens each folder on the way to the item, then clicks it.
function select(path) {
    var parts = path.split("/");
    for (var n = 1; n < parts.length; n++)
        openFolder(parts.slice(0, n).join("/"), parts.slice(0, n + 1).join("/"));
    // A click on an item that is selected already would start to rename it.
    step("select " + path, function () {
        return app.isTreeItemSelected(app.findNavigationTreeItemByName(path)) || clickItem(path);
    }, function () { return app.isTreeItemSelected(app.findNavigationTreeItemByName(path)); });
}
// Picks one of a list property's choices from the menu that its value opens.
function chooseProperty(label, group, name, choice, until) {
    step(label + ": show the properties", function () { return clickText("Properties"); },
         function () { return found(app.getPropertyGridValueScreenGeometry(group, name)); });
    step(label + ": open the choices",
         function () { return clickAt(app.getPropertyGridValueScreenGeometry(group, name)); },
         function () { return shown(choice); });
    step(label, function () { return clickText(choice); });
    step(label + ": apply", function () { return !shown("Apply") || clickText("Apply"); }, until);
    step(label + ": back to the tree", function () { return clickText("Project navigation"); });
}
// Presses a button of the ribbon, on its page.
function press(path, until, seconds) {
    var page = path.substring(0, path.indexOf(":"));
    step("page " + page, function () { return clickText(page); },
         function () { return found(ttb.getToolBarButtonScreenGeometry(path)); });
    step(path, function () { return ttb.isToolBarButtonEnabled(path) && clickButton(path); }, until, seconds);
}
// What the viewer holds for the entity's scene node: whether it is visible, and whether its picture is loaded and
// attached to the scene.
function sceneNode(entity) {
    function search(value) {
        if (value === null || typeof value !== "object") return null;
        if (value["TreeItem"] && value["TreeItem"]["EntityName"] === entity) return value;
        for (var key in value) {
            var found = search(value[key]);
            if (found) return found;
        }
        return null;
    }
    var node = search(JSON.parse(app.getDebugInformationText())["ViewerComponent"]);
    return node ? {"visible": node["Visible"], "selected": node["Selected"], "loaded": node["SceneLoaded"],
                   "attached": node["SceneAttached"]} : null;
}
function pointAt(point) {
    var shown = app.getViewScreenPoint(point[0], point[1], point[2]);
    if (shown.x === undefined) return false;
    hand("move", [shown.x, shown.y]);
    return true;
}
// A double click where the 3D view draws a point of the model.
function pickAt(point) {
    var shown = app.getViewScreenPoint(point[0], point[1], point[2]);
    if (shown.x === undefined) return false;
    hand("click", [shown.x, shown.y, 2]);
    return true;
}

function tick() {
    var s = queue[current];
    if (++polls > s.polls) {
        app.saveScreenshot(SCREENSHOTS + "/MainRoad-Timeout.png");
        console.log("TIMEOUT " + s.name);
        return;
    }
    if (Date.now() < handsBusyUntil) return app.slotRunCustomTimer("road", 100);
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

# Step 2: a parameter and a material; a sphere and a cuboid drawn with the rubberband in the 3D view; the cuboid's
# height set through the parameter, one of its edges blended, the cuboid subtracted from the sphere, the result moved
# with the handles; then undo and redo.
MODEL_THE_SHAPES = r"""
var view = null, before = 0, shapes = {};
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
function box(name) {
    var b = {};
    ["Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"].forEach(function (side) { b[side] = number(name, "#" + side); });
    return b;
}

step("model page", function () { return clickText("Model"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Model:Create:Create Parameter")); });
step("create parameter", function () { return clickButton("Model:Create:Create Parameter"); },
     function () { return app.findNavigationTreeItemByName("Parameters/parameter1") != 0; });
step("create material", function () { return clickButton("Model:Create:Create Material"); },
     function () { return app.findNavigationTreeItemByName("Materials/material1") != 0; });

step("modeling page", function () { return clickText("Modeling"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Modeling:Create:Sphere")); });
step("sphere", function () { before = geometryCount(); return clickButton("Modeling:Create:Sphere"); });
// The rubberband starts once the modeller has answered; its banner is drawn inside the view.
pause(1500);
step("sphere centre", function () { return inView(0.5, 0.5); });
step("sphere radius", function () { return pointer(0.58, 0.55) && inView(0.58, 0.55); },
     function () { return has(folder("Geometry"), "Geometry/Sphere"); });
step("sphere drawn", function () {
    shapes.sphere = {"x": number("Geometry/Sphere", "#XCenter"), "y": number("Geometry/Sphere", "#YCenter"),
                     "z": number("Geometry/Sphere", "#ZCenter"), "r": number("Geometry/Sphere", "#Radius")};
    report("sphere", shapes.sphere);
});
step("cuboid", function () { return clickButton("Modeling:Create:Cuboid"); });
pause(1500);
step("cuboid corner", function () { return inView(0.45, 0.45); });
step("cuboid opposite corner", function () { return pointer(0.62, 0.6) && inView(0.62, 0.6); });
step("cuboid height", function () { return pointer(0.62, 0.4) && inView(0.62, 0.4); },
     function () { return has(folder("Geometry"), "Geometry/Cuboid"); });
step("cuboid drawn", function () { shapes.cuboid = box("Geometry/Cuboid"); report("cuboid", shapes.cuboid); });
shot("Shapes");

// The cuboid's top rises above the sphere through the parameter, so that the user sees it from above.
var height = "";
select("Parameters/parameter1");
editProperty("the parameter's value", "General", "Value", function () {
    height = String(Math.ceil(shapes.sphere.z + shapes.sphere.r + 1));
    return height;
}, function () { return propertyValue("Parameters/parameter1", "Value") === height; });
select("Geometry/Cuboid");
editProperty("the cuboid's height", "Shape properties", "Zmax", "parameter1",
             function () { return number("Geometry/Cuboid", "#Zmax") === parseFloat(height); });
step("the cuboid follows the parameter", function () {
    shapes.cuboid = box("Geometry/Cuboid");
    report("raised", {"height": height, "cuboid": shapes.cuboid,
                      "expression": propertyValue("Geometry/Cuboid", "Zmax")});
});
pause(500);
shot("Parameter");

// An edge of the cuboid's top: the one at its largest y.
step("blend button", function () { return clickButton("Modeling:Modify:Blend Edges"); });
pause(1000);
shot("BlendMode");
function topEdge() { var c = shapes.cuboid; return [(c.Xmin + c.Xmax) / 2, c.Ymax, c.Zmax]; }
step("point at the edge", function () { return pointAt(topEdge()); });
pause(800);
shot("EdgeHovered");
step("pick the edge", function () { return pickAt(topEdge()); });
pause(800);
shot("EdgePicked");
step("finish the pick", function () { return key("Return"); },
     function () { return propertyValue("Geometry/Cuboid", "Blend radius") !== undefined; });
select("Geometry/Cuboid");
editProperty("the blend's radius", "Shape properties", "Blend radius", function () {
    var c = shapes.cuboid;
    return String(Math.min(c.Xmax - c.Xmin, c.Ymax - c.Ymin) / 4);
}, function () { return number("Geometry/Cuboid", "Blend radius") > 0; });
step("blended", function () {
    report("blend", {"radius": propertyValue("Geometry/Cuboid", "Blend radius"),
                     "edge": propertyValue("Geometry/Cuboid", "Edge name (1)"), "shapes": folder("Geometry")});
});
shot("Blend");

// The blended cuboid is cut out of the sphere: the sphere is chosen in the tree, the cuboid picked in the view.
select("Geometry/Sphere");
step("subtract", function () { return clickButton("Modeling:Modify:Boolean Subtract"); });
pause(1000);
step("pick the cuboid", function () {
    var c = shapes.cuboid;
    return pickAt([(c.Xmin + c.Xmax) / 2, (c.Ymin + c.Ymax) / 2, c.Zmax]);
});
pause(500);
step("finish the subtraction", function () { return key("Return"); },
     function () { return has(folder("Geometry"), "Geometry/Sphere/Cuboid"); });
step("subtracted", function () { report("subtracted", folder("Geometry")); });
shot("Subtracted");

// The handles move the result.
select("Geometry/Sphere");
step("transform", function () { return clickButton("Modeling:Modify:Transform"); });
pause(1500);
shot("Handles");
// The arrows stand on the bounding sphere of what the view draws of the body, whose box holds the sphere: one along
// +x is taken at its shaft and pulled one unit further out.
var moved = 0;
step("pull the arrow", function () {
    var b = shapes.sphere, size = b.r * Math.sqrt(3);
    var from = app.getViewScreenPoint(b.x + size * 1.07, b.y, b.z);
    var to = app.getViewScreenPoint(b.x + size * 1.07 + 1, b.y, b.z);
    if (from.x === undefined || to.x === undefined) return false;
    hand("drag", [from.x, from.y, to.x, to.y]);
    return true;
});
pause(800);
step("finish the move", function () { return key("Return"); }, function () {
    moved = number("Geometry/Sphere", "Position X");
    return moved > 0.5;
});
step("moved", function () { report("moved", {"x": moved, "version": version()}); });
shot("Moved");

// Undo takes the move back, redo brings it again.
var movedVersion = "";
step("model page again", function () { movedVersion = version(); return clickText("Model"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Model:Edit:Undo")); });
step("undo", function () { return clickButton("Model:Edit:Undo"); },
     function () { return number("Geometry/Sphere", "Position X") === 0; });
step("undone", function () { report("undone", {"x": number("Geometry/Sphere", "Position X"), "version": version()}); });
step("redo", function () { return clickButton("Model:Edit:Redo"); },
     function () { return number("Geometry/Sphere", "Position X") === moved; });
step("redone", function () { report("redone", {"x": number("Geometry/Sphere", "Position X"), "version": version()}); });
shot("Redone");
"""

# Step 4: the body becomes a charged electrode inside a grounded sphere, as in the tutorial, with all lengths taken in
# proportion to the ball's radius: it is meshed, the mesh looked at, solved with GetDP, and the field shown as arrows
# on the plane z = 0 beside the potential on that cut.
BUILD_THE_CAPACITOR = r"""
var ball = {}, capacitor = {};
step("the ball", function () {
    ball = {"r": number("Geometry/Sphere/Sphere", "#Radius"), "version": version()};
    report("ball", ball);
});
select("Geometry/Sphere");
chooseProperty("the ball's material", "Solver", "Material", "Materials/PEC",
               function () { return propertyValue("Geometry/Sphere", "Material") === "Materials/PEC"; });
press("GetDP:Sources:Define Electrostatic Potential",
      function () { return propertyValue("Geometry/Sphere", "Electrostatic Potential") !== undefined; });
editProperty("the ball's potential", "Solver", "Electrostatic Potential", "10",
             function () { return number("Geometry/Sphere", "Electrostatic Potential") === 10; });
pause(500);
shot("Potential");

press("Mesh:Tet Mesh:Create Tet Mesh", function () { return app.findNavigationTreeItemByName("Meshes/Tet 1") != 0; });
select("Meshes/Tet 1");
chooseProperty("absolute bounding sphere", "Background", "Bounding sphere mode", "Absolute",
               function () { return propertyValue("Meshes/Tet 1", "Bounding sphere mode") === "Absolute"; });
editProperty("the bounding sphere's radius", "Background", "Bounding sphere radius", function () {
    return String(3 * ball.r);
}, function () { return number("Meshes/Tet 1", "Bounding sphere radius") === 3 * ball.r; });
chooseProperty("the space between", "Background", "Bounding sphere material", "Materials/Vacuum", function () {
    return propertyValue("Meshes/Tet 1", "Bounding sphere material") === "Materials/Vacuum";
});
editProperty("the edge length", "Base step width", "Maximum edge length", function () { return String(ball.r / 4); },
             function () { return number("Meshes/Tet 1", "Maximum edge length") === ball.r / 4; });
editProperty("the steps per circle", "Curvature refinement", "Number of steps per circle", "48",
             function () { return number("Meshes/Tet 1", "Number of steps per circle") === 48; });
select("Meshes/Tet 1");
press("Mesh:Tet Mesh:Update Tet Mesh",
      function () { return number("Meshes/Tet 1/Mesh", "Number of tetrahedrons") > 0; }, 300);
step("meshed", function () {
    capacitor.mesh = {};
    ["Number of nodes", "Number of triangles", "Number of tetrahedrons"].forEach(function (name) {
        capacitor.mesh[name] = number("Meshes/Tet 1/Mesh", name);
    });
    capacitor.mesh.items = folder("Meshes");
    // The mesh that is built again stays selected, and nothing else becomes so.
    capacitor.mesh.selected = ["Meshes", "Meshes/Tet 1"].filter(function (item) {
        return app.isTreeItemSelected(app.findNavigationTreeItemByName(item));
    });
    report("mesh", capacitor.mesh);
});
pause(1000);
shot("Mesh");

press("GetDP:Solver:Create Solver", function () { return app.findNavigationTreeItemByName("Solvers/GetDP1") != 0; });
select("Solvers/GetDP1");
press("GetDP:Solver:Run Solver",
      function () { return has(folder("Solvers"), "Solvers/GetDP1/Results/Potential/Volume"); }, 600);
step("solved", function () {
    var output = app.getOutputText();
    report("solved", {"items": folder("Solvers"), "mesh": propertyValue("Solvers/GetDP1", "Mesh"),
                      "failed": output.indexOf("ERROR") >= 0});
});
pause(1000);
shot("Solved");

select("Solvers/GetDP1/Results/E-Field");
press("View:Visibility:Show Selected",
      function () { var node = sceneNode("Solvers/GetDP1/Results/E-Field"); return node && node.attached; });
pause(1000);
shot("Field");
chooseProperty("arrows on the cut", "General", "Type", "2D Arrows",
               function () { return propertyValue("Solvers/GetDP1/Results/E-Field", "Type") === "2D Arrows"; });
select("Solvers/GetDP1/Results/Potential/Volume");
press("View:Visibility:Show Selected",
      function () { var node = sceneNode("Solvers/GetDP1/Results/Potential/Volume"); return node && node.attached; });
pause(1500);
step("shown", function () {
    var field = "Solvers/GetDP1/Results/E-Field", potential = "Solvers/GetDP1/Results/Potential/Volume";
    report("shown", {"field": sceneNode(field), "potential": sceneNode(potential),
                     "type": propertyValue(field, "Type"), "normal": propertyValue(field, "Normal"),
                     "cut": number(field, "Center Z"),
                     "range": [number(potential, "Global Min"), number(potential, "Global Max")],
                     "version": version()});
});
shot("PotentialCut");
"""

# Step 6, first half: the model is saved and the client left through its Exit button.
SAVE_AND_EXIT = r"""
step("save page", function () { return clickText("Model"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Model:Project:Save")); });
step("save", function () { return clickButton("Model:Project:Save"); });
pause(1000);
step("saved", function () {
    report("saved", {"version": app.getActiveVersionName(), "modified": model("Model.State.Modified.Get", {})});
});
step("start page", function () { return clickText("Start"); }, function () { return shown("Exit"); });
step("exit", function () { return clickText("Exit") && (console.log("ROAD END") || true); });
"""

# Step 6, second half: in a new client, the user logs in, opens the project again, goes back to the version before the
# move (EARLIER), which the compact version graph shows once it is searched for, and changes the parameter there, which
# opens a branch.
REOPEN_AND_BRANCH = r"""
var reopened = "";
step("user name", function () { return shown("Login") && typeText(USER); });
step("password", function () { return key("Tab") && typeText(PASSWORD); });
step("log in", function () { return clickText("Login"); }, function () { return loggedIn; });
// The services start before the model has told the client which version it opened; on a busy machine a while before.
step("open the project", function () { return clickText(PROJECT, 2); },
     function () { return servicesUp > 0 && app.getActiveVersionName() !== ""; });
step("reopened", function () {
    reopened = app.getActiveVersionName();
    report("reopened", {"version": reopened, "shapes": folder("Geometry"), "meshes": folder("Meshes"),
                        "solvers": folder("Solvers"), "x": number("Geometry/Sphere", "Position X"),
                        "title": app.getCurrentToolBarTabText()});
});
shot("Reopened");
step("versions", function () { return clickText("Versions"); },
     function () { return found(app.getVersionScreenGeometry(reopened)); });
pause(500);
shot("Versions");
step("search", function () { return clickText("Find..."); });
step("the earlier version", function () { return typeText(EARLIER); },
     function () { return found(app.getVersionScreenGeometry(EARLIER)); });
pause(500);
shot("Found");
step("go back", function () { return clickAt(app.getVersionScreenGeometry(EARLIER), 2); },
     function () { return app.getActiveVersionName() === EARLIER; });
step("went back", function () {
    report("earlier", {"version": app.getActiveVersionName(), "x": number("Geometry/Sphere", "Position X"),
                       "meshes": folder("Meshes"), "solvers": folder("Solvers")});
});
select("Parameters/parameter1");
editProperty("a change on the earlier version", "General", "Value", "5",
             function () { return app.getActiveVersionName().indexOf(".") > 0; });
step("branched", function () {
    report("branched", {"version": app.getActiveVersionName(), "value": propertyValue("Parameters/parameter1", "Value"),
                        "told": app.getOutputText().indexOf("This change opens the branch") >= 0});
});
step("show the branch", function () { return clickText("Versions"); });
pause(800);
shot("Branch");
step("start page", function () { return clickText("Start"); }, function () { return shown("Exit"); });
step("exit", function () { return clickText("Exit") && (console.log("ROAD END") || true); });
"""

# Step 5: a WR-90 waveguide, 60 mm long, of vacuum inside the metal walls of its mesh box and open at both ends, with a
# port on each end face that the user picks in the view; meshed, solved with openEMS, its S-parameters plotted and its
# field at 10 GHz shown.
BUILD_THE_WAVEGUIDE = r"""
var guide = {"Xmin": 0, "Xmax": 0.02286, "Ymin": 0, "Ymax": 0.01016, "Zmin": 0, "Zmax": 0.06};
var SOLVER = "Solvers/OpenEMS1", MESH = "Meshes/Cartesian 1";
function inView(fx, fy, kind, times) {
    var view = app.getViewScreenGeometry("3D");
    if (!found(view)) return false;
    var x = view.x + Math.floor(view.width * fx), y = view.y + Math.floor(view.height * fy);
    hand(kind, kind === "click" ? [x, y, times || 2] : [x, y]);
    return true;
}

press("Modeling:Create:Cuboid");
// The rubberband starts once the modeller has answered.
pause(1500);
step("cuboid corner", function () { return inView(0.45, 0.45, "click"); });
step("cuboid opposite corner", function () { return inView(0.62, 0.6, "move") && inView(0.62, 0.6, "click"); });
step("cuboid height", function () { return inView(0.62, 0.4, "move") && inView(0.62, 0.4, "click"); },
     function () { return has(folder("Geometry"), "Geometry/Cuboid"); });
shot("Waveguide-Drawn");
select("Geometry/Cuboid");
// The drawn box holds the origin, so that each side can be moved there first.
["Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"].forEach(function (side) {
    editProperty("the guide's " + side, "Shape properties", side, String(guide[side]),
                 function () { return number("Geometry/Cuboid", "#" + side) === guide[side]; });
});
chooseProperty("the guide's vacuum", "Solver", "Material", "Materials/Vacuum",
               function () { return propertyValue("Geometry/Cuboid", "Material") === "Materials/Vacuum"; });
press("View:Operations:Reset View");
pause(800);
shot("Waveguide-Guide");

press("Mesh:Cartesian Mesh:Create Cartesian Mesh", function () { return has(folder("Meshes"), MESH); });
select(MESH);
editProperty("the mesh's steps", "Base step width", "Number of steps along diagonal", "130",
             function () { return number(MESH, "Number of steps along diagonal") === 130; });
editProperty("the mesh's frequency", "General", "Maximum frequency", "12e9",
             function () { return number(MESH, "Maximum frequency") === 12e9; });

press("OpenEMS:Solver:Create Solver", function () { return has(folder("Solvers"), SOLVER); });
select(SOLVER);
[["Excitation", "Fmin", "8e9"], ["Excitation", "Fmax", "12e9"], ["Excitation", "Fsamples", "41"],
 ["Simulation", "Max. timesteps", "20000"]].forEach(function (setting) {
    editProperty("the solver's " + setting[1], setting[0], setting[1], setting[2],
                 function () { return number(SOLVER, setting[1]) === parseFloat(setting[2]); });
});
editProperty("the exciting port", "Excitation", "Ports", "1",
             function () { return propertyValue(SOLVER, "Ports") === "1"; });
["Zmin", "Zmax"].forEach(function (side) {
    chooseProperty("the open end at " + side, "Boundaries", side, "PML_8",
                   function () { return propertyValue(SOLVER, side) === "PML_8"; });
});
shot("Waveguide-Solver");

// A port on the end face that the user picks in the view.
function addPort(number, point) {
    var port = SOLVER + "/Ports/" + number;
    select(SOLVER);
    press("OpenEMS:Ports:Add Waveguide Port");
    pause(1000);
    step("point at the face of port " + number, function () { return pointAt(point); });
    pause(800);
    step("pick the face of port " + number, function () { return pickAt(point); });
    pause(800);
    shot("Waveguide-Pick" + number);
    step("finish port " + number, function () { return key("Return"); },
         function () { return has(folder(SOLVER + "/Ports"), port); });
    step("port " + number, function () {
        report("port" + number, {"mode": propertyValue(port, "Mode"), "face": propertyValue(port, "Face name (1)"),
                                 "body": propertyValue(port, "Reference entity (1)")});
    });
}
addPort(1, [guide.Xmax / 2, guide.Ymax / 2, guide.Zmax]);
// The user turns the view with the mouse to see the guide from below.
step("turn the view", function () {
    var view = app.getViewScreenGeometry("3D");
    if (!found(view)) return false;
    var x = view.x + Math.floor(view.width / 2), y = view.y + Math.floor(view.height / 2);
    hand("drag", [x, y + Math.floor(view.height / 4), x, y - Math.floor(view.height / 4)]);
    return true;
});
pause(800);
addPort(2, [guide.Xmax / 2, guide.Ymax / 2, guide.Zmin]);
shot("Waveguide-Ports");

var DUMP = SOLVER + "/Field Dumps/field dump 1";
select(SOLVER);
press("OpenEMS:Field Dumps:Add Field Dump", function () { return has(folder(SOLVER + "/Field Dumps"), DUMP); });
select(DUMP);
editProperty("the dump's frequency", "General", "Frequencies", "10e9",
             function () { return propertyValue(DUMP, "Frequencies") === "10e9"; });

var RESULTS = SOLVER + "/Results", PLOT = RESULTS + "/1D Results/S-Parameter";
var FIELD = RESULTS + "/3D Results/field dump 1(f=1e+10) (1)";
select(SOLVER);
press("OpenEMS:Solver:Run Solver", function () { return has(folder(SOLVER), RESULTS + "/Output"); }, 900);
step("solved", function () {
    var output = app.getOutputText();
    report("solved", {"results": folder(RESULTS), "completed": output.indexOf("OpenEMS solver successfully completed") >= 0,
                      "failed": output.indexOf("ERROR") >= 0});
});
pause(1000);
shot("Waveguide-Solved");

select(PLOT);
pause(1500);
step("plotted", function () { report("plotted", {"plot": found(app.getViewScreenGeometry("S-Parameter"))}); });
shot("Waveguide-SParameters");

select(FIELD);
press("View:Visibility:Show Selected", function () { var node = sceneNode(FIELD); return node && node.attached; });
pause(1500);
step("shown", function () { report("field", sceneNode(FIELD)); });
shot("Waveguide-Field");
"""


STEPS = {"register and create": REGISTER_AND_CREATE, "model the shapes": MODEL_THE_SHAPES,
         "build the capacitor": BUILD_THE_CAPACITOR, "build the waveguide": BUILD_THE_WAVEGUIDE,
         "save and exit": SAVE_AND_EXIT, "reopen and branch": REOPEN_AND_BRANCH}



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
    """One input of the hands. An input that xdotool refuses fails the walk: the steps after it would judge a screen that
    nobody touched."""

    def xdotool(*command):
        done = client.xdotool(*command)
        assert done.returncode == 0, f"xdotool {' '.join(map(str, command))}: {done.stderr}"

    if kind == "click":
        x, y, times = arguments
        xdotool("mousemove", x, y)
        xdotool("click", "--repeat", times, "--delay", 80, "1")
    elif kind == "move":
        xdotool("mousemove", *arguments)
    elif kind == "drag":
        x0, y0, x1, y1 = arguments
        xdotool("mousemove", x0, y0)
        time.sleep(0.3)
        xdotool("mousedown", "1")
        for share in (0.25, 0.5, 0.75, 1.0):
            xdotool("mousemove", round(x0 + (x1 - x0) * share), round(y0 + (y1 - y0) * share))
            time.sleep(0.1)
        xdotool("mouseup", "1")
    elif kind == "type":
        # Without "--", a text such as "-1" is taken for an option, and nothing is typed.
        xdotool("type", "--delay", 40, "--", arguments[0])
    elif kind == "key":
        xdotool("key", arguments[0])
        xdotool("keyup", arguments[0])


def walk(back_end, display, tmp_path, steps, timeout=400, **values):
    """Runs the steps in the real client and returns what it reported, by name. The values are variables of the
    steps' scripts."""
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    script = tmp_path / f"road-{len(list(tmp_path.glob('road-*.js')))}.js"
    values = {"SCREENSHOTS": str(SCREENSHOTS), "USER": USER, "PASSWORD": PASSWORD, "PROJECT": PROJECT} | values
    script.write_text("".join(f"var {name} = {json.dumps(value)};\n" for name, value in values.items()) + RUNNER +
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
            ended = "ROAD END" in output
            assert "TIMEOUT" not in output, output
            assert time.monotonic() < deadline, output
            assert client.process.poll() is None or ended, output
            for number, kind, arguments in re.findall(r"HAND (\d+) (\w+) (.*)$", output, re.MULTILINE):
                if int(number) > done:
                    perform(client, kind, json.loads(arguments))
                    done = int(number)
            if ended:
                break
            time.sleep(0.1)
        if "exit" in steps[-1]:
            # The last step left the client through its Exit button, which ends the session before the client.
            assert client.wait(timeout=120) == 0, client.output()
            output = client.output()
        states = {name: json.loads(value) for name, value in re.findall(r"STATE (\S+) (.*)$", output, re.MULTILINE)}
        return states, output
    finally:
        client.stop()


# Anything that the output window reports as having taken longer than this ("took 1.5 s", "completed in 87 ms") is
# shown in the test's summary. It does not fail the walk: how long a step takes depends on the load of the machine, and
# speed is measured by the benchmarks. The client's own warning, which the check of the logs finds, comes after 30 s.
SLOW_SECONDS = 10
OUTPUT_LINE = re.compile(r'OUTPUT (".*")$', re.MULTILINE)
TOOK = re.compile(r"\b(?:took:?|in) (\d.*)$", re.MULTILINE)
# Both ways in which durations are written: "1 minute 25.419 seconds", and from the largest unit down, "1.01.000 min".
DURATION_WORDS = re.compile(r"(\d+(?:\.\d+)?) (day|hour|minute|second)s?\b")
DURATION_DOTTED = re.compile(r"^(\d+(?:\.\d+)*) (h|min|s|ms)\b")
WORD_SECONDS = {"day": 86400, "hour": 3600, "minute": 60, "second": 1}
DOTTED_UNITS = ["h", "min", "s", "ms"]
DOTTED_SECONDS = [3600, 60, 1, 0.001]


def output_window(log):
    """All that the client's output window showed on the way, from what the runner echoes of it into the log."""
    return "".join(json.loads(text) for text in OUTPUT_LINE.findall(log))


def duration_seconds(text):
    """The duration at the start of the text in seconds; None when it starts with none."""
    if dotted := DURATION_DOTTED.match(text):
        first = DOTTED_UNITS.index(dotted[2])
        fields = dotted[1].split(".")
        if first + len(fields) <= len(DOTTED_UNITS):
            return sum(int(field) * DOTTED_SECONDS[first + n] for n, field in enumerate(fields))
    words = list(DURATION_WORDS.finditer(text))
    if words and words[0].start() == 0:
        return sum(float(number) * WORD_SECONDS[unit] for number, unit in (word.groups() for word in words))
    return None


def slow_reports(window):
    """The lines of the output window that report something as having taken longer than SLOW_SECONDS."""
    return [line[0] for line in re.finditer(r"^.*$", window, re.MULTILINE)
            if (took := TOOK.search(line[0])) and (duration_seconds(took[1]) or 0) > SLOW_SECONDS]


class SlowStep(UserWarning):
    """Something on the way that the output window timed took longer than SLOW_SECONDS."""


def assert_no_complaints(output, back_end, since=None):
    """Nothing on the way was an error or a warning, in the client (its log and its output window) or in the back end
    (in what it logged since the marks, when they are given). What the output window timed as slow is shown as a
    warning of the test."""
    logs = OUTPUT_LINE.sub("", output) + back_end.log_text(since)
    # A record whose text holds a line break goes on in lines of its own.
    records = re.split(r"\n(?=\[|\d{4}/)", logs)
    complaints = [record for record in records if "ERROR" in record or "WARNING" in record]
    window = output_window(output)
    complaints += [f"Output window: {line}" for line in window.splitlines() if "ERROR" in line or "WARNING" in line]
    for line in slow_reports(window):
        warnings.warn(SlowStep(f"Output window, slow: {line}"))
    assert not complaints, "\n".join(complaints)


def test_a_new_user_registers_models_solves_saves_reopens_and_branches(back_end, display, tmp_path):
    states, output = walk(back_end, display, tmp_path,
                          ["register and create", "model the shapes", "build the capacitor", "save and exit"],
                          timeout=600)

    account = back_end.client().log_in(USER, PASSWORD)
    assert account.project(PROJECT)["Type"] == "3D Simulation"
    opened = states["opened"]
    assert opened["view"] and opened["geometry"] == [] and "Materials/PEC" in opened["materials"], opened

    sphere, cuboid = states["sphere"], states["cuboid"]
    assert sphere["r"] > 0 and cuboid["Xmax"] > cuboid["Xmin"] and cuboid["Zmax"] > cuboid["Zmin"], states
    raised = states["raised"]
    assert raised["expression"] == "parameter1" and raised["cuboid"]["Zmax"] == float(raised["height"]), raised
    blend = states["blend"]
    assert float(blend["radius"]) > 0 and blend["edge"], blend
    assert {"Geometry/Sphere/Sphere", "Geometry/Sphere/Cuboid"} <= set(states["subtracted"]), states["subtracted"]
    moved, undone, redone = states["moved"], states["undone"], states["redone"]
    assert moved["x"] == pytest.approx(1, abs=0.25), moved
    assert undone["x"] == 0 and undone["version"] == moved["version"] - 1, undone
    assert redone == moved

    # The ball, a third of the outer sphere's radius, carries 10 V against its 0 V.
    ball, mesh, solved, shown = states["ball"], states["mesh"], states["solved"], states["shown"]
    assert ball["r"] == sphere["r"] and ball["version"] == moved["version"], ball
    assert {"Meshes/Tet 1/Mesh/Sphere", "Meshes/Tet 1/Mesh/Background"} <= set(mesh["items"]), mesh
    assert mesh["selected"] == ["Meshes/Tet 1"], mesh
    # An edge of a quarter of the ball's radius fills the shell between the spheres with some 18,000 tetrahedra.
    assert 5_000 < mesh["Number of tetrahedrons"] < 100_000, mesh
    assert mesh["Number of triangles"] > 0 and mesh["Number of tetrahedrons"] > mesh["Number of nodes"] > 0, mesh
    assert solved["mesh"] == "Meshes/Tet 1" and not solved["failed"], solved
    assert {"Solvers/GetDP1/Output", "Solvers/GetDP1/Results/E-Field",
            "Solvers/GetDP1/Results/Potential/Volume"} <= set(solved["items"]), solved
    assert shown["range"] == [pytest.approx(0, abs=1e-9), pytest.approx(10)], shown
    assert (shown["type"], shown["normal"], shown["cut"]) == ("2D Arrows", "Z", 0), shown
    for picture in (shown["field"], shown["potential"]):
        assert picture["visible"] and picture["loaded"] and picture["attached"], shown
    assert shown["potential"]["selected"] and not shown["field"]["selected"], shown

    saved_version = states["saved"]["version"]
    assert saved_version == str(shown["version"]), states["saved"]
    assert states["saved"]["modified"] == {"BaseTypes.Boolean": False}, states["saved"]
    # The session ends with the client; the hub forgets the project a moment later.
    wait_until(lambda: not account.is_open(PROJECT), seconds=30)

    states, more = walk(back_end, display, tmp_path, ["reopen and branch"], EARLIER=str(undone["version"]))
    output += more
    reopened = states["reopened"]
    assert reopened["version"] == saved_version and reopened["x"] == moved["x"], reopened
    assert set(reopened["shapes"]) >= {"Geometry/Sphere/Sphere", "Geometry/Sphere/Cuboid"}, reopened
    assert set(reopened["meshes"]) == set(mesh["items"]) and set(reopened["solvers"]) == set(solved["items"]), reopened
    earlier = states["earlier"]
    assert earlier == {"version": str(undone["version"]), "x": 0, "meshes": [], "solvers": []}, earlier
    branched = states["branched"]
    assert branched["version"].startswith(earlier["version"] + ".") and branched["value"] == "5", branched
    assert branched["told"], branched

    assert_no_complaints(output, back_end)


def test_a_new_user_builds_a_waveguide_solves_it_and_looks_at_its_results(back_end, display, tmp_path):
    # The walk starts on a back end that has ended the sessions of earlier walks, and answers for its own logs.
    back_end.wait_until_idle()
    marks = back_end.log_marks()
    states, output = walk(back_end, display, tmp_path, ["register and create", "build the waveguide", "save and exit"],
                          timeout=900, USER="grace", PROJECT="Waveguide")

    # A port on each end face, which the user picked in the view.
    assert states["port1"] == {"mode": "TE10", "face": "f6", "body": "Geometry/Cuboid"}, states["port1"]
    assert states["port2"] == {"mode": "TE10", "face": "f5", "body": "Geometry/Cuboid"}, states["port2"]
    solved = states["solved"]
    assert solved["completed"] and not solved["failed"], solved
    results = "Solvers/OpenEMS1/Results"
    assert {f"{results}/1D Results/S-Parameter/S1,1", f"{results}/1D Results/S-Parameter/S2,1",
            f"{results}/3D Results/field dump 1(f=1e+10) (1)"} <= set(solved["results"]), solved
    assert states["plotted"] == {"plot": True}, states["plotted"]
    assert states["field"] == {"visible": True, "selected": True, "loaded": True, "attached": True}, states["field"]
    assert states["saved"]["modified"] == {"BaseTypes.Boolean": False}, states["saved"]
    assert_no_complaints(output, back_end, marks)


def test_the_check_of_the_output_window_reads_durations_as_the_system_writes_them():
    # The texts of the system's two writers of durations, and a line in each of their forms.
    durations = [("0 seconds", 0), ("1.050 seconds", 1.05), ("1 minute 25.419 seconds", 85.419),
                 ("1 day 1 hour 1 minute 1.001 seconds", 90061.001), ("25.02.03.004 h", 90123.004),
                 ("1.01.000 min", 61), ("1.500 s", 1.5), ("999 ms", 0.999), ("59 s", 59), ("2 h", 7200),
                 ("1.2.3.4.5 s", None), ("soon", None)]
    for text, seconds in durations:
        assert duration_seconds(text) == (pytest.approx(seconds) if seconds is not None else None), text
    window = ('Loading plot data took 120 ms\nPrcoessing action "UI.FillPropertyGrid" took 1 minute 25.419 seconds.\n'
              "Block execution took: 9.999 s\nProcessing took: 10.001 s\nData storage completed in 87 ms.\n"
              "Meshes/Tet 1 in 12 parts\n")
    assert slow_reports(window) == ['Prcoessing action "UI.FillPropertyGrid" took 1 minute 25.419 seconds.',
                                    "Processing took: 10.001 s"]


def test_the_check_of_the_logs_fails_on_complaints_and_shows_slow_steps_without_failing():
    class QuietBackEnd:
        def log_text(self, since=None):
            return "2026/01/01 10:00:00 [INFO] started\n"

    def echoed(window):
        return "".join(f"OUTPUT {json.dumps(line)}\n" for line in window)

    slow = echoed(["Meshing took 12.5 s\n", "Data storage completed in 87 ms.\n"])
    with pytest.warns(SlowStep, match="Meshing took 12.5 s"):
        assert_no_complaints(slow, QuietBackEnd())
    with pytest.raises(AssertionError, match="Output window: \\[ERROR\\] no mesh"):
        assert_no_complaints(echoed(["[ERROR] no mesh\n"]), QuietBackEnd())


def test_the_hands_type_a_text_that_begins_with_a_minus_and_fail_on_an_input_that_is_refused(display):
    class Hands:
        def xdotool(self, *arguments):
            return subprocess.run(["xdotool", *map(str, arguments)], env=os.environ | {"DISPLAY": display.name},
                                  capture_output=True, text=True, timeout=60)

    for text in ["-1", "--delay", "-"]:
        perform(Hands(), "type", [text])
    with pytest.raises(AssertionError, match="xdotool key"):
        perform(Hands(), "key", ["no-such-key-name"])
