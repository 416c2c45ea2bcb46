"""The real desktop client under a virtual X display, driven by its start script and by real input events."""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from .sandbox import BIN_FOLDER, DATA_FOLDER_VARIABLES, data_folder_variables


def start_argument(value):
    """A value as the client's start arguments carry it: JSON in URL-safe Base64 without padding."""
    return base64.urlsafe_b64encode(json.dumps(value).encode()).decode().rstrip("=")

class VirtualDisplay:
    """An X server with Mesa's OpenGL, on a display number that the server itself chooses."""

    def __init__(self, width=1600, height=1000):
        # With -displayfd the server takes a free display under its own lock and writes the number once it accepts
        # clients, so two tests that start side by side never share one.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "+extension", "GLX"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self._read_display_number()
        if number is None:
            self.process.kill()
            self.process.wait()
            self.process.stdout.close()
            raise RuntimeError("No X display could be started")
        self.name = f":{number}"

    def _read_display_number(self):
        deadline = time.monotonic() + 20
        text = b""
        while time.monotonic() < deadline and not text.endswith(b"\n"):
            ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            piece = os.read(self.process.stdout.fileno(), 16)
            if not piece:
                break
            text += piece
        return int(text) if text.strip().isdigit() else None

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        self.process.stdout.close()


class Client:
    """One client process with a settings folder of its own. Input goes through xdotool, as a user's would."""

    def __init__(self, display, arguments=(), environment=None):
        self.display = display
        self.folder = Path(tempfile.mkdtemp(prefix="bravine-client-"))
        # A login session has a private runtime folder, and Qt warns when there is none.
        (self.folder / "runtime").mkdir(mode=0o700)
        inherited = {name: value for name, value in os.environ.items() if name not in DATA_FOLDER_VARIABLES}
        self.environment = inherited | data_folder_variables(self.folder / "data") | {
            "DISPLAY": display.name,
            "XDG_CONFIG_HOME": str(self.folder / "config"),
            "XDG_CACHE_HOME": str(self.folder / "cache"),
            "XDG_RUNTIME_DIR": str(self.folder / "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LIBGL_ALWAYS_SOFTWARE": "1",
            # As the launcher starts it: without the database driver's shared memory statistics.
            "MONGOC_DISABLE_SHM": "1",
        } | (environment or {})
        self.log = self.folder / "client.log"
        with open(self.log, "wb") as output:
            self.process = subprocess.Popen([BIN_FOLDER / "DesktopClient", *map(str, arguments)], env=self.environment,
                                            stdout=output, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *map(str, arguments)], env=self.environment, capture_output=True, text=True,
                              timeout=60)

    def wait_for_window(self, name="", timeout=60):
        """The id of a visible, titled window of this client whose title contains the name."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            # Qt keeps windows of its own without a title, which no user sees.
            for window in self.xdotool("search", "--onlyvisible", "--pid", self.process.pid).stdout.split():
                title = self.xdotool("getwindowname", window).stdout.strip()
                if title and name in title:
                    return window
            if self.process.poll() is not None:
                raise RuntimeError(f"The client ended with {self.process.returncode}:\n{self.output()}")
            time.sleep(0.1)
        raise TimeoutError(f"No window \"{name}\" appeared:\n{self.output()}")

    def press(self, window, key):
        """A key event sent to the window, which needs no window manager to have the focus."""
        self.xdotool("key", "--window", window, key)
        # A window that has the focus gets the key through the server's test extension. When the press closes it,
        # xdotool sends the release to the window that is gone, the server keeps the key down and repeats it into
        # whichever window comes next, which then sees the key pressed without anyone pressing it.
        self.xdotool("keyup", key)

    def wait(self, timeout=60):
        """The exit code, modulo 256 as every parent sees it."""
        return self.process.wait(timeout=timeout)

    def output(self):
        return self.log.read_text(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
