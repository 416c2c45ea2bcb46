"""An open project."""

import concurrent.futures
import contextlib
import http.client
import json
import threading
import time

from .interface import Interface
from .relay import LIMIT_SECONDS, Relay, SessionLost
from .replies import Refused, content_of, read_reply


class Session:
    """Keeps in `ui` what the services have put on the screen, and acts as its user would. A context closes it.

    A user's action returns when the service has answered and no lock is held. What a service does later, on a thread
    of its own and without a lock, is waited for with `wait_until`.
    """

    def __init__(self, account, site_url, session_id, creation, start_version=None):
        self.account = account
        self.client = account.client
        self.site_url = site_url
        self.project_name, _, self.collection = session_id.rpartition(":")
        self.start_version = start_version
        self.secret = creation["Session.Secret"]
        self.websocket_url = creation["Websocket.URL"]
        self.identity = {"Session.ID": session_id, "Service.ID": creation["IniData"]["ServiceID"]}
        self.urls = {}
        self.ids = {}
        self.is_set_up = False
        self.is_lost = False
        self.changed = threading.Condition()
        self.ui = Interface(self)
        self._fault = None
        self._has_joined = threading.Event()
        self._reactions = concurrent.futures.ThreadPoolExecutor(1)
        self._pending_reactions = 0
        self._service_connections = {}
        self.relay = Relay(self.websocket_url, self.client.tls, self.secret, self._receive, self._lose)
        try:
            self._join()
        except BaseException:
            self._disconnect()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        """The project is free again a moment later, when the services have ended."""
        with contextlib.suppress(Refused) if self.is_lost else contextlib.nullcontext():
            self.client.ask(self.site_url, "Session.Shutdown", {**self.identity, "Session.Secret": self.secret})
        self._disconnect()

    def press(self, path):
        """A button such as "Model/Edit/Delete"."""
        self.ui.tool_bar.press(path)

    def select(self, *names):
        self.ui.tree.select(*names)

    def properties_of(self, *names):
        """Selects the entities, and returns the Grid that the property grid then shows."""
        self.select(*names)
        return self.ui.grid

    def edit(self, name, values):
        """Selects the entity and changes its properties, each given by its name or as "Group/Name"."""
        self.select(name)
        self.ui.properties.edit(values)

    def save(self):
        self.ui.tree.save()

    def execute(self, receiver, action, members=None):
        """The reply of a service, given by its name, its ID or its address. Raises Refused for a refusal."""
        return read_reply(self.relay.execute(self.urls.get(receiver, receiver), {"action": action, **(members or {})}))

    def act(self, receiver, action, members=None):
        """Like `execute`, and then waits until the window has settled."""
        try:
            reply = self.execute(receiver, action, members)
        except Refused:
            self.settle()
            raise
        self.settle()
        return reply

    def post_as_service(self, receiver, message):
        """The reply's text to a message sent as one of the back end's services sends it, with their certificate, for
        what a client never sends: the relay refuses those. Each service's connection is kept for the next message."""
        url = self.urls.get(receiver, receiver)
        body = json.dumps(message).encode()
        for reused in (url in self._service_connections, False):
            connection = self._service_connections.pop(url, None) or http.client.HTTPSConnection(
                url, context=self.client.service_tls, timeout=240)
            try:
                connection.request("POST", "/execute", body, {"Content-Type": "application/json"})
                text = connection.getresponse().read().decode()
                self._service_connections[url] = connection
                return text
            except (OSError, http.client.HTTPException):
                connection.close()
                # A kept connection may have been closed by the service meanwhile; a new one is tried once.
                if not reused:
                    break
        # As the relay answers when the service cannot be reached.
        return f'ERROR: The request could not be sent to "{url}"'

    def execute_as_service(self, receiver, action, members=None):
        """Like `execute`, as a service."""
        return read_reply(self.post_as_service(receiver, {"action": action, **(members or {})}))

    def act_as_service(self, receiver, action, members=None):
        """Like `act`, as a service."""
        try:
            reply = self.execute_as_service(receiver, action, members)
        except Refused:
            self.settle()
            raise
        self.settle()
        return reply

    def settle(self):
        """Waits until the client has nothing more to send by itself, and nothing is locked or a question is open."""
        seen = None
        while seen != (seen := len(self.ui.requests)):
            self.wait_until(lambda: not self._pending_reactions and (self.ui.questions.open or not self.ui.tool_bar.is_locked),
                            what="the window to be unlocked")
            # What a service has sent while it was answering follows its answer, but comes before the next one.
            self.relay.execute(self.site_url, {"action": "Ping"})

    def wait_until_unlocked(self):
        self.wait_until(lambda: not self.ui.tool_bar.is_locked, what="the window to be unlocked")

    def wait_for_output(self, text):
        self.wait_until(lambda: text in self.ui.output, what=f'"{text}"')

    def wait_until(self, condition, seconds=LIMIT_SECONDS, what="a condition"):
        """Returns the first true result of `condition`, which is tested after each request of a service."""
        with self.changed:
            result = self.changed.wait_for(lambda: self._fault or condition() or self.is_lost, seconds) and condition()
            if fault := self._fault:
                self._fault = None
                raise fault
            if not result:
                raise SessionLost() if self.is_lost else TimeoutError(f"Waited for {what}. The output: {self.ui.output}")
            return result

    def wait_until_lost(self):
        with self.changed:
            if not self.changed.wait_for(lambda: self.is_lost, LIMIT_SECONDS):
                raise TimeoutError("The session goes on")

    def react(self, function, *arguments):
        """Runs, in order and on a thread of its own, what a client sends because of a service's request."""
        def run():
            self._has_joined.wait()
            with self._noting_faults():
                if not self.is_lost:
                    function(*arguments)
            with self.changed:
                self._pending_reactions -= 1
                self.changed.notify_all()

        if not self.is_lost:
            self._pending_reactions += 1
            self._reactions.submit(run)

    def _join(self):
        while self.execute(self.site_url, "Service.CheckStartupCompleted", self.identity)["Status"] != "True":
            time.sleep(0.02)

        services = content_of(self.execute(self.site_url, "Service.Confirm", self.identity))["RunData"]["Services"]
        services = [service for service in services if service["Type"] != "UI"]
        for service in services:
            self._add_service(service["Name"], service["ID"], service["URL"])
        self._has_joined.set()
        self.wait_until(lambda: self.ui.ready_services >= {service["ID"] for service in services}, what="the services")
        self.settle()
        with self.changed:
            self.is_set_up = True
            self.ui.tree.apply_initial_selection()
        self.settle()

    def _add_service(self, name, id, url):
        self.urls[name] = self.urls[id] = url
        self.ids[name] = id

    def _disconnect(self):
        for connection in self._service_connections.values():
            connection.close()
        self._service_connections.clear()
        self._lose()
        self._has_joined.set()
        self.relay.close()
        self._reactions.shutdown(wait=False)

    @contextlib.contextmanager
    def _noting_faults(self):
        """What goes wrong on the client's own threads is raised by the next wait."""
        try:
            yield
        except SessionLost:
            pass
        except Exception as fault:
            self._fault = self._fault or fault

    def _receive(self, request):
        with self.changed:
            with self._noting_faults():
                if request["action"] == "Service.Connected":
                    self._add_service(request["Service.Name"], request["Service.ID"], request["Service.URL"])
                self.ui.apply(request)
            self.changed.notify_all()

    def _lose(self):
        with self.changed:
            self.is_lost = True
            self.changed.notify_all()
