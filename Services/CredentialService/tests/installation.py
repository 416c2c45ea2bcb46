"""The credential service in the real host, on a document server of its own, and its users."""

import http.client
import itertools
import json
import os
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import NamedTuple

from bravine_testing.database import ADMIN_PASSWORD, ADMIN_USER
from bravine_testing.host import HostedService, wait_until
from bravine_testing.sandbox import BIN_FOLDER
from pymongo.errors import OperationFailure

NOT_AUTHENTICATED = "The User could not be authenticated! Please logout and attempt to log in again!"
SUCCESS, NO_SUCCESS = {"successful": True}, {"successful": False}

_numbers = itertools.count()


def unique(name):
    return f"{name}{next(_numbers)}"


def refusal(description):
    return {"error": 1, "description": description}


def what(reply):
    assert reply.get("Status") == "Ok", reply
    return json.loads(reply["What"])


HASH_SLOTS = min(max(os.cpu_count() // 2, 2), 8)


class Flood(NamedTuple):
    login: dict
    seconds: float
    answered_meanwhile: int
    answered_after: int
    replies: list


def log_in_during_flood(count, send, log_in):
    """Sends `send(n)` for each n below `count` at once and, once ten of them are answered, `log_in()`."""
    answered = []

    def timed(n):
        reply = send(n)
        answered.append(time.monotonic())
        return reply

    with ThreadPoolExecutor(count) as pool:
        flood = [pool.submit(timed, n) for n in range(count)]
        wait_until(lambda: len(answered) >= 10)
        start = time.monotonic()
        reply = log_in()
        end = time.monotonic()
        replies = [request.result() for request in flood]
    return Flood(reply, end - start, sum(start < moment < end for moment in answered),
                 sum(moment > end for moment in answered), replies)


def permitted(operation):
    """Whether the database itself lets the operation through."""
    try:
        operation()
    except OperationFailure as failure:
        assert failure.code in (13, 18), failure  # Unauthorized, AuthenticationFailed
        return False
    return True


class Service(HostedService):
    def __init__(self, server, variables=None, password=""):
        self.server = server
        self.root = server.connect()
        settings = {"BRAVINE_ADMIN_PASSWORD": ADMIN_PASSWORD, "BRAVINE_FILE_LOGGING": "true", **(variables or {})}
        arguments = ("{url}", f"tls@{server.address}", password, "")
        super().__init__(BIN_FOLDER / "CredentialService.so", server.certificates, arguments, settings)
        self.administrator = Caller(self, LoggedInUsername=ADMIN_USER, LoggedInUserPassword=ADMIN_PASSWORD)

    @property
    def log(self):
        return Path(f"/proc/{self.process.pid}/cwd/CredentialService.bvlog").read_text()

    def ask(self, action, **members):
        """As a client without certificate. A reply that is JSON is parsed."""
        return self.ask_from("127.0.0.1", action, **members)

    def ask_from(self, address, action, **members):
        """The same from another address of the loopback network, which the service throttles on its own."""
        context = self.certificates.client_context(with_certificate=False)
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=context, timeout=120,
                                                 source_address=(address, 0))
        try:
            connection.request("POST", "/execute-one-way-tls", json.dumps({"action": action, **members}))
            reply = connection.getresponse().read().decode()
        finally:
            connection.close()
        return json.loads(reply) if reply.startswith("{") else reply

    def log_in(self, name, password, **members):
        return self.ask("Login", Username=name, Password=password, **members)

    def new_account(self, name="user"):
        name = unique(name)
        assert self.ask("Register", Username=name, Password=f"pass of {name}") == SUCCESS
        return Account(self, name, f"pass of {name}")


class Caller:
    """Sends requests with one proof of login."""

    def __init__(self, service, **proof):
        self.service, self.proof = service, proof

    def __call__(self, action, **members):
        return self.service.ask(action, **self.proof, **members)

    def create_project(self, name=None, kind="Development"):
        return what(self("CreateProject", ProjectName=name or unique("Project"), ProjectType=kind))

    def create_group(self, *members):
        name = self("CreateGroup", GroupName=unique("Group"))["groupName"]
        for member in members:
            assert self("AddUserToGroup", GroupName=name, Username=member.name) == SUCCESS
        return name

    def projects(self, text="", **members):
        return [project["Name"] for project in self("GetAllUserProjects", ProjectFilter=text, **members)["List"]]


class Account(Caller):
    """A logged-in account. `database` stays connected as the login's database user, and `session` asks as that user."""

    def __init__(self, service, name, password):
        super().__init__(service, LoggedInUsername=name, LoggedInUserPassword=password)
        self.name, self.password = name, password
        self.login = service.log_in(name, password)
        self.session_name, self.session_password = self.login["DB.Username"], self.login["DB.Password"]
        self.session = Caller(service, LoggedInUsername=self.session_name, LoggedInUserPassword=self.session_password)
        self.database = service.server.connect(self.session_name, self.session_password)
        self.entry = service.root.User.Catalog.find_one({"user_name": name})

    def can_read(self, project):
        return permitted(lambda: self.database.Projects[project["Collection"]].find_one())
