"""The road of a new user through a "Data Pipeline" project, in the real client under an X server against a whole back
end: import a CSV table and classify its columns into a series, draw a pipeline from the block picker that reads the
series and stores it again with a plot, run it, and look at the plot.

Every input is a real mouse or key event, aimed and checked by the client's script engine as in the main road, whose
runner, hands and walk this test uses."""

import csv
import io
import math

import pytest
import test_main_road as road

from bravine_testing.client import VirtualDisplay

PROJECT = "Lowpass"
TABLE = "Text Files/lowpass.csv"
CAMPAIGN = "Table Content Classification/Campaign Metadata"
SERIES = "Dataset/Series Metadata_1"
PIPELINE = "Data Processing/Pipeline"
EDITOR = "Pipeline"
IMPORT_PAGE = "Import Parameterized Data"

# A first-order low-pass with its corner at 1 kHz, as a spreadsheet writes it: commas between the columns.
ROWS = [(100 * 2 ** (step / 2), -10 * math.log10(1 + (100 * 2 ** (step / 2) / 1000) ** 2)) for step in range(11)]
TEXT = "Frequency [Hz],Gain [dB]\n" + "".join(f"{f:.6g},{gain:.6g}\n" for f, gain in ROWS)

COMMON = r"""
function pipelineShot(name) {
    step("screenshot " + name, function () { app.saveScreenshot(SCREENSHOTS + "/DataPipelineRoad-" + name + ".png"); });
}
function locked() { return !ttb.isToolBarButtonEnabled("Data Processing:Pipeline Handling:Run"); }
// The picture of a picker entry lies above its title.
function dragEntry(title, fx, fy) {
    var label = app.getTextScreenGeometry(title), view = app.getViewScreenGeometry(EDITOR);
    if (!found(label) || !found(view)) return false;
    hand("drag", [label.x + Math.floor(label.width / 2), label.y - 20,
                  view.x + Math.floor(view.width * fx), view.y + Math.floor(view.height * fy)]);
    return true;
}
// A double click on one connector starts a connection, one on another ends it.
function connector(item, name) { return app.getGraphicsItemScreenGeometry(EDITOR, item, name); }
function blockNames() { return folder(PIPELINE + "/Blocks"); }
// Selects a cell and the ones below it, as far as the table goes.
function selectColumnFrom(cell, rows) {
    step("cells below " + cell, function () {
        if (!clickText(cell)) return false;
        for (var row = 1; row < rows; ++row) key("shift+Down");
        return true;
    });
}
function classify(kind, until) {
    step("classify as " + kind, function () {
        return clickButton(IMPORT_PAGE + ":Table Selection Classification:" + kind);
    }, until);
}
// A list property holds its choice as "Current".
function chosen(entity, name) {
    function search(value) {
        if (value === null || typeof value !== "object") return undefined;
        if (value["Name"] === name && value["Current"] !== undefined) return value["Current"];
        for (var key in value) {
            var found = search(value[key]);
            if (found !== undefined) return found;
        }
        return undefined;
    }
    return search(properties(entity));
}
function chooseInList(label, group, name, entry, until) {
    step(label + ": open the list", function () { return clickAt(app.getPropertyGridValueScreenGeometry(group, name)); },
         function () { return shown(entry); });
    step(label, function () { return clickText(entry); }, function () { return until() && !locked(); });
}
"""

# The login dialog, the registration and a new "Data Pipeline" project.
REGISTER_AND_CREATE = r"""
step("switch to registration", function () { return clickText("Switch to Registration"); },
     function () { return shown("Confirm Password:"); });
step("user name", function () { return typeText(USER); });
step("password", function () { return key("Tab") && typeText(PASSWORD); });
step("confirmation", function () { return key("Tab") && typeText(PASSWORD); });
step("register", function () { return clickText("Register"); },
     function () { return shown("The account was created successfully."); });
step("acknowledge", function () { return clickText("OK"); }, function () { return shown("Login"); });
step("log in", function () { return clickText("Login"); }, function () { return loggedIn; });
step("create", function () { return clickText("Create"); }, function () { return shown("Data Pipeline"); });
step("project type", function () { return clickText("Data Pipeline"); });
pause(300);
step("project name", function () {
    var label = app.getTextScreenGeometry("Project Name:");
    return clickAt(label, 1, label.width + 60);
});
step("type the name", function () { return typeText(PROJECT); });
step("create it", function () { return clickText("Create"); }, function () { return servicesUp > 0; });
pause(1000);
pipelineShot("Opened");
"""

