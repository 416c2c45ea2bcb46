"""What a client does before a project is open: find the services, log in, and manage projects."""

import http.client
import json
import ssl
from pathlib import Path

import pymongo

from .replies import Refused, content_of, read_reply
from .session import Session


class Client:
    """Knows a hub's address and trusts its authority. Like every client, it has no certificate of its own."""

    def __init__(self, hub_url, authority_file, service_key_file=None, source_address=None):
        self.hub_url = hub_url
        #: The loopback address from which it asks, as if it were on a machine of its own.
        self.source_address = (source_address, 0) if source_address else None
        self.authority_file = authority_file
        self.tls = ssl.create_default_context(cafile=authority_file)
        #: With the services' own certificate, for tests that stand in for a service; a client has none.
        self.service_tls = None
        if service_key_file:
            self.service_tls = ssl.create_default_context(cafile=authority_file)
            self.service_tls.load_cert_chain(service_key_file)
        services = content_of(self.ask(hub_url, "Get.GlobalServicesURL"))
        self.credentials_url = services["Service.AuthUrl"]
        self.database_url = services["Service.DbUrl"]
        self.logger_url = services["Global.LoggerUrl"]

    def ask(self, url, action, members=None):
        connection = http.client.HTTPSConnection(url, context=self.tls, timeout=240, source_address=self.source_address)
        try:
            body = json.dumps({"action": action, **(members or {})}).encode()
            connection.request("POST", "/execute-one-way-tls", body, {"Content-Type": "application/json"})
            return read_reply(connection.getresponse().read().decode())
        finally:
            connection.close()

    def register(self, name, password):
        """Returns the new account, logged in."""
        self.ask(self.credentials_url, "Register", {"Username": name, "Password": password})
        return self.log_in(name, password)

    def log_in(self, name, password):
        members = {"Username": name, "Password": password, "EncryptedPassword": False}
        return Account(self, name, password, self.ask(self.credentials_url, "Login", members))


class Account:
    """A user who is logged in."""

    def __init__(self, client, name, password, login):
        self.client = client
        self.name = name
        self.password = password
        self.proof = {"LoggedInUsername": name, "LoggedInUserPassword": password}
        self.database_user, self.database_password = login["DB.Username"], login["DB.Password"]
        self.settings_collection = self.ask("GetUserData", Username=name)["settingsCollectionName"]

    def ask(self, action, **members):
        """A request to the credential service."""
        return self.client.ask(self.client.credentials_url, action, {**self.proof, **members})

    def database(self):
        """A pymongo client with this user's rights. The database wants the key file that lies beside the authority."""
        authority = Path(self.client.authority_file)
        return pymongo.MongoClient(self.client.database_url.rpartition("@")[2], username=self.database_user,
                                   password=self.database_password, tls=True, tlsCAFile=str(authority),
                                   tlsCertificateKeyFile=str(authority.with_name("certificateKeyFile.pem")))

    def create_project(self, name, project_type):
        return content_of(self.ask("CreateProject", ProjectName=name, ProjectType=project_type))

    def project(self, name):
        return content_of(self.ask("GetProjectData", ProjectName=name))

    def is_open(self, name):
        """Whether any session holds the project's lock."""
        members = {"Project.Name": name, **self.proof}
        return self.client.ask(self.client.hub_url, "Check.ProjectOpen", members)["Status"] == "True"

    def opening_members(self, project):
        """Those of "Session.New", for the hub and then for the site that it names."""
        return {
            **self.proof,
            "Session.ID": f"{project['Name']}:{project['Collection']}",
            "Session.Type": project["Type"],
            "User.Name": self.name,
            "Username": self.name,
            "Project.Name": project["Name"],
            "Collection.Name": project["Collection"],
            "Settings.UserCollection": self.settings_collection,
            "DB.Username": self.database_user,
            "DB.Password": self.database_password,
            "Service.Name": "UI",
            "Service.Type": "UI",
            "Service.URL": "",
            "Start.Relay": True,
        }

    def open_project(self, name, version=None, **members):
        """Returns the session when all of its services have set themselves up."""
        members = {**self.opening_members(self.project(name)), **members}
        site_url = self.client.ask(self.client.hub_url, "Session.New", members)["What"]
        creation = content_of(self.client.ask(site_url, "Session.New", members))
        return Session(self, site_url, members["Session.ID"], creation, version)
