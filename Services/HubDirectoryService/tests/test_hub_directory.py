"""The hub directory service in the real host, between scripted sites and session services."""

import json
import os
import subprocess
import threading

import pytest
from bravine_testing.host import HOST_PROGRAM, HostedService, wait_until
from bravine_testing.peers import ScriptedPeer, init_data, request, request_text, status
from bravine_testing.sandbox import BIN_FOLDER, reserve_port
from bravine_testing.sessions import certificates

LIBRARY = BIN_FOLDER / "HubDirectoryService.so"
OK = ("Ok", "")


@pytest.fixture
def peer(certificates):
    peers = []
    yield lambda replies=None: peers.append(ScriptedPeer(certificates, replies)) or peers[-1]
    for each in peers:
        each.stop()


@pytest.fixture
def hub(certificates, peer):
    with HostedService(LIBRARY, certificates, ("", "{url}", peer().url)) as service:
        yield service


def memory(used_percent, virtual_used_percent=0):
    return {
        "System.PhysicalMemory.Total": "100",
        "System.PhysicalMemory.Available": str(100 - used_percent),
        "System.VirtualMemory.Total": "100",
        "System.VirtualMemory.Available": str(100 - virtual_used_percent),
    }


def register(hub, site, services, load=memory(0)):
    result, what = request(hub, "SiteDirectoryService.New", {"Service.URL": site.url, "Services.Supported": services, **load})
    assert result == "Ok", what
    return json.loads(what)["Service.ID"]


def start(hub, session, names, session_service="127.0.0.1:1"):
    services = [{"Service.ID": id, "Service.Name": name, "Service.Type": name} for id, name in enumerate(names, 2)]
    data = init_data(SessionID=session, SessionServiceURL=session_service)
    return request(hub, "Service.Start.Multiple", {"IniData": data, "Session.Services": services})


def started(site):
    return [(each["IniData"]["SessionID"], each["IniData"]["Name"]) for each in site.received("Service.Start.Single")]


def test_registration_is_repeated_until_the_hub_accepts_it(certificates, peer):
    answers = iter([None, status("Failed", "not yet")])
    hub_session = peer({"HubDirectoryService.New": lambda _: next(answers, status("Ok"))})
    with HostedService(LIBRARY, certificates, ("", "{url}", hub_session.url)) as hub:
        assert [each["HubDirectoryService.URL"] for each in hub_session.requests] == [hub.url] * 3


def test_ends_when_the_hub_never_appears(certificates):
    command = [HOST_PROGRAM, LIBRARY, "", f"127.0.0.1:{reserve_port()}", f"127.0.0.1:{reserve_port()}"]
    variables = {**os.environ, **certificates.variables, "BRAVINE_TIME_SCALE": "0.01"}
    assert subprocess.run(command, env=variables, capture_output=True).returncode == 1202 % 256


def test_faulty_registrations_are_refused(hub, peer):
    good = {"Service.URL": "a:1", "Services.Supported": ["A"], **memory(0)}
    assert request(hub, "SiteDirectoryService.New", good)[0] == "Ok"
    for change, reason in [
        ({"Service.URL": "a:1"}, "A SiteDirectoryService under the given URL is already registered"),
        ({"Service.URL": None}, 'JSON member "Service.URL" is missing'),
        ({"Services.Supported": "A"}, 'JSON member "Services.Supported" invalid type'),
        ({"Services.Supported": ["A", 5]}, 'JSON array "Services.Supported" contains a non string entry'),
        ({"Services.Supported": []}, "No supported services provided"),
        ({"System.VirtualMemory.Total": 100}, "Invalid system values provided"),
        ({"System.VirtualMemory.Total": "-1"}, "Invalid system values provided"),
        ({"System.VirtualMemory.Total": "16 GB"}, "Invalid system values provided"),
    ]:
        members = {key: value for key, value in {**good, "Service.URL": "b:1", **change}.items() if value is not None}
        assert request(hub, "SiteDirectoryService.New", members) == ("Failed", reason)
    assert json.loads(request_text(hub, "System.GetInformation"))["SiteDirectoryServices"] == [{"URL": "a:1"}]


