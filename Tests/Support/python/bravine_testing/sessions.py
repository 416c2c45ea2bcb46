"""What the tests of the session services and of the relay share. A test file imports the fixtures that it uses."""

import asyncio
import contextlib
import json

import pytest
import websockets

from .certificates import Certificates
from .host import HostedService
from .peers import ScriptedPeer, status
from .sandbox import BIN_FOLDER, reserve_port

PASSWORDS = {"ada": "ada's password", "bob": "bob's password"}
SETTINGS = {"ada": "Settings-1", "bob": "Settings-2"}


def collection_of(project):
    """Names with the same initial are those of one project."""
    return f"Data-{project[0]}"


def session_id(project):
    return f"{project}:{collection_of(project)}"


@pytest.fixture(scope="session")
def certificates(tmp_path_factory):
    return Certificates(tmp_path_factory.mktemp("certificates"))


@pytest.fixture
def keep():
    """Enters a context until the test ends."""
    with contextlib.ExitStack() as stack:
        yield stack.enter_context


def credential_service(certificates):
    """Knows the accounts of PASSWORDS, with their settings collections in SETTINGS. Both may open any project but "Private", which is ada's alone. The projects
    are "Hierarchical", unless the peer's `project_types` say otherwise."""
    project_types = {}

    def authorize(request):
        user = request.get("LoggedInUsername")
        by_password = user in PASSWORDS and request.get("LoggedInUserPassword") == PASSWORDS[user]
        if not by_password and request.get("AuthToken") != f"token of {user}":
            return {"error": 1, "description": "Wrong login"}
        if request["ProjectName"] == "Private" and user != "ada":
            return status("Failed", "No access")
        return status("Ok", {"Username": user, "Collection": collection_of(request["ProjectName"]),
                             "ProjectType": project_types.get(request["ProjectName"], "Hierarchical"),
                             "settingsCollectionName": SETTINGS.get(user, f"Settings-of-{user}")})

    peer = ScriptedPeer(certificates, {"Session.Authorize": authorize})
    peer.project_types = project_types
    return peer


def opening(project, user="ada"):
    """The members that both requests for a new session have."""
    return {"Session.ID": session_id(project), "User.Name": user,
            "LoggedInUsername": user, "LoggedInUserPassword": PASSWORDS[user]}


def start_hub(certificates, credentials_url, database="127.0.0.1:1", logger="", **options):
    arguments = (logger, "{url}", database, credentials_url, reserve_port())
    return HostedService(BIN_FOLDER / "HubSessionService.so", certificates, arguments, **options)


def start_relay(certificates, websocket_url=None, **options):
    websocket_url = websocket_url or f"127.0.0.1:{reserve_port()}"
    relay = HostedService(BIN_FOLDER / "SocketForwarder.so", certificates, ("{url}", websocket_url), **options)
    relay.websocket_url = websocket_url
    return relay


class RelayClient:
    """A client's end of the websocket, with blocking calls."""

    def __init__(self, certificates, websocket_url, secret):
        async def connect():
            return await websockets.connect(
                f"wss://{websocket_url}", ssl=certificates.client_context(with_certificate=False), max_size=None,
                extra_headers={} if secret is None else {"Bravine-Session-Secret": secret},
                ping_interval=None, open_timeout=None, close_timeout=1)

        self._loop = asyncio.new_event_loop()
        self._socket = self._run(connect())
        self._last_id = 0

    def __enter__(self):
        return self

    def __exit__(self, *_):
        with contextlib.suppress(websockets.ConnectionClosed):
            self.close()
        self._loop.close()

    def _run(self, operation):
        return self._loop.run_until_complete(asyncio.wait_for(operation, 120))

    def close(self):
        self._run(self._socket.close())

    def send(self, frame):
        self._run(self._socket.send(frame))

    def receive(self):
        """The kind, receiver, id and payload of the next frame."""
        return self._run(self._socket.recv()).split("\n", 3)

    def execute(self, receiver, message):
        """The payload of the next frame, which must be the response."""
        self._last_id += 1
        text = message if isinstance(message, str) else json.dumps(message)
        self.send(f"execute\n{receiver}\n{self._last_id}\n{text}")
        *header, payload = self.receive()
        assert header == ["response", receiver, str(self._last_id)]
        return payload

    def wait_closed(self):
        """The code with which the relay closes the connection."""
        self._run(self._socket.wait_closed())
        return self._socket.close_code
