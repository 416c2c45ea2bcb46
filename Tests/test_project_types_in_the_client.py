"""The real client, under an X server, opens a project of every type one after the other: each time every service
of the type sets up its part of the window, and the title names the project. Across all types, every button of the
ribbon has an icon, and no two buttons look alike; every page of the ribbon fits a full-screen window on the smallest
screen that the client is made for, 1366 by 768 pixels, with every button whole. When the user has left, no log of the
client or of the back end holds a warning or an error."""

import json
import time
from collections import defaultdict

import pytest
from bravine_testing.back_end import back_end  # noqa: F401 (a fixture)
from bravine_testing.client import Client, VirtualDisplay, start_argument
from bravine_testing.sandbox import TESTS_FOLDER

from test_session_types import SERVICES

SCREENSHOTS = TESTS_FOLDER / "screenshots"

# When the services have set up, the screen is saved a moment later, once the window has been drawn again, and the
# next project opens. A project that takes too long fails the script. After the last one, the user leaves by the Exit
# button, and the client's output window tells what it showed.
DRIVER = """
var index = 0;
var waits = 0;
function open() { console.log("OPENING " + NAMES[index]); waits = 0; app.slotOpenSpecificProject(NAMES[index], ""); app.slotRunCustomTimer("wait", 1000); }
app.loginSuccessful.connect(open);
app.servicesUiSetupComplete.connect(function () {
    console.log("SET UP " + NAMES[index]);
    app.slotRunCustomTimer("shot", 1500);
});
app.customTimerTimeout.connect(function (id) {
    if (id === "wait") {
        if (++waits > 180) console.log("TOO LONG FOR " + NAMES[index]);
        else if (waits > 0) app.slotRunCustomTimer("wait", 1000);
        return;
    }
    if (id !== "shot") return;
    waits = -1000000;
    app.saveScreenshot(SCREENSHOTS + "/ProjectType-" + index + ".png");
    console.log("ICONS " + JSON.stringify(ttb.getToolBarButtonIcons()));
    console.log("PAGES " + JSON.stringify({project: NAMES[index], widths: ttb.getToolBarPageWidths(),
                                           cut: ttb.getCutToolBarButtons()}));
    if (++index < NAMES.length) return open();
    console.log("EVERY PROJECT OPENED");
    console.log("OUTPUT WINDOW " + JSON.stringify(app.getOutputText()));
    ttb.triggerToolBarButton("File:Default:Exit");
});
"""


NAMES = [f"{project_type} project" for project_type in SERVICES]

# Buttons under different paths that do one and the same thing, and so rightly show one icon.
SAME_ACTION = [{"File:Default:Settings", "View:UI:Settings"}]


@pytest.fixture(scope="module")
def walk(back_end, tmp_path_factory):
    """The client's output, and the title of each project's window as it was seen, once the client has ended and the
    back end has closed the sessions."""
    headless = back_end.client()
    account = headless.register("vera", "vera's password")
    for name, project_type in zip(NAMES, SERVICES):
        account.create_project(name, project_type)
    scrambled = headless.ask(headless.credentials_url, "Login",
                             {"Username": "vera", "Password": "vera's password", "EncryptedPassword": False})["Password"]
    host, _, port = back_end.url("hub").rpartition(":")
    login = {"UserName": "vera", "UserPassword": scrambled, "SessionToken": "",
             "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    script = tmp_path_factory.mktemp("walk") / "drive.js"
    script.write_text(f"var SCREENSHOTS = {json.dumps(str(SCREENSHOTS))};\nvar NAMES = {json.dumps(NAMES)};\n" + DRIVER)
    display = VirtualDisplay(1366, 768)
    client = Client(display, ["--login", start_argument(login), "--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
    try:
        client.press(client.wait_for_window("Unknown Hub Session Service"), "Return")
        deadline = time.monotonic() + 600
        titled = []
        while "EVERY PROJECT OPENED" not in client.output() and "TOO LONG FOR" not in client.output():
            assert time.monotonic() < deadline and client.process.poll() is None, client.output()
            waiting = [name for name in NAMES if f"SET UP {name}" in client.output() and name not in titled]
            for name in waiting:
                client.wait_for_window(f"{name} - Bravine", timeout=30)
                titled.append(name)
            time.sleep(0.25)
        if "EVERY PROJECT OPENED" in client.output():
            assert client.wait() == 0, client.output()
            back_end.wait_until_idle()
        yield client.output(), titled
    finally:
        client.stop()
        display.stop()


def test_the_real_client_opens_a_project_of_every_type(walk):
    output, titled = walk
    assert "TOO LONG FOR" not in output, output
    assert [line.removeprefix("js: SET UP ") for line in output.splitlines() if line.startswith("js: SET UP ")] == NAMES, output
    assert titled == NAMES


def test_every_button_has_an_icon_that_no_other_button_has(walk):
    output, _ = walk
    icons = {}
    for line in output.splitlines():
        if line.startswith("js: ICONS "):
            icons |= json.loads(line.removeprefix("js: ICONS "))
    assert len(icons) > 100, output
    assert sorted(path for path, digest in icons.items() if not digest) == []
    paths_by_icon = defaultdict(set)
    for path, digest in icons.items():
        paths_by_icon[digest].add(path)
    shared = [sorted(paths) for paths in paths_by_icon.values() if len(paths) > 1 and paths not in SAME_ACTION]
    assert sorted(shared) == []


def test_every_page_of_the_ribbon_fits_the_window_with_every_button_whole(walk):
    output, _ = walk
    pages = [json.loads(line.removeprefix("js: PAGES ")) for line in output.splitlines() if line.startswith("js: PAGES ")]
    assert [page["project"] for page in pages] == NAMES, output
    # The maximised window, less the tool bar's frame.
    assert all(shown > 1326 for page in pages for shown in (width["shown"] for width in page["widths"].values()))
    wide = {(page["project"], name): width for page in pages for name, width in page["widths"].items()
            if width["needed"] > width["shown"]}
    assert wide == {}
    assert [(page["project"], page["cut"]) for page in pages if page["cut"]] == []


def test_the_walk_leaves_no_warning_or_error_in_any_log(walk, back_end):
    output, _ = walk
    lines = output.splitlines()
    assert "js: EVERY PROJECT OPENED" in lines, output
    # Qt and the libraries below write to the terminal; the script's lines are the only ones expected.
    assert [line for line in lines if not line.startswith("js: ")] == []
    assert [line for line in lines if line.startswith("js: OUTPUT WINDOW ")] == ['js: OUTPUT WINDOW ""']
    complaints = []
    for log in sorted(back_end.installation.logs.iterdir()):
        for line in log.read_text(errors="replace").splitlines():
            # The services' records ("[WARNING]", "[ERROR]"), and what the back end's programs write to the terminal.
            if any(word in line.lower() for word in ("warn", "error", "fail")):
                complaints.append(f"{log.name}: {line}")
    assert complaints == []
