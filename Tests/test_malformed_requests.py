"""Every action of every service of a "Development" session, of the back end and of the session's relay, sent with
its members missing or of the wrong JSON type, is answered, with a refusal or an ordinary reply, in time; and the
service stays up and answers a ping."""

import concurrent.futures
import functools
import json
import re
import ssl
import urllib.request

import pytest
from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BIN_FOLDER, SOURCE_FOLDER
from headless import Refused

DEADLINE_SECONDS = 30

# These end the service or the session when they succeed, which is what they are for.
ENDING = {"Service.ShutdownRequested", "Service.EmergencyShutdown", "Service.PreShutdown", "Shutdown",
          "Session.Shutdown", "Session.ServiceFailure", "Service.Closing"}

_CONSTANT = re.compile(r'constexpr\s+char\s+\w+\[\]\s*=\s*"([^"]+)"')
_NAMESPACE = re.compile(r"^namespace\s+bv::(\w+)")
_LITERAL_ACTION = re.compile(r'connectAction\(\s*"([^"]+)"')
# The form of an action name, for those that a service keeps to itself.
_LOCAL_ACTION = re.compile(r'constexpr\s+char\s+\w+\[\]\s*=\s*"([A-Z]\w*(?:\.\w+)+)"')


def protocol_names():
    """The action names and the member names that processes share, and the actions that services name in place or
    keep as constants of their own."""
    actions, members = set(), set()
    # The link services' actions are the prefix of a tool and one of the names beside it.
    prefixes, link_names = set(), set()
    for header in sorted((SOURCE_FOLDER / "Libraries/BVCommunication/Actions").glob("*.h")):
        area, links = None, False
        for line in header.read_text().splitlines():
            if found := _NAMESPACE.match(line):
                area = found.group(1)
                links = line.startswith("namespace bv::actions::toolLinks")
            elif found := _CONSTANT.search(line):
                (actions if area == "actions" else members).add(found.group(1))
                if area == "actions" and links:
                    (prefixes if found.group(1).endswith(".") else link_names).add(found.group(1))
    actions.update(prefix + name for prefix in prefixes for name in link_names)
    for folder in "Libraries", "Platform", "Services":
        for source in [*(SOURCE_FOLDER / folder).rglob("*.cpp"), *(SOURCE_FOLDER / folder).rglob("*.h")]:
            if "tests" not in source.relative_to(SOURCE_FOLDER).parts:
                text = source.read_text(errors="replace")
                actions.update(_LITERAL_ACTION.findall(text), _LOCAL_ACTION.findall(text))
    members.discard("action")
    return sorted(actions - ENDING - {"Ping"}), sorted(members)


ACTIONS, MEMBERS = protocol_names()

# Beside the bare action, every member at once with one wrong type: no request can be well formed in all of them.
WRONG_VALUES = {"an empty object": {}, "a number": 1.5, "an empty list": [], "null": None, "a boolean": True,
                "a list of objects": [{}]}

# Tried in turn for a member that a handler asks for, until it takes one and asks for the next.
VALUES = [{}, [], None, True, 1.5, -1, 0, "", "text", [0], ["text"], [{}], {"": 0}]
MAX_MEMBERS = 12

_COMPLAINT = re.compile(r'member \\?"([^"\\]+)\\?" (?:is missing|has a wrong type)')


def complaint(reply):
    """The member that a refusal names as missing or mistyped, if any."""
    found = _COMPLAINT.search(reply)
    return found and found.group(1)


def is_alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] not in "ZX"
    except OSError:
        return False


class Fault(Exception):
    pass


class Prober:
    """Sends requests to one service, each with a deadline. `execute` sends a message and returns the text of the
    reply; `members` go with every request, for a service that asks who sends before anything else."""

    def __init__(self, sender, service, execute, members=None):
        self.sender, self.service, self.execute, self.members = sender, service, execute, members or {}

    def send(self, action, members, what):
        pending = self.sender.submit(self.execute, {"action": action, **members, **self.members})
        try:
            reply = pending.result(DEADLINE_SECONDS)
        except concurrent.futures.TimeoutError:
            raise Fault(f"{self.service}: {action} with {what}: no answer in {DEADLINE_SECONDS} s") from None
        except Exception as error:
            raise Fault(f"{self.service}: {action} with {what}: {type(error).__name__} {error}") from None
        if reply is None:
            raise Fault(f"{self.service}: {action} with {what}: the connection failed")
        return reply

    def walk(self, action):
        """Leaves out, and then gives every kind of value to, each member that the handler asks for, one after the
        other. The first value that it takes stays for the next."""
        given = {}
        for _ in range(MAX_MEMBERS):
            member = complaint(self.send(action, given, f"{sorted(given)} and nothing else"))
            if not member or member in given:
                return
            taken = []
            for value in VALUES:
                reply = self.send(action, {**given, member: value}, f"{sorted(given)} and {member} = {value!r}")
                if complaint(reply) != member:
                    taken.append(value)
            if not taken:
                return
            given[member] = taken[0]

    def all_at_once(self, action):
        for name, value in WRONG_VALUES.items():
            self.send(action, dict.fromkeys(MEMBERS, value), f"every member {name}")

    def probe(self, action, pid):
        """Both kinds of request; then the process must still run and answer a ping."""
        self.walk(action)
        self.all_at_once(action)
        assert is_alive(pid), f"{self.service} ended after {action}"
        assert self.send("Ping", {}, "nothing") == "Ping", f"{self.service} no longer answers after {action}"


