"""An open project."""

import contextlib
import json
import threading
import time

from .interface import Interface
from .relay import LIMIT_SECONDS, Relay, SessionLost
from .replies import Refused, content_of, read_reply


class Session:
    """Keeps in `ui` what the services have put on the screen, and acts as its user would. A context closes it."""

    def __init__(self, client, site_url, session_id, creation):
        self.client = client
        self.site_url = site_url
        self.secret = creation["Session.Secret"]
        self.websocket_url = creation["Websocket.URL"]
        self.identity = {"Session.ID": session_id, "Service.ID": creation["IniData"]["ServiceID"]}
        self.ui = Interface()
        self.is_lost = False
        self._changed = threading.Condition()
        self.relay = Relay(self.websocket_url, client.tls, self.secret, self._receive, self._lose)
        try:
            self._join()
        except BaseException:
            self.relay.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        """The project is free again a moment later, when the services have ended."""
        with contextlib.suppress(Refused) if self.is_lost else contextlib.nullcontext():
            self.client.ask(self.site_url, "Session.Shutdown", {**self.identity, "Session.Secret": self.secret})
        self.is_lost = True
        self.relay.close()

    def execute(self, receiver, action, members=None):
        """The reply of a service, given by its name, its ID or its address. Raises Refused for a refusal."""
        return read_reply(self.relay.execute(self.urls.get(receiver, receiver), {"action": action, **(members or {})}))

    def wait_until(self, condition, seconds=LIMIT_SECONDS):
        """Returns the first true result of `condition`, which is tested after each request of a service."""
        with self._changed:
            result = self._changed.wait_for(lambda: condition() or self.is_lost, seconds) and condition()
            if not result:
                raise SessionLost() if self.is_lost else TimeoutError(f"The output so far: {self.ui.output}")
            return result

    def wait_until_lost(self):
        self.wait_until(lambda: self.is_lost)

    def _join(self):
        self.urls = {}
        while self.execute(self.site_url, "Service.CheckStartupCompleted", self.identity)["Status"] != "True":
            time.sleep(0.02)

        services = content_of(self.execute(self.site_url, "Service.Confirm", self.identity))["RunData"]["Services"]
        services = [service for service in services if service["Type"] != "UI"]
        self.urls = {service[key]: service["URL"] for service in services for key in ("Name", "ID")}
        self.wait_until(lambda: self.ui.ready_services >= {service["ID"] for service in services})

    def _receive(self, request):
        with self._changed:
            self.ui.apply(request)
            self._changed.notify_all()

    def _lose(self):
        with self._changed:
            self.is_lost = True
            self._changed.notify_all()
