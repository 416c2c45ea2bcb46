"""One real service in a session whose other members are scripted."""

import contextlib
import json
import uuid

from .database import ADMIN_PASSWORD, ADMIN_USER
from .host import HostedService
from .peers import ScriptedPeer, request, request_text

SERVICE_ID = 7


class SessionMember(contextlib.ExitStack):
    """A service library in the real host, with a scripted site session service and an empty project of its own.

    Everything ends with the `with` block. `init_data` can be changed before `initialize`.
    """

    def __init__(self, library, database, variables=None, start=True):
        super().__init__()
        self.library, self.database, self.variables = library, database, variables
        self.collection = uuid.uuid4().hex
        self.session = self.enter_context(ScriptedPeer(database.certificates))
        self.init_data = {
            "LoggerUrl": "", "LogFlags": [], "Name": "", "Type": "", "ServiceID": SERVICE_ID,
            "SessionServiceURL": self.session.url, "SessionID": f"Project:{self.collection}",
            "SessionType": "Development", "AuthUrl": "", "SFSUrl": "", "DatabaseUrl": database.address,
            "Username": "ada", "DatabaseUsername": ADMIN_USER, "DatabasePassword": ADMIN_PASSWORD,
            "UserCollection": self.collection}
        self._next_id = SERVICE_ID + 1
        if start:
            self.start()

    def start(self, **options):
        """A new process, which takes the place of an earlier one."""
        self.service = self.enter_context(
            HostedService(self.library, self.database.certificates, variables=self.variables, **options))

    def request(self, action, members=None):
        """The status and the text of the reply."""
        return request(self.service, action, members)

    def request_json(self, action, members=None):
        return json.loads(request_text(self.service, action, members))

    def initialize(self):
        return self.request("Initialize", {"IniData": self.init_data})

    def join(self, name, replies=None):
        """Announces a scripted service, whose type is its name."""
        peer = self.enter_context(ScriptedPeer(self.database.certificates, replies))
        peer.id, self._next_id = self._next_id, self._next_id + 1
        members = {"Service.ID": peer.id, "Service.URL": peer.url, "Service.Name": name, "Service.Type": name}
        assert self.request("Service.Connected", members)[0] == "Ok"
        return peer

    def leave(self, peer):
        assert self.request("Service.Disconnected", {"Service.ID": peer.id})[0] == "Ok"

    def press(self, button):
        assert self.request("Button.Pressed", {"Name": button}) == ("Ok", "")

    def wait_for_exit(self):
        """The exit code modulo 256."""
        return self.service.process.wait(120)