# The table is imported from a file, its columns classified as parameter and quantity, and turned into a series.
IMPORT_THE_TABLE = r"""
step("model page", function () { return clickText("Model"); },
     function () { return found(ttb.getToolBarButtonScreenGeometry("Model:Import:Import CSV File")); });
step("import", function () { return clickButton("Model:Import:Import CSV File"); },
     function () { return shown("Files of type:"); });
pipelineShot("FileDialog");
step("choose the file", function () { return typeText(CSV_FILE) && key("Return"); },
     function () { return app.findNavigationTreeItemByName(TABLE) != 0; });
select(TABLE);
step("the table", function () { return clickText("lowpass.csv - Table"); }, function () { return shown("3200"); });
pause(500);
pipelineShot("Table");
selectColumnFrom("100", ROW_COUNT);
step("classification page", function () { return clickText(IMPORT_PAGE); },
     function () { return found(ttb.getToolBarButtonScreenGeometry(IMPORT_PAGE + ":Data Import:Metadata Merge")); });
classify("Parameter", function () {
    return has(folder(CAMPAIGN), CAMPAIGN + "/Series Metadata_1/Parameterset/Frequency [Hz]") && !locked();
});
selectColumnFrom(GAIN_CELL, ROW_COUNT);
classify("Quantity", function () {
    return has(folder(CAMPAIGN), CAMPAIGN + "/Series Metadata_1/Quantityset/Gain [dB]") && !locked();
});
pause(500);
pipelineShot("Classified");
step("into a series", function () {
    return clickButton(IMPORT_PAGE + ":Data Import:Turn Classifications into Datasets");
}, function () { return has(folder("Dataset"), SERIES) && app.getOutputText().indexOf("Creation of dataset finished") >= 0; });
step("imported", function () { report("imported", {"dataset": folder("Dataset")}); });
"""

# A pipeline drawn from the picker: a query of the series, whose records are stored again with a plot.
DRAW_THE_PIPELINE = r"""
// The project navigation shows a folder of the same name, so the page's tab is found between its neighbours.
step("pipeline page", function () {
    var left = app.getTextScreenGeometry("Model"), right = app.getTextScreenGeometry(IMPORT_PAGE);
    if (!found(left) || !found(right)) return false;
    hand("click", [Math.floor((left.x + left.width + right.x) / 2), left.y + Math.floor(left.height / 2), 1]);
    return true;
},
     function () { return found(ttb.getToolBarButtonScreenGeometry("Data Processing:Pipeline Handling:Create Pipeline")); });
step("create the pipeline", function () { return clickButton("Data Processing:Pipeline Handling:Create Pipeline"); },
     function () { return app.findNavigationTreeItemByName(PIPELINE) != 0 && !locked(); });
select(PIPELINE);
step("the editor", function () { return found(app.getViewScreenGeometry(EDITOR)); },
     function () { return shown("Control Blocks"); });
step("open the control blocks", function () { return clickAt(app.getTextScreenGeometry("Control Blocks"), 1, -10); },
     function () { return shown("Database"); });
step("the database blocks", function () { return clickText("Database"); }, function () { return shown("Database Access"); });
pipelineShot("Picker");
step("drop the query", function () { return dragEntry("Database Access", 0.2, 0.3); },
     function () { return has(blockNames(), PIPELINE + "/Blocks/Database Access") && !locked(); });
step("drop the storage", function () { return dragEntry("Store in Database", 0.6, 0.4); },
     function () { return has(blockNames(), PIPELINE + "/Blocks/Store in Database") && !locked(); });
pause(500);
step("start the connection", function () { return clickAt(connector("EntityBlockDatabaseAccess", "Output"), 2); });
step("draw it", function () {
    var from = connector("EntityBlockDatabaseAccess", "Output"), to = connector("EntityBlockStorage", "Input");
    if (!found(from) || !found(to)) return false;
    hand("move", [Math.floor((from.x + to.x) / 2), Math.floor((from.y + to.y) / 2)]);
    return true;
});
pause(300);
pipelineShot("Connecting");
step("end the connection", function () { return clickAt(connector("EntityBlockStorage", "Input"), 2); },
     function () { return folder(PIPELINE + "/Connections").length === 1 && !locked(); });
pause(500);
pipelineShot("Connected");

// The query reads the series of this project; its quantity follows.
step("the query", function () { return clickAt(app.getGraphicsItemScreenGeometry(EDITOR, "EntityBlockDatabaseAccess", "")); });
step("its properties", function () { return clickText("Properties"); },
     function () { return found(app.getPropertyGridValueScreenGeometry("Dataset", "Project name")); });
chooseInList("the project", "Dataset", "Project name", "<Current project>", function () {
    return chosen(PIPELINE + "/Blocks/Database Access", "Measurement series") === SERIES;
});
pipelineShot("Query");
step("the storage", function () { return clickAt(app.getGraphicsItemScreenGeometry(EDITOR, "EntityBlockStorage", "")); },
     function () { return found(app.getPropertyGridValueScreenGeometry("General", "Create plot")); });
step("with a plot", function () { return clickAt(app.getPropertyGridValueScreenGeometry("General", "Create plot"), 1, 8); },
     function () { return propertyValue(PIPELINE + "/Blocks/Store in Database", "Create plot") === true && !locked(); });
step("plot name: into the field", function () { return clickProperty("General", "Plot name"); });
step("plot name", function () { return key("ctrl+a") && typeText("Gain") && key("Return"); },
     function () { return propertyValue(PIPELINE + "/Blocks/Store in Database", "Plot name") === "Gain" && !locked(); });
pipelineShot("Storage");
"""

