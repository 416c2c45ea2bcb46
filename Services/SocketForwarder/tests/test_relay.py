"""The relay in the real host, between a third-party websocket client and scripted services."""

import http.client
import json
import threading
import time

import pytest

from bravine_testing.peers import ScriptedPeer, request, request_text
from bravine_testing.sessions import RelayClient, certificates, keep, start_relay

SECRET = "the session's secret"
# What a client sends a service of a kind that the relay does not know, here the scripted one, in normal use.
ECHO = "Button.Pressed"
NOTE = "LineEdit.Changed"
OWN = {"Session.ID": "Antenna:Data-1", "Service.ID": 1}
# The host's answer on the queue route, whatever the relay does with the message.
QUEUED = '{"Status":"Ok","What":"queue action called","ReturnValues":{}}'

# The limit for silence becomes 6 s, and is checked every 1.5 s.
SHORT_PERIODS = {"BRAVINE_TIME_SCALE": "0.05"}
LONGER_THAN_THE_LIMIT = 8


class Session:
    def __init__(self, certificates, keep, variables=None):
        self.site = keep(ScriptedPeer(certificates))
        self.service = keep(ScriptedPeer(certificates, {ECHO: lambda message: message["Text"]}))
        self.relay = keep(start_relay(certificates, variables=variables))
        self.connect = lambda secret=SECRET: keep(RelayClient(certificates, self.relay.websocket_url, secret))

    def start(self):
        data = {"ServiceID": 1, "SessionID": OWN["Session.ID"], "SessionServiceURL": self.site.url,
                "SessionSecret": SECRET}
        assert request(self.relay, "Relay.CheckStartupCompleted", {"IniData": data}) == ("True", "")
        self.set_receivers({self.service.url: "EchoProbe"})
        return self

    def set_receivers(self, names):
        """Each service's address with its name, by which the relay knows what a client may send it."""
        receivers = [{"Service.URL": url, "Service.Name": name} for url, name in names.items()]
        request(self.relay, "Relay.SetReceivers", {"Relay.Receivers": receivers})

    def echo(self, client, text="hello"):
        return client.execute(self.service.url, {"action": ECHO, "Text": text})

    def exit_code(self):
        return self.relay.process.wait(60)


@pytest.fixture
def session(certificates, keep):
    return Session(certificates, keep).start()


def test_requests_and_replies_arrive_intact_and_the_relay_ends_with_its_client(session):
    client = session.connect()
    for text in ("two\nlines, Ünïcödé 😀", "0123456789" * 2_000_000):
        assert session.echo(client, text) == text

    client.send(f'queue\n{session.service.url}\n0\n{{"action": "{NOTE}"}}')
    for malformed in ("nonsense", f'execute\n{session.service.url}\nseven\n{{"action": "Lost"}}', "control\n\n0\n{}"):
        client.send(malformed)
    assert session.echo(client) == "hello"
    assert list(zip(session.service.routes, session.service.actions))[2:] == [("queue", NOTE), ("execute", ECHO)]

    client.close()
    assert session.exit_code() == 0


def test_a_frame_larger_than_any_request_closes_the_connection_and_reaches_nobody(session):
    client = session.connect()
    client.send(f'queue\n{session.service.url}\n0\n{{"action": "{NOTE}", "Text": "{"a" * (32 << 20)}"}}')
    assert client.wait_closed() == 1009
    assert session.exit_code() == 0
    assert NOTE not in session.service.actions


def test_messages_for_the_client_keep_their_order_across_both_routes(session):
    client = session.connect()
    session.echo(client)
    assert request_text(session.relay, "Unknown") == ""

    messages = [{"action": "Run" if number % 10 == 0 else "UI.Show", "Number": number} for number in range(500)]
    connection = session.relay.connect()
    for message in messages:
        connection.request("POST", "/execute" if message["action"] == "Run" else "/queue", json.dumps(message))
        connection.getresponse().read()
    frames = [client.receive() for _ in messages]
    assert [(kind, id, json.loads(payload)) for kind, _, id, payload in frames] == [("queue", "0", m) for m in messages]