@pytest.fixture
def session(tmp_path):
    with BackEnd(tmp_path) as back_end:
        # Those that link to programs of other vendors are only deployed where those programs are.
        listed = back_end.ask("site-session", "Debug.Info.Get")["MandatoryServices"]
        names = next(entry["Services"] for entry in listed if entry["SessionType"] == "Development")
        back_end.set_services("Development", [name for name in names if (BIN_FOLDER / f"{name}.so").exists()])
        account = back_end.client().register("ada", "her password")
        account.create_project("Antenna", "Development")
        with account.open_project("Antenna") as opened:
            yield back_end, opened


def test_every_action_with_missing_or_mistyped_members_is_answered_and_leaves_the_service_up(session):
    back_end, opened = session
    services = sorted(name for name in opened.ids if name != "UI")
    processes = {name: pid for pid, name in back_end.session_processes().items()}
    assert len(services) > 10, services
    with concurrent.futures.ThreadPoolExecutor(1) as sender:
        for service in services:
            # As the session's other services send them: the relay lets a client send only what clients send.
            prober = Prober(sender, service, functools.partial(opened.post_as_service, service))
            for action in ACTIONS:
                prober.probe(action, processes[service])


BACK_END = ["hub", "site-session", "site-directory", "hub-directory", "logger", "credentials", "shelf"]


@pytest.fixture(scope="module")
def back_end_with_a_session(tmp_path_factory):
    """A back end whose one open session has no services but its relay."""
    with BackEnd(tmp_path_factory.mktemp("installation")) as back_end:
        back_end.set_services("Development", [])
        account = back_end.client().register("ada", "her password")
        account.create_project("Antenna", "Development")
        with account.open_project("Antenna") as opened:
            yield back_end, opened


def relay_of(back_end):
    """The address and the process of the session's relay."""
    sessions = back_end.ask("site-directory", "Debug.Info.Get")["AliveSessions"]
    url = next(service["URL"] for service in sessions[0]["Services"] if service["Type"] == "SocketForwarder")
    pid = next(pid for pid, name in back_end.session_processes().items() if name == "SocketForwarder")
    return url, pid


def back_end_sender(back_end, url):
    """Sends a message with the back end's certificate and returns the text of the reply, or None when the
    connection fails."""
    files = back_end.installation.certificate_variables
    context = ssl.create_default_context(cafile=files["BRAVINE_CA_CERT"])
    context.load_cert_chain(files["BRAVINE_CERT_KEY"])
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}), urllib.request.HTTPSHandler(context=context))

    def execute(message):
        request = urllib.request.Request(f"https://{url}/execute", json.dumps(message).encode(),
                                         {"Content-Type": "application/json"})
        try:
            with opener.open(request, timeout=DEADLINE_SECONDS) as reply:
                return reply.read().decode()
        except OSError:
            return None

    return execute


def test_every_back_end_action_with_missing_or_mistyped_members_is_answered_and_leaves_the_service_up(
        back_end_with_a_session):
    back_end, _ = back_end_with_a_session
    # The credential service asks who sends before it reads anything else; the administrator may do everything.
    who = {"LoggedInUsername": "admin", "LoggedInUserPassword": back_end.installation.administrator_password()}
    relay_url, relay_pid = relay_of(back_end)
    targets = {name: (back_end.url(name), back_end.process(name).pid) for name in BACK_END}
    targets["relay"] = relay_url, relay_pid

    def probe_every_action(service):
        url, pid = targets[service]
        with concurrent.futures.ThreadPoolExecutor(1) as sender:
            prober = Prober(sender, service, back_end_sender(back_end, url), who if service == "credentials" else None)
            for action in ACTIONS:
                prober.probe(action, pid)

    # The services are separate processes, so they are probed side by side.
    with concurrent.futures.ThreadPoolExecutor(len(targets)) as probes:
        for done in [probes.submit(probe_every_action, service) for service in targets]:
            done.result()

    # What was sent has also announced other addresses for the hub's directory and shelf, which the site would wait
    # for at the session's end. The hub announces the real ones again when they restart; here the test does.
    for action, key, name in [("HubDirectoryService.New", "HubDirectoryService.URL", "hub-directory"),
                              ("ShelfSerivce.New", "ShelfSerivce.URL", "shelf")]:
        back_end.ask("site-session", action, {key: back_end.url(name)})
