"""A service in the real host, from its start to each way of ending."""

import json
import threading
from concurrent.futures import ThreadPoolExecutor

import pytest

from bravine_testing.host import wait_until
from bravine_testing.peers import ScriptedPeer, request_text, status
from bravine_testing.sandbox import reserve_port


def service_record(id, name):
    return {"ID": id, "Name": name, "Type": name, "URL": "127.0.0.1:1", "SiteID": "1", "SessionCount": 1}


@pytest.mark.parametrize("action, code, hooks, notices", [
    ("Shutdown", 0, ["shuttingDown"], []),
    ("Service.ShutdownRequested", 0, ["preShutdown"], ["Service.Closing"]),
    ("Service.EmergencyShutdown", 7702, [], []),
])
def test_a_whole_life(sample, action, code, hooks, notices):
    assert sample.session.received("Service.Confirm") == [{
        "action": "Service.Confirm", "Session.ID": f"Project:{sample.collection}", "Service.ID": 7,
        "Service.URL": sample.service.url, "PROCESS.ID": str(sample.service.process.pid)}]
    assert sample.initialize() == ("Failed", "Component already initialized")

    services = [service_record(7, "SampleService"), service_record(3, "Other")]
    assert sample.request("Run", {"RunData": {"Services": services}})[0] == "Ok"
    sample.join("Model")
    [setup] = sample.join("UI").requests
    assert setup["Prefetch.Documents"][-1] == {"action": "UI.Service.SetupCompleted", "Service.ID": 7}
    assert sample.request_json("System.GetInformation")["Session.Type"] == "Development"

    assert sample.request("Service.PreShutdown")[0] == "Ok"
    assert sample.request(action)[0] == "Ok"
    assert sample.wait_for_exit() == code % 256
    assert sample.hooks == ["initialize", "connected Other", "run", "modelConnected", "preShutdown", *hooks]
    assert sample.session.actions == ["Service.Confirm", *notices]


def test_a_failed_initialization_can_be_repeated(create_sample):
    with create_sample() as sample, ScriptedPeer(sample.database.certificates) as logger:
        sample.session.replies["Service.Confirm"] = status("Failed", "unknown")
        assert sample.initialize() == ("Failed", "Failed to register service at SSS")

        running = {"RunData": {"Services": [service_record(3, "Other")]}}
        sample.session.replies["Service.Confirm"] = status("Ok", running)
        password, sample.init_data["DatabasePassword"] = sample.init_data["DatabasePassword"], "wrong"
        assert sample.initialize() == ("Failed", "Failed to ensure database connection")

        sample.init_data.update(DatabasePassword=password, LoggerUrl=logger.url, LogFlags=["Detailed"])
        assert sample.initialize() == ("Ok", "")
        assert sample.hooks == ["initialize", "connected Other"]
        log = json.dumps(logger.received("Log"))
        assert "Initialization completed" in log
        assert password not in log + sample.request("Debug.Info.Get")[1]


def test_a_service_that_nobody_initializes_ends(create_sample):
    with create_sample(variables={"BRAVINE_TIME_SCALE": "0.05"}) as sample:
        assert sample.wait_for_exit() == 7803 % 256


@pytest.mark.parametrize("answer, code", [("Who?", 1208), (None, 1006)])
def test_a_service_ends_with_its_session_service(create_sample, answer, code):
    with create_sample(variables={"BRAVINE_TIME_SCALE": "0.1"}) as sample:
        sample.initialize()
        sample.session.wait_for("Ping", 2)
        sample.session.replies["Ping"] = answer
        assert sample.wait_for_exit() == code % 256


def test_a_project_that_never_opens_ends_the_service(create_sample):
    with create_sample(variables={"BRAVINE_TIME_SCALE": "0.1"}) as sample:
        sample.initialize()
        sample.join("Model", {"Check.ProjectOpen": status("False")})
        sample.join("UI")
        sample.request("Sample.Select")
        assert sample.wait_for_exit() == 7708 % 256


def test_what_the_application_throws(sample):
    assert sample.request("Nonsense") == ("Failed", 'Unsupported action "Nonsense" received')
    assert request_text(sample.service, "Sample.Throw") == "ERROR: thrown"
    with pytest.raises(OSError):
        request_text(sample.service, "Sample.ThrowNumber")
    assert sample.wait_for_exit() == 7701 % 256


def test_only_pings_and_concurrent_actions_pass_a_running_handler(sample):
    release = threading.Event()
    answers = iter([lambda: release.wait(120) and "first", lambda: "beside", lambda: "second"])
    model = sample.join("Model", {"Model.Version.GetCurrent": lambda _: next(answers)()})
    with ThreadPoolExecutor() as pool:
        try:
            first = pool.submit(request_text, sample.service, "Sample.Wait")
            model.wait_for("Model.Version.GetCurrent")
            second = pool.submit(request_text, sample.service, "Sample.Wait")
            assert request_text(sample.service, "Ping") == "Ping"
            assert request_text(sample.service, "Sample.WaitBeside") == "beside"
        finally:
            release.set()
        assert (first.result(), second.result()) == ("first", "second")


def test_a_broadcast_passes_over_the_sender_and_absent_services(sample):
    other = sample.join("Other")
    assert sample.request_json("Sample.Broadcast") is False
    other.wait_for("Later")
    assert (other.actions, other.routes) == (["Now", "Later"], ["execute", "queue"])


def test_a_name_stays_with_the_newer_service(sample):
    older, newer = sample.join("Other"), sample.join("Other")
    sample.leave(older)
    [entry] = json.loads(sample.request("Debug.Info.Get")[1])["BasicInformation"]["ServiceNameMap"]
    assert (entry["Key"], entry["Value"]["URL"]) == ("Other", newer.url)


def test_a_service_started_by_hand_joins_from_its_file(create_sample, tmp_path):
    with create_sample(variables={"BRAVINE_DEV_ROOT": str(tmp_path)}, start=False) as sample:
        with pytest.raises(RuntimeError, match=f"ended with {-21 % 256}"):
            sample.start(arguments=[""])

        port = reserve_port()
        (tmp_path / "Deployment").mkdir()
        (tmp_path / "Deployment/sampleservice.cfg").write_text(
            json.dumps({"Service.URL": f"127.0.0.1:{port}", "IniData": sample.init_data}))
        sample.start(arguments=[""], port=port)
        assert sample.session.wait_for("Service.Confirm")["Service.URL"] == sample.service.url
        wait_until(lambda: sample.hooks == ["initialize"])