PIECE = "x" * (1 << 20)


def send_until_held(session, count):
    """Sends the client that many messages of 1 MiB from a thread; the numbers of those that the relay has taken once it
    takes no more, and the thread."""
    accepted = []

    def send_all():
        connection = session.relay.connect()
        for number in range(count):
            try:
                connection.request("POST", "/queue", json.dumps({"action": "UI.Show", "Number": number, "Text": PIECE}))
                connection.getresponse().read()
            except (OSError, http.client.HTTPException):
                return  # the relay has ended
            accepted.append(number)

    sender = threading.Thread(target=send_all, daemon=True)
    sender.start()
    settled, last = time.monotonic(), -1
    while time.monotonic() - settled < 3 and len(accepted) < count:
        if len(accepted) != last:
            settled, last = time.monotonic(), len(accepted)
        time.sleep(0.1)
    return accepted, sender


def test_a_client_that_does_not_read_holds_back_its_services_not_the_relay(session):
    """Messages for a client that takes nothing wait in their senders, once the relay holds its bound of them."""
    client = session.connect()
    session.echo(client)
    count = 96
    accepted, sender = send_until_held(session, count)
    # The relay holds 16 MiB; the sockets' buffers on both sides hold a few more.
    assert len(accepted) < 48, "the relay took what its client did not"
    assert sender.is_alive()

    frames = [client.receive() for _ in range(count)]
    sender.join(60)
    assert len(accepted) == count
    assert [json.loads(payload)["Number"] for _, _, _, payload in frames] == list(range(count))
    assert all(json.loads(payload)["Text"] == PIECE for _, _, _, payload in frames)
    assert session.echo(client) == "hello"


def test_a_client_that_does_not_read_sends_no_further_request_until_it_has_taken_some(session):
    """The relay holds a request of a client whose queue is full, so that what the request makes services send cannot
    pile up in the relay; once the client reads, the request goes on and is answered after what came before it."""
    client = session.connect()
    session.echo(client)
    large = "x" * (48 << 20)
    connection = session.relay.connect()
    connection.request("POST", "/queue", json.dumps({"action": "UI.Show", "Text": large}))
    connection.getresponse().read()
    time.sleep(1)
    client.send(f'execute\n{session.service.url}\n7\n{{"action": "{ECHO}", "Text": "later"}}')
    time.sleep(2)
    assert session.service.actions.count(ECHO) == 1, "a request of a client that takes nothing reached its service"

    kind, _, _, payload = client.receive()
    assert (kind, json.loads(payload)["Text"] == large) == ("queue", True)
    assert client.receive() == ["response", session.service.url, "7", "later"]
    assert session.service.actions.count(ECHO) == 2


def test_large_requests_sent_without_waiting_are_answered_or_refused_with_the_bound(session):
    """The attack as it was made: a client that reads sends its relay many requests of 30 MiB one after the other,
    faster than its service answers them. Those that find the relay holding nearly its bound of waiting requests are
    refused, with the bound named, and the session goes on."""
    client = session.connect()
    session.echo(client)
    count = 20
    pad = "x" * (30 << 20)

    def slowly(message):
        session.service.requests.clear()  # the test's own memory
        time.sleep(0.2)
        return "taken"

    session.service.replies[NOTE] = slowly
    for number in range(count):
        client.send(f'execute\n{session.service.url}\n{100 + number}\n{{"action": "{NOTE}", "Pad": "{pad}"}}')
    answers = {}
    for _ in range(count):
        kind, receiver, number, payload = client.receive()
        assert (kind, receiver) == ("response", session.service.url)
        answers[int(number)] = payload
    assert sorted(answers) == list(range(100, 100 + count))
    refusal = (f'ERROR: The request to "{session.service.url}" was refused: the session\'s requests that wait in its '
               f"relay may hold 32 MiB at most, and the earlier ones hold nearly that")
    assert set(answers.values()) <= {"taken", refusal}, set(answers.values())
    print(f"{list(answers.values()).count(refusal)} of {count} requests refused")
    assert session.echo(client) == "hello"


