"""Which programs make up a back end, in the order in which they start, and when each of them is ready."""

import json
import os
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

from . import LaunchError, machine_environment

DEFAULT_PORTS = {
    "database": 27017,
    "logger": 8090,
    "hub": 8091,
    "credentials": 8092,
    "site-session": 8093,
    "installer": 8080,
    "hub-directory": 9094,
    "site-directory": 9095,
    "shelf": 8094,
    "toolkit": 8099,
}

# The site directory starts the services of sessions on the ports above its own, up to the last registered port: above
# it lie those that the system hands to outgoing connections.
LAST_SERVICE_PORT = 49151

LIBRARIES = {
    "logger": "LoggerService",
    "credentials": "CredentialService",
    "hub": "HubSessionService",
    "hub-directory": "HubDirectoryService",
    "site-session": "SiteSessionService",
    "site-directory": "SiteDirectoryService",
    "shelf": "ShelfService",
}


@dataclass
class Options:
    programs: Path
    address: str = "127.0.0.1"
    ports: dict = field(default_factory=lambda: dict(DEFAULT_PORTS))
    hub_to_join: str | None = None
    services: list | None = None


@dataclass
class Step:
    name: str
    url: str
    command: list
    is_ready: Callable[[], bool]
    variables: dict = field(default_factory=dict)


class Plan:
    def __init__(self, installation, options):
        self._installation = installation
        self._options = options
        if not (options.programs / "bravine").exists():
            raise LaunchError(f"Bravine has not been built in {options.programs}")

    def steps(self):
        if self._options.hub_to_join:
            return self._site_steps(self._options.hub_to_join, *self._find_hub_services())

        self._installation.create_certificates(self._options.address)
        self._installation.create_client_files()
        database = machine_environment.look_up("BRAVINE_MONGODB_ADDRESS")
        if not database:
            return [self._database_step()] + self._hub_steps(self._url("database"), self._installation.administrator_password())
        if not os.environ.get("BRAVINE_ADMIN_PASSWORD"):
            raise LaunchError(f'Set BRAVINE_ADMIN_PASSWORD to the password of the user "admin" at {database}')
        return self._hub_steps(database, os.environ["BRAVINE_ADMIN_PASSWORD"])

    def _url(self, name):
        return f"{self._options.address}:{self._options.ports[name]}"

    def _state(self, url, action="Debug.Info.Get"):
        return json.loads(self._installation.ask(url, action) or "{}")

    def _service(self, name, arguments, variables=None, is_ready=None):
        programs, url = self._options.programs, self._url(name)
        command = [programs / "bravine", programs / f"{LIBRARIES[name]}.so", *arguments]
        return Step(name, url, command, is_ready or (lambda: self._installation.ask(url, "Ping") == "Ping"), variables or {})

    def _database_step(self):
        port = self._options.ports["database"]
        self._installation.configure_database(self._options.address, port)
        command = [self._options.programs / "DocumentServer", "--config", self._installation.database_configuration]
        return Step("database", self._url("database"), command, lambda: self._installation.ensure_database_administrator(port))

    def _hub_steps(self, database, password):
        logger, credentials, hub, directory = map(self._url, ["logger", "credentials", "hub", "hub-directory"])
        steps = [
            self._service("logger", [logger, credentials]),
            self._service("credentials", [credentials, database, "", logger], {"BRAVINE_ADMIN_PASSWORD": password}),
            self._service("hub", [logger, hub, database, credentials, str(self._options.ports["installer"])]),
            self._service("hub-directory", [logger, directory, hub]),
        ]
        # The shelf fills its library at its first start, before it registers at the hub. A build of a few targets
        # may lack it.
        if (self._options.programs / f"{LIBRARIES['shelf']}.so").exists():
            shelf = self._url("shelf")
            steps.append(self._service("shelf", [logger, shelf, hub, ""], {"BRAVINE_ADMIN_PASSWORD": password},
                                       lambda: self._state(hub, "Debug.Info.Get").get("ShelfUrl") == shelf))
        return steps + self._site_steps(hub, directory, logger)

    def _site_steps(self, hub, hub_directory, logger):
        session, directory = self._url("site-session"), self._url("site-directory")

        def session_service_is_connected():
            state = self._state(session)
            return state.get("HSSConnected") and state.get("HDSConnected")

        def site_is_listed():
            sites = self._state(hub_directory, "System.GetInformation").get("SiteDirectoryServices", [])
            return {"URL": directory} in sites and self._installation.ask(directory, "Ping") == "Ping"

        variables = {"BRAVINE_LOGGING_URL": logger, "BV_SITEDIRECTORYSERVICE_CONFIGURATION": self._site_configuration()}
        return [
            self._service("site-session", ["", session, hub], is_ready=session_service_is_connected),
            self._service("site-directory", [logger, directory, hub_directory], variables, site_is_listed),
        ]

    def _site_configuration(self):
        programs = self._options.programs
        built = {path.stem for path in programs.glob("[A-Z]*.so")} - set(LIBRARIES.values())
        if missing := set(self._options.services or []) - built:
            raise LaunchError(f"There is no such service in {programs}: {', '.join(sorted(missing))}")
        services = self._options.services or sorted(built)
        self._check_room_for_services(len(services))
        return json.dumps({
            "LauncherPath": str(programs / "bravine"),
            "ServicesLibraryPath": str(programs),
            "SupportedServices": services,
            "DefaultMaxCrashRestarts": 0,
            "DefaultMaxStartupRestarts": 5,
            "ServiceStartWorkerCount": 1,
            "InitializeWorkerCount": 4,
        })

    def _check_room_for_services(self, count):
        """One session may run every service that the site offers, and its relay needs a second port."""
        port, needed = self._options.ports["site-directory"], count + 1
        if LAST_SERVICE_PORT - port < needed:
            raise LaunchError(f"site-directory starts the services of sessions on the ports above its own, up to "
                              f"{LAST_SERVICE_PORT}, and port {port} leaves fewer than the {needed} of one session. "
                              f"Choose at most {LAST_SERVICE_PORT - needed} with --port site-directory=NUMBER")

    def _find_hub_services(self):
        """The addresses of the hub directory service and the logger that belong to the hub."""
        hub = self._options.hub_to_join
        if not self._installation.has_certificates():
            raise LaunchError(f"A site needs its hub's certificates: copy them to {self._installation.certificates}")
        reply = self._state(hub, "Get.GlobalServicesURL")
        if reply.get("Status") != "Ok":
            raise LaunchError(f"No hub answers at {hub}, or it has other certificates")
        services = json.loads(reply["What"])
        return services["Service.HdsUrl"], services["Global.LoggerUrl"]