# A solver runs the pipeline, and the stored series is plotted.
RUN_AND_PLOT = r"""
step("add a solver", function () { return clickButton("Data Processing:Pipeline Handling:Add Solver"); },
     function () { return app.findNavigationTreeItemByName("Solvers/Pipeline Solver") != 0 && !locked(); });
step("back to the tree", function () { return clickText("Project navigation"); });
select("Solvers/Pipeline Solver");
step("its properties", function () { return clickText("Properties"); },
     function () { return found(app.getPropertyGridValueScreenGeometry("Pipeline", "Pipeline to run")); });
chooseInList("the pipeline to run", "Pipeline", "Pipeline to run", PIPELINE, function () {
    return chosen("Solvers/Pipeline Solver", "Pipeline to run") === PIPELINE;
});
step("run", function () { return clickButton("Data Processing:Pipeline Handling:Run"); }, function () {
    return app.getOutputText().indexOf("Pipeline executed successfull.") >= 0 && !locked();
});
pause(500);
pipelineShot("Run");
step("back to the tree", function () { return clickText("Project navigation"); });
select("Plots/Gain");
step("the plot", function () { return found(app.getViewScreenGeometry("Gain")); },
     function () { return app.getOutputText().indexOf("Loading plot data took") >= 0; });
pause(1000);
pipelineShot("Plot");
step("plotted", function () {
    report("plotted", {"plots": folder("Plots"), "report": folder("Solvers/Pipeline Solver"),
                       "output": app.getOutputText()});
});
"""

# The plot's axes, switched in the grid. The plot tells the model what its automatic axes show.
PLOT_AXES = r"""
function axisValue(group, name) {
    function search(value) {
        if (value === null || typeof value !== "object") return undefined;
        if (value["Name"] === group && value["Properties"])
            for (var i = 0; i < value["Properties"].length; ++i)
                if (value["Properties"][i]["Name"] === name) return value["Properties"][i]["Value"];
        for (var key in value) {
            var found = search(value[key]);
            if (found !== undefined) return found;
        }
        return undefined;
    }
    return search(properties("Plots/Gain"));
}
function axes() {
    return {"x": [axisValue("X axis", "Min"), axisValue("X axis", "Max")],
            "y": [axisValue("Y axis", "Min"), axisValue("Y axis", "Max")], "output": app.getOutputText()};
}
function toggleYAxis(label, name, until) {
    step(label + ": the grid", function () { return clickText("Properties"); },
         function () { return found(app.getPropertyGridValueScreenGeometry("Y axis", name)); });
    step(label, function () { return clickAt(app.getPropertyGridValueScreenGeometry("Y axis", name), 1, 8); }, until);
    pause(1500);
    pipelineShot(label);
    step(label + ": read", function () { report(label, axes()); });
}
step("drawn", function () { return axisValue("Y axis", "Max") < 1e300; });
step("linear: read", function () { report("linear", axes()); });
toggleYAxis("LogY", "Logscale", function () {
    return axisValue("Y axis", "Logscale") === true && app.getOutputText().indexOf("logarithmic y axis") >= 0;
});
toggleYAxis("LinearY", "Logscale", function () {
    return axisValue("Y axis", "Logscale") === false && axisValue("Y axis", "Max") < 1;
});
toggleYAxis("FixedY", "Autoscale", function () { return axisValue("Y axis", "Autoscale") === false; });
// A polar plot tells the radius it draws, as a Cartesian one its axes.
chooseInList("Polar", "General", "Plot type", "Polar", function () {
    return axisValue("r axis", "Min") !== axisValue("r axis", "Max");
});
pause(1500);
pipelineShot("Polar");
step("Polar: read", function () { report("Polar", {"r": [axisValue("r axis", "Min"), axisValue("r axis", "Max")]}); });
"""