def test_the_end_of_the_session_does_not_wait_for_a_client_that_takes_nothing(session):
    client = session.connect()
    session.echo(client)
    accepted, sender = send_until_held(session, 96)
    assert sender.is_alive()
    # The relay ends at once, on its event loop, while the host may or may not have answered the request yet: whoever
    # ends the relay must not count on the answer.
    try:
        assert request_text(session.relay, "Service.ShutdownRequested", {}, "queue") == QUEUED
    except http.client.RemoteDisconnected:
        pass
    assert session.exit_code() == 0


def test_only_the_first_holder_of_the_secret_gets_in(certificates, keep):
    session = Session(certificates, keep)
    assert session.connect("").wait_closed() == 1008

    session.start()
    for secret in (None, "", SECRET[:-1], SECRET.upper()):
        assert session.connect(secret).wait_closed() == 1008
    client = session.connect()
    assert session.connect().wait_closed() == 1000
    assert session.echo(client) == "hello"


def test_the_client_reaches_only_its_own_session(session, certificates, keep):
    client = session.connect()
    foreign = keep(ScriptedPeer(certificates))
    attacks = [
        (foreign.url, {"action": "Shutdown"}),
        (f"{session.service.url}/shutdown#", {}),
        (session.service.url, {"action": "Service.EmergencyShutdown"}),
        (session.service.url, {"action": "Service.Connected", "Service.URL": foreign.url}),
        (session.site.url, {"action": "Session.AddMandatory", **OWN}),
        (session.site.url, {"action": "Session.Shutdown", **OWN}),
        (session.site.url, {"action": "Service.Confirm", **OWN, "Session.ID": "Other:Data-2"}),
        (session.site.url, {"action": "Service.Confirm", **OWN, "Service.ID": 2}),
        # Of two members with one name, the receiver reads the last.
        (session.service.url, '{"action": "Button.Pressed", "action": "Shutdown"}'),
        (session.service.url, '{"action": "Button.Pressed", "Text": "x", "action": {}, "action": "Service.Connected"}'),
        (session.service.url, '["Shutdown"]'),
    ]
    for receiver, message in attacks:
        text = message if isinstance(message, str) else json.dumps(message)
        client.send(f"queue\n{receiver}\n0\n{text}")
        assert client.execute(receiver, text).startswith("ERROR: "), message
    assert foreign.requests == session.service.requests == session.site.actions == []

    confirmation = {"action": "Service.Confirm", **OWN}
    smuggled = ', "Service.URL": "a:1", "action": "Session.Shutdown", "Relay.Client": "a:1"}'
    client.execute(session.site.url, json.dumps(confirmation)[:-1] + smuggled)
    assert session.site.received("Service.Confirm") == [{**confirmation, "Relay.Client": session.relay.url}]

    # Every request names the relay as its sender, in place of whatever the client wrote there.
    forged = '{"action": "Button.Pressed", "Relay.Client": "a:1", "Text": "x", "Relay.Client": "b:2"}'
    client.execute(session.service.url, forged)
    assert session.service.received(ECHO)[-1] == {"action": ECHO, "Text": "x", "Relay.Client": session.relay.url}

    # The relay's own routes are the back end's: without a certificate, nothing widens, ends or reaches the session.
    # The host drops a request for which the library has no route.
    for action, members in [("Relay.SetReceivers", {"Relay.Receivers": [{"Service.URL": foreign.url,
                                                                          "Service.Name": "Model"}]}),
                            ("Service.EmergencyShutdown", {}), ("Run", {})]:
        with pytest.raises(http.client.RemoteDisconnected):
            request_text(session.relay, action, members, "execute-one-way-tls")
    assert client.execute(foreign.url, {"action": "Ping"}).startswith("ERROR: ")
    assert foreign.requests == [] and session.echo(client) == "hello"
    assert session.relay.process.poll() is None

    session.set_receivers({})
    assert session.echo(client).startswith("ERROR: ")


