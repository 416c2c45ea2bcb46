"""Runs a service library in the real host."""

import http.client
import os
import subprocess
import tempfile
import time
from pathlib import Path

from .sandbox import BIN_FOLDER, DATA_FOLDER_VARIABLES, data_folder_variables, release_port, reserve_port

HOST_PROGRAM = BIN_FOLDER / "bravine"


def wait_until(condition, seconds=60):
    """Returns the first true result of `condition`."""
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"Still waiting after {seconds} s")
        time.sleep(0.02)
    return result


class HostedService:
    """A host process that listens on a free port when the constructor returns, and ends with the `with` block.

    "{url}" in an argument stands for the service's address. A variable whose value is None is unset. The host runs
    in a private folder, or in the given one, and keeps the data that it stores for the user in the private one.
    """

    def __init__(self, library, certificates, arguments=("{url}",), variables=None, program=HOST_PROGRAM, port=None,
                 folder=None):
        self.certificates = certificates
        self.port = port or reserve_port()
        # A port that the caller chose stays the caller's, who may start another service on it.
        self._owns_port = port is None
        self.url = f"127.0.0.1:{self.port}"
        self._folder = tempfile.TemporaryDirectory()
        self._output, self._errors = Path(self._folder.name, "output"), Path(self._folder.name, "errors")

        inherited = {name: value for name, value in os.environ.items() if name not in DATA_FOLDER_VARIABLES}
        environment = {**inherited, **data_folder_variables(Path(self._folder.name) / "user-data"),
                       **certificates.variables, **(variables or {})}
        command = [program, library, *(str(argument).replace("{url}", self.url) for argument in arguments)]
        with self._output.open("wb") as output, self._errors.open("wb") as errors:
            self.process = subprocess.Popen(
                command, cwd=folder or self._folder.name, stdin=subprocess.DEVNULL, stdout=output, stderr=errors,
                env={name: value for name, value in environment.items() if value is not None})
        try:
            wait_until(lambda: "HTTPS Server listening" in self.output or self.process.poll() is not None)
            if self.process.poll() is not None:
                raise RuntimeError(f"The host ended with {self.process.returncode}: {self.errors}")
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        self.process.kill()
        self.process.wait()
        self._folder.cleanup()
        if self._owns_port:
            release_port(self.port)

    @property
    def output(self):
        return self._output.read_text(errors="replace")

    @property
    def errors(self):
        return self._errors.read_text(errors="replace")

    @property
    def descriptor_count(self):
        return len(os.listdir(f"/proc/{self.process.pid}/fd"))

    @property
    def peak_memory(self):
        """In bytes."""
        status = Path(f"/proc/{self.process.pid}/status").read_text()
        return int(status.split("VmHWM:")[1].split()[0]) * 1024

    def connect(self, with_certificate=True):
        context = self.certificates.client_context(with_certificate)
        return http.client.HTTPSConnection("127.0.0.1", self.port, context=context, timeout=120)

    def post(self, body, route="execute"):
        """The text of the answer to one request on a connection of its own."""
        connection = self.connect()
        try:
            connection.request("POST", f"/{route}", body.encode(), {"Content-Type": "application/json"})
            return connection.getresponse().read().decode()
        finally:
            connection.close()