# The user leaves through Exit, which ends the session before the client: a client stopped under a live session is a
# failed service to the site, which it logs as an error at its next health check.
LEAVE = r"""
step("start page", function () { return clickText("Start"); }, function () { return shown("Exit"); });
step("exit", function () { return clickText("Exit") && (console.log("ROAD END") || true); });
"""

road.STEPS.update({"pipeline helpers": COMMON, "register and create a pipeline project": REGISTER_AND_CREATE,
                   "import the table": IMPORT_THE_TABLE, "draw the pipeline": DRAW_THE_PIPELINE,
                   "run and plot": RUN_AND_PLOT, "plot axes": PLOT_AXES, "leave and exit": LEAVE})


@pytest.fixture(scope="module")
def display():
    # A screen as wide as an engineer's: the classification page of the ribbon is wider than 1600 pixels.
    display = VirtualDisplay(1920, 1080)
    yield display
    display.stop()


back_end = road.back_end


def stored_points(account, series_name):
    """For each series of that name, by quantity label, its points as (parameter value, value) in storage order."""
    collection = account.project(PROJECT)["Collection"]
    with account.database() as database:
        projects = database.Projects
        found = []
        for series in projects[collection].find({"SchemaType": "EntityMetadataSeries", "SeriesName": series_name}):
            [parameter] = series["Parameters"]
            found.append({quantity["name"]: [
                (point[str(parameter["uid"])], point["Values"]) for point in projects[collection + ".results"].find(
                    {"Series": series["SeriesIndex"], "Quantity": quantity["uid"]}, sort=[("_id", 1)])]
                for quantity in series["Quantities"]})
    return found


def test_a_new_user_imports_a_table_draws_a_pipeline_runs_it_and_plots_the_result(back_end, display, tmp_path):
    table = tmp_path / "lowpass.csv"
    table.write_text(TEXT)
    rows = list(csv.reader(io.StringIO(TEXT)))
    variables = {"PROJECT": PROJECT, "CSV_FILE": str(table), "TABLE": TABLE, "CAMPAIGN": CAMPAIGN, "SERIES": SERIES,
                 "PIPELINE": PIPELINE, "EDITOR": EDITOR, "IMPORT_PAGE": IMPORT_PAGE, "ROW_COUNT": len(rows) - 1,
                 "GAIN_CELL": rows[1][1]}
    states, output = road.walk(back_end, display, tmp_path, [
        "pipeline helpers", "register and create a pipeline project", "import the table", "draw the pipeline",
        "run and plot", "plot axes", "leave and exit"], timeout=700, **variables)

    assert SERIES in states["imported"]["dataset"], states["imported"]
    # The query's records are stored again under the name of the series they came from, with the values of the file
    # as Python's csv module reads them.
    expected = {"Gain": [(float(f), float(gain)) for f, gain in rows[1:]]}
    assert stored_points(back_end.client().log_in(road.USER, road.PASSWORD), SERIES) == [expected, expected]
    plotted = states["plotted"]
    assert "Plots/Gain" in plotted["plots"] and "Plots/Gain/Series Metadata_1" in plotted["plots"], plotted["plots"]
    assert "Solvers/Pipeline Solver/Report" in plotted["report"], plotted["report"]
    assert "Storing data into series: Dataset/Series Metadata_1." in plotted["output"], plotted["output"]

    # A logarithmic axis says which curve it cannot show, and the other axis keeps its range.
    gains = [gain for _, gain in expected["Gain"]]
    linear, log = states["linear"], states["LogY"]
    assert linear["y"][0] <= min(gains) and linear["y"][1] >= max(gains) and linear["y"][1] - linear["y"][0] < 20, linear
    assert ('"Plots/Gain": the logarithmic y axis cannot show "Series Metadata_1 (Gain)", whose values all lie at or below 0.'
            in log["output"]), log["output"]
    assert log["x"] == linear["x"] and linear["x"][0] <= ROWS[0][0] and linear["x"][1] >= ROWS[-1][0], (linear, log)
    # Fixing the range keeps the range drawn.
    assert states["LinearY"]["y"] == linear["y"] and states["FixedY"]["y"] == linear["y"], states
    # So does the radius of a polar plot.
    radius = states["Polar"]["r"]
    assert radius[0] <= min(gains) and radius[1] >= max(gains), radius

    road.assert_no_complaints(output, back_end)