def test_each_service_gets_only_what_a_client_sends_its_kind_and_the_callbacks_that_it_offered(session, certificates,
                                                                                              keep):
    names = ("Model", "ScriptHostService", "GeometryModelerService", "VolumeMesherService", "DatasetImportService",
             "SomeProbe")
    services = {name: keep(ScriptedPeer(certificates, {})) for name in names}
    session.set_receivers({peer.url: name for name, peer in services.items()})
    client = session.connect()
    cases = [
        ("ScriptHostService", "Ping", True),
        ("ScriptHostService", "Python.Execute.Command", False),
        ("ScriptHostService", "Python.Execute.Scripts", False),
        ("ScriptHostService", "Button.Pressed", False),
        ("Model", "Model.ActivateVersion", True),
        ("Model", "Model.Properties.SetFromJSON", True),
        ("Model", "Model.Entities.Add", False),
        ("Model", "Model.ModelDialog.Confirmed", False),
        ("Model", "Service.Connected", False),
        ("GeometryModelerService", "Button.Pressed", True),
        ("GeometryModelerService", "Model.ActivateVersion", False),
        ("GeometryModelerService", "Mesh.Overwrite", False),
        # A service that the relay does not know by its name gets what every service with controls gets, no more.
        ("SomeProbe", "Button.Pressed", True),
        ("SomeProbe", "Probe.Store", False),
        ("SomeProbe", "Model.Entities.Add", False),
        ("SomeProbe", "Model.ActivateVersion", False),
    ]

    def check(cases):
        for name, action, allowed in cases:
            reply = client.execute(services[name].url, {"action": action})
            assert reply.startswith("ERROR: The session does not allow") != allowed, (name, action, reply)
        for name, peer in services.items():
            expected = {action for each, action, allowed in cases if each == name and allowed and action != "Ping"}
            assert set(peer.actions) == expected, name
            peer.requests.clear()

    def show(message):
        request_text(session.relay, message["action"], {k: v for k, v in message.items() if k != "action"}, "queue")
        return json.loads(client.receive()[3])

    check(cases)
    # A service's dialog names the action with which the client answers it, and the service that it answers, by its
    # address or by its name; a callback never opens what services send each other.
    mesher = services["VolumeMesherService"].url
    prompt = {"action": "UI.PromptInformation", "Sender.URL": mesher, "Dialog": {"CallbackAction": "Mesh.Overwrite"},
              "Other": [{"UI.CallbackAction": "Python.Execute.Command"}],
              "Inner": {"Sender.URL": services["Model"].url, "CallbackAction": "Model.Entities.Purge"}}
    assert show(prompt)["Dialog"] == {"CallbackAction": "Mesh.Overwrite"}
    show({"action": "UI.OnePropertyDialog", "BSI.ServiceName": "DatasetImportService", "BSI.ServiceType": "",
          "CallbackAction": "SetNumberOfPorts"})
    show({"action": "UI.PromptInformation", "Sender": "GeometryModelerService", "CallbackAction": "Geometry.Heal"})
    # Of no sender: nobody's.
    show({"action": "UI.PromptInformation", "CallbackAction": "Geometry.Delete.All"})
    check([("VolumeMesherService", "Mesh.Overwrite", True), ("DatasetImportService", "SetNumberOfPorts", True),
           ("GeometryModelerService", "Geometry.Heal", True), ("VolumeMesherService", "Geometry.Heal", False),
           ("Model", "Model.Entities.Purge", True),
           # Another service's callback opens nothing here, whatever its kind.
           ("GeometryModelerService", "Mesh.Overwrite", False), ("Model", "Mesh.Overwrite", False),
           ("SomeProbe", "Mesh.Overwrite", False), ("VolumeMesherService", "SetNumberOfPorts", False),
           ("VolumeMesherService", "Model.Entities.Purge", False),
           ("ScriptHostService", "Python.Execute.Command", False), ("VolumeMesherService", "Python.Execute.Command", False),
           ("GeometryModelerService", "Geometry.Delete.All", False), ("Model", "Geometry.Delete.All", False)])


