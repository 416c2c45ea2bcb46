"""Opening an empty "3D Simulation" project in the real client under an X server, from the request until the window
unlocks, against starting the project's service processes side by side until each of them listens.

The goal: opening takes at most 1 s plus 3 times as long as the start. Also reported: the memory of the session, as
the sum of the resident sizes of the client and of every process that the site started for the session.
"""

import json
import os
import re
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd
from bravine_testing.client import Client, VirtualDisplay, start_argument
from bravine_testing.host import HOST_PROGRAM, wait_until
from bravine_testing.sandbox import BIN_FOLDER, reserve_port

RUNS = 5
PROJECT_TYPE = "3D Simulation"
SERVICES = ["Model", "PipelineService", "PhreecRunnerService", "GeometryModelerService", "VisualDataService",
            "OrthoGridService", "VolumeMesherService", "GetdpRunnerService", "FdtdSolverService"]

OPENING = """
app.loginSuccessful.connect(function () {
    console.log("OPENING " + Date.now());
    app.slotOpenSpecificProject(PROJECT, "");
});
app.servicesUiSetupComplete.connect(function () {
    console.log("UNLOCKED " + Date.now());
    app.slotRunCustomTimer("exit", 2000);
});
app.customTimerTimeout.connect(function (id) {
    if (id === "exit") ttb.triggerToolBarButton("File:Default:Exit");
});
"""


def resident_bytes(pid):
    try:
        status = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return 0
    return int(status.split("VmRSS:")[1].split()[0]) * 1024


def start_side_by_side(variables, folder):
    """Seconds from starting every service process at once until the last of them listens, as the site starts them."""
    processes, outputs = [], []
    start = time.perf_counter()
    for name in SERVICES:
        output = folder / f"{name}.out"
        outputs.append(output)
        url = f"127.0.0.1:{reserve_port()}"
        with output.open("wb") as stream:
            library = BIN_FOLDER / f"{name}.so"
            processes.append(subprocess.Popen([HOST_PROGRAM, library, url, "", "", ""], cwd=folder, env=variables,
                                              stdin=subprocess.DEVNULL, stdout=stream, stderr=subprocess.STDOUT))
    try:
        waiting = set(range(len(SERVICES)))
        while waiting:
            for index in list(waiting):
                if "HTTPS Server listening" in outputs[index].read_text(errors="replace"):
                    waiting.discard(index)
                elif processes[index].poll() is not None:
                    raise RuntimeError(f"{SERVICES[index]} ended: {outputs[index].read_text(errors='replace')}")
            time.sleep(0.002)
        return time.perf_counter() - start
    finally:
        for process in processes:
            process.kill()
            process.wait()


def open_once(back_end, display, login, script, account, project):
    """Seconds until the window unlocks, and the session's resident bytes by process."""
    client = Client(display, ["--login", start_argument(login), "--script", script],
                    {"BRAVINE_CA_CERT": str(back_end.installation.client_files / "ca.pem"),
                     "BRAVINE_CERT_KEY": str(back_end.installation.client_files / "certificateKeyFile.pem")})
    try:
        try:
            client.press(client.wait_for_window("Unknown Hub Session Service", timeout=20), "Return")
        except TimeoutError:
            pass
        wait_until(lambda: "UNLOCKED" in client.output(), seconds=300)
        output = client.output()
        opening = int(re.search(r"OPENING (\d+)", output)[1])
        unlocked = int(re.search(r"UNLOCKED (\d+)", output)[1])
        memory = {"DesktopClient": resident_bytes(client.process.pid)}
        for pid, name in back_end.session_processes().items():
            memory[f"{name} ({pid})"] = resident_bytes(pid)
        client.wait(timeout=120)
    finally:
        client.stop()
    wait_until(lambda: not account.is_open(project), seconds=120)
    back_end.wait_until_idle()
    return (unlocked - opening) / 1000, memory


with tempfile.TemporaryDirectory() as folder:
    folder = Path(folder)
    with BackEnd(folder / "installation") as back_end:
        headless = back_end.client()
        account = headless.register("otto", "otto's password")
        account.create_project("Empty", PROJECT_TYPE)
        scrambled = headless.ask(headless.credentials_url, "Login", {
            "Username": "otto", "Password": "otto's password", "EncryptedPassword": False})["Password"]
        host, _, port = back_end.url("hub").rpartition(":")
        login = {"UserName": "otto", "UserPassword": scrambled, "SessionToken": "",
                 "HSS": {"Name": "Local", "Url": host, "Port": port, "Auth": "Username/Password"}}
        script = folder / "open.js"
        script.write_text(f"var PROJECT = {json.dumps('Empty')};\n" + OPENING)

        variables = os.environ | back_end.installation.certificate_variables | {"MONGOC_DISABLE_SHM": "1"}
        (folder / "hosts").mkdir()
        starts = [start_side_by_side(variables, folder / "hosts") for _ in range(RUNS)]

        display = VirtualDisplay()
        try:
            openings, memories = [], []
            for _ in range(RUNS):
                seconds, memory = open_once(back_end, display, login, script, account, "Empty")
                openings.append(seconds)
                memories.append(memory)
        finally:
            display.stop()

start, opening = statistics.median(starts), statistics.median(openings)
limit = 1 + 3 * start
print(f"starting the {len(SERVICES)} service processes side by side: {start * 1e3:.0f} ms "
      f"(median of {RUNS}: {', '.join(f'{s * 1e3:.0f}' for s in starts)})")
print(f"opening until the window unlocks: {opening * 1e3:.0f} ms "
      f"(median of {RUNS}: {', '.join(f'{s * 1e3:.0f}' for s in openings)})")
last = memories[-1]
for name, size in sorted(last.items(), key=lambda item: -item[1]):
    print(f"  {name:<40} {size / 2**20:7.1f} MB")
print(f"memory of the session: {sum(last.values()) / 2**20:.0f} MB in {len(last)} processes "
      f"(totals of the runs: {', '.join(f'{sum(m.values()) / 2**20:.0f}' for m in memories)} MB)")
print(f"opening against 1 s + 3 x the start ({limit * 1e3:.0f} ms): {opening / limit:.2f} (goal: at most 1)")
