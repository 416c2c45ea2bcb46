"""An independent server of the script runner's link, written from its frame format alone: it starts ScriptHost,
accepts its connection and speaks length-prefixed frames with it."""

import json
import os
import socket
import struct
import subprocess
import time

from bravine_testing.sandbox import BIN_FOLDER, DATA_FOLDER_VARIABLES, data_folder_variables


class Runner:
    def __init__(self, folder, arguments=("packages", "1"), environment=None):
        folder.mkdir(parents=True, exist_ok=True)
        self.path = str(folder / "link")
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(self.path)
        self.server.listen(1)
        # The runner cleans up and fills the Python environments of the user's data folder: they must be the test's.
        env = {name: value for name, value in os.environ.items() if name not in DATA_FOLDER_VARIABLES}
        env.update(data_folder_variables(folder / "data"))
        env.update(environment or {})
        self.process = subprocess.Popen([str(BIN_FOLDER / "ScriptHost"), self.path, *arguments], env=env,
                                        cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.server.settimeout(30)
        self.connection, _ = self.server.accept()
        self.connection.settimeout(120)
        self.buffer = b""
        self.outputs = []

    def send(self, message, pieces=1):
        data = message.encode() if isinstance(message, str) else message
        frame = struct.pack(">i", len(data)) + data
        step = max(1, len(frame) // pieces)
        for start in range(0, len(frame), step):
            self.connection.sendall(frame[start:start + step])
            if pieces > 1:
                time.sleep(0.02)

    def receive(self):
        """The next message of any kind, with the time it arrived; None when the link closed."""
        while True:
            if len(self.buffer) >= 4:
                (length,) = struct.unpack(">i", self.buffer[:4])
                if len(self.buffer) >= 4 + length:
                    message = self.buffer[4:4 + length]
                    self.buffer = self.buffer[4 + length:]
                    return message.decode("utf-8"), time.monotonic()
            chunk = self.connection.recv(1 << 20)
            if not chunk:
                return None
            self.buffer += chunk

    def reply(self):
        """The next message that is no output; the output before it is kept in `outputs` with arrival times."""
        while True:
            received = self.receive()
            if received is None:
                return None
            text, arrived = received
            if text.startswith("OUTPUT:"):
                self.outputs.append((text[len("OUTPUT:"):], arrived))
            else:
                return json.loads(text)

    def request(self, **members):
        self.send(json.dumps(members))
        return self.reply()

    def output_text(self):
        return "".join(text for text, _ in self.outputs)

    def initialize_core(self):
        assert self.request(action="Initialize", **{"Service.Name": "CstLinkService", "Session.Count": 3,
                                                   "Service.ID": 4})["What"] == "Initialisation succeeded"

    def command(self, text):
        return self.request(action="Python.Execute.Command", **{"Python.Command": text})

    def wait(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.connection.close()
        self.server.close()