def test_a_request_that_is_no_json_is_answered_as_malformed_and_reaches_nobody(session, certificates, keep):
    model = keep(ScriptedPeer(certificates, {}))
    session.set_receivers({model.url: "Model", session.service.url: "EchoProbe"})
    client = session.connect()
    set_value = '{"action": "Model.Properties.SetFromJSON", "Value": %s}'
    cases = [
        (model.url, set_value % "NaN", "NaN is no number that JSON can hold (at offset 52)"),
        (model.url, set_value % "Infinity", "Infinity is no number that JSON can hold"),
        (model.url, set_value % "-Infinity", "-Infinity is no number that JSON can hold"),
        (model.url, set_value % "1,5", "Missing a name for object member"),
        # Malformed before it is forbidden: the sender learns what is wrong with the text it sent.
        ("https://127.0.0.1:1/nobody", set_value % "NaN", "NaN is no number that JSON can hold"),
    ]
    for receiver, text, reason in cases:
        reply = client.execute(receiver, text)
        assert reply.startswith(f'ERROR: The request to "{receiver}" is no valid JSON: ') and reason in reply, reply
    assert model.actions == [] and session.echo(client) == "hello"
    # A well-formed request that the session forbids is still told as forbidden.
    assert client.execute(model.url, {"action": "Model.Entities.Add"}).startswith("ERROR: The session does not allow")


def test_frames_are_logged_without_their_secrets(certificates, keep):
    logger = keep(ScriptedPeer(certificates))
    session = Session(certificates, keep, {"BRAVINE_LOGGING_URL": logger.url}).start()
    client = session.connect()
    flags = ["InboundMessage", "OutgoingMessage", "Detailed"]
    client.send("control\n\n0\n" + json.dumps({"action": "Logger.SetGlobal", "Flags": flags}))
    client.execute(session.service.url, {"action": ECHO, "Text": "x", "DB.Password": "hunter2"})

    log = json.dumps(logger.received("Log"))
    assert ECHO in log and "hunter2" not in log


def test_silence_ends_the_relay_unless_it_is_announced_or_due_to_a_long_request(certificates, keep):
    def connected():
        session = Session(certificates, keep, SHORT_PERIODS).start()
        return session, session.connect()

    never_visited = Session(certificates, keep, SHORT_PERIODS).start()
    silent, _ = connected()
    exempt, exempt_client = connected()
    exempt_client.send("control\n\n0\nnoinactivitycheck")
    busy, busy_client = connected()
    busy.service.replies[NOTE] = lambda _: time.sleep(LONGER_THAN_THE_LIMIT) or "solved"

    assert busy_client.execute(busy.service.url, {"action": NOTE}) == "solved"
    assert busy.echo(busy_client) == exempt.echo(exempt_client) == "hello"
    assert silent.exit_code() == never_visited.exit_code() == 7802 % 256


@pytest.mark.parametrize("ping_reply, exit_code", [("Pong", 1208), (None, 1006)])
def test_a_lost_session_service_ends_the_relay(certificates, keep, ping_reply, exit_code):
    session = Session(certificates, keep, SHORT_PERIODS).start()
    session.connect().send("control\n\n0\nnoinactivitycheck")
    session.site.wait_for("Ping")
    session.site.replies["Ping"] = ping_reply
    assert session.exit_code() == exit_code % 256


def test_a_lost_service_ends_the_relay(session):
    session.service.stop()
    session.connect().send(f'execute\n{session.service.url}\n1\n{{"action": "{ECHO}", "Text": "lost"}}')
    assert session.exit_code() == 1006 % 256


def test_a_relay_that_cannot_listen_does_not_start(session, certificates):
    for address in (session.relay.websocket_url, "127.0.0.1:port", "localhost:1"):
        with pytest.raises(RuntimeError, match=f"ended with {7700 % 256}"):
            start_relay(certificates, address)