def test_starts_go_to_the_least_loaded_site_that_offers_them(hub, peer):
    busy, calm, idle = peer(), peer(), peer()
    busy_id = register(hub, busy, ["A", "B"], memory(10, virtual_used_percent=60))
    register(hub, calm, ["A"], memory(40))
    register(hub, idle, ["C"], memory(0))

    assert start(hub, "one", ["A", "B"]) == OK
    busy.wait_for("Service.Start.Single")
    assert request(hub, "SystemLoad.Update", {"Service.ID": busy_id, **memory(20)}) == OK
    assert start(hub, "two", ["A"]) == OK
    busy.wait_for("Service.Start.Single", 2)

    assert (started(busy), started(calm), started(idle)) == ([("one", "B"), ("two", "A")], [("one", "A")], [])
    assert request(hub, "SystemLoad.Update", {"Service.ID": 9, **memory(0)}) == ("Failed", "Unknown Site Directory Service ID")


def test_one_service_that_nobody_offers_refuses_all(hub, peer):
    site = peer()
    register(hub, site, ["A"])
    assert start(hub, "one", ["A", "X"]) == ("Failed", 'Service "X" of type "X" is not supported by any SDR')
    assert start(hub, "one", []) == ("Failed", "No services requested to start")
    assert start(hub, "two", ["A"]) == OK
    site.wait_for("Service.Start.Single")
    assert started(site) == [("two", "A")]


def test_a_refused_start_costs_only_its_own_session(hub, peer):
    both_queued = threading.Event()

    def answer(message):
        both_queued.wait(0.5)
        return status("Failed" if message["IniData"]["Name"] == "Bad" else "Ok")

    site, session_service = peer({"Service.Start.Single": answer}), peer()
    register(hub, site, ["A", "B", "Bad"])
    start(hub, "one", ["Bad", "A"], session_service.url)
    start(hub, "two", ["A", "B"], session_service.url)
    both_queued.set()

    site.wait_for("Service.Start.Single", 3)
    assert started(site) == [("one", "Bad"), ("two", "A"), ("two", "B")]
    assert session_service.requests == [{"action": "Service.Startup.Failed", "Service.ID": 2, "Session.ID": "one"}]


def test_the_relay_is_started_within_the_request(hub, peer):
    relay = {"IniData": init_data(Name="SocketForwarder")}
    assert request(hub, "Service.Start.Relay", relay) == ("Failed", "No SDR available to start relay service")

    site = peer({"Service.Start.Relay": status("Ok", {"Service.URL": "a:1"})})
    register(hub, site, ["SocketForwarder"])
    assert request(hub, "Service.Start.Relay", relay) == ("Failed", "Failed to start relay service")

    addresses = {"Service.URL": "a:1", "Websocket.URL": "a:2"}
    site.replies["Service.Start.Relay"] = status("Ok", addresses)
    assert json.loads(request(hub, "Service.Start.Relay", relay)[1]) == addresses


def test_notices_reach_the_sites_concerned_and_a_lost_one_is_sent_again(hub, peer):
    answers = iter([None])
    site, other = peer({"Session.Shutdown": lambda _: next(answers, status("Ok"))}), peer()
    register(hub, site, ["A", "B", "C"])
    register(hub, other, ["D"])
    start(hub, "one", ["A", "B", "C"])

    def remembered():
        return [service["Name"] for service in json.loads(request_text(hub, "Debug.Info.Get"))["SDRList"][0]["Services"]]

    wait_until(lambda: remembered() == ["A", "B", "C"])
    request(hub, "Service.Disconnected", {"Session.ID": "one", "Service.ID": 3})
    assert remembered() == ["A", "C"]
    for action in ["Session.Shutdown", "Session.ShutdownCompleted", "Session.Shutdown"]:
        assert request(hub, action, {"Session.ID": "one"}) == OK
    request(hub, "Logger.SetGlobal", {"Flags": ["Error"]})

    assert remembered() == []
    assert site.actions[3:] == [
        "Service.Disconnected", "Session.Shutdown", "Session.Shutdown", "Session.ShutdownCompleted", "Logger.SetGlobal"]
    assert other.requests == [{"action": "Logger.SetGlobal", "Flags": ["Error"]}]
