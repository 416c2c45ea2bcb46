"""The logger service in the real host. The whole-system tests check who may read a user's records."""

import json
import threading
import time

import pytest
from bravine_testing.host import HostedService
from bravine_testing.peers import ScriptedPeer, request, request_text, status
from bravine_testing.sandbox import BIN_FOLDER
from bravine_testing.sessions import certificates, keep

ANYONE = "execute-one-way-tls"


@pytest.fixture
def logger(certificates, keep):
    return keep(HostedService(BIN_FOLDER / "LoggerService.so", certificates, ("{url}", "127.0.0.1:1")))


def record(text, version="1.1"):
    return {"Log.Service": "S", "Log.Function": "f", "Log.Message": text, "Log.Time.Local": 1, "Log.Time.Global": 0,
            "Log.Data.Version": version, "Log.User": "ada", "Log.Project": "", "Log.Flags": ["Error"]}


def log(logger, text, version="1.1"):
    """As a service of the back end logs, with its certificate."""
    return request(logger, "Log", {"LogMessage": record(text, version)})[0]


def register(logger, listener):
    records = json.loads(request_text(logger, "Service.Register", {"Service.URL": listener.url}))
    return [record["Log.Message"] for record in records]


def texts(listener):
    return [message["LogMessage"]["Log.Message"] for message in listener.requests]


def test_a_listener_gets_the_past_then_each_new_record_until_it_leaves(logger, certificates, keep):
    leaving, staying = keep(ScriptedPeer(certificates)), keep(ScriptedPeer(certificates))
    start = int(time.time() * 1000)
    assert (log(logger, "before"), log(logger, "unreadable", version="9")) == ("Ok", "Failed")
    assert register(logger, leaving) == register(logger, staying) == ["before"]

    log(logger, "during")
    assert leaving.wait_for("Log")["LogMessage"]["Log.Time.Global"] >= start
    request(logger, "Service.Remove", {"Service.URL": leaving.url})
    log(logger, "after")
    staying.wait_for("Log", 2)
    assert (texts(leaving), texts(staying)) == (["during"], ["during", "after"])


def test_a_listener_that_hangs_holds_up_nobody(logger, certificates, keep):
    released = threading.Event()
    hanging = keep(ScriptedPeer(certificates, {"Log": lambda _: released.wait() and status("Ok")}))
    register(logger, hanging)
    numbers = [str(number) for number in range(20)]
    assert {log(logger, number) for number in numbers} == {"Ok"}
    assert len(hanging.requests) <= 1

    released.set()
    hanging.wait_for("Log", len(numbers))
    assert texts(hanging) == numbers


def test_without_a_certificate_nothing_can_be_read(logger):
    log(logger, "private")
    assert request_text(logger, "Ping", route=ANYONE) == "Ping"
    assert request(logger, "Service.Register", {"Service.URL": "127.0.0.1:2"}, ANYONE)[0] == "Failed"
    login = {"User.Name": "ada", "LoggedInUsername": "ada", "LoggedInUserPassword": "unchecked"}
    assert request(logger, "Logger.GetUserLogs", login, ANYONE) == ("Failed", "The credential service could not be reached")


def test_a_client_logs_only_as_the_user_whose_login_it_proves_and_never_as_a_service(certificates, keep):
    def check(message):
        proof = (message.get("LoggedInUsername"), message.get("LoggedInUserPassword"))
        return {"settingsCollectionName": "s"} if proof == ("bob", "right") else {
            "error": True, "description": "Wrong password"}

    credentials = keep(ScriptedPeer(certificates, {"GetUserData": check}))
    logger = keep(HostedService(BIN_FOLDER / "LoggerService.so", certificates, ("{url}", credentials.url)))
    bob = {"LoggedInUsername": "bob", "LoggedInUserPassword": "right"}
    sent = [({"LogMessage": record("anonymous")}, "Failed"),
            ({"LogMessage": record("guessed"), **bob, "LoggedInUserPassword": "wrong"}, "Failed"),
            ({"LogMessage": record("guessed again"), **bob, "LoggedInUserPassword": "wrong"}, "Failed"),
            ({"LogMessage": record("first"), **bob}, "Ok"),
            ({"LogMessage": record("second"), **bob}, "Ok")]
    assert [request(logger, "Log", members, ANYONE)[0] for members, _ in sent] == [expected for _, expected in sent]
    # Each proof is asked once while it is remembered, whether it was accepted or refused.
    assert len(credentials.received("GetUserData")) == 2

    kept = json.loads(request_text(logger, "Service.Register", {"Service.URL": "127.0.0.1:2"}))
    assert [(r["Log.Message"], r["Log.Service"], r["Log.User"]) for r in kept] == [
        ("first", "UI", "bob"), ("second", "UI", "bob")]
