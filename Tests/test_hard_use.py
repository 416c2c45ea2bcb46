"""Hard use of a whole back end: many sessions at once, and a process killed in the middle of work."""

import concurrent.futures
import contextlib
import dataclasses
import json
import os
import signal
import threading
import time
from pathlib import Path

import pymongo
import pytest
from bravine_testing.back_end import development_back_end
from bravine_testing.host import wait_until
from bravine_testing.machine import has_ended, listening_ports, started_at
from bravine_testing.model import addition, back_end_with_probe, items, new_account, store
from bravine_testing.sandbox import PORT_BLOCK_SIZE
from headless import Refused, SessionLost
from headless.rubberbands import cuboid_points
from launcher.processes import Process  # on the path through bravine_testing.back_end


def add_body(session, name, save=True):
    """A body with its shape's data, as the geometry service adds one. Returns the model's version afterwards."""
    data, data_versions = store(session, ("", "EntityBinaryData"), ("", "EntityBinaryData"))
    [id], [stored] = store(session, (name, "EntityGeometry", {"Brep": data[0], "Facets": data[1]}))
    session.act_as_service("Model", "Model.Entities.Add", addition([id], [stored], save) | {
        "Model.Data.EntityID": data, "Model.Data.EntityVersion": data_versions, "Model.Data.EntityParent": [id] * 2})
    return session.ui.versions.active


def bodies(session):
    return [name for name in items(session, "Geometry") if name.count("/") == 1]


def test_ten_sessions_side_by_side_keep_to_their_own_projects(tmp_path):
    with back_end_with_probe(tmp_path) as back_end:
        accounts = [new_account(back_end) for _ in range(10)]
        site = back_end.ports["site-directory"]
        session_ports = range(site + 1, site + PORT_BLOCK_SIZE)
        all_open = threading.Barrier(len(accounts), timeout=600)
        pids = {}

        def work(account):
            with account.open_project(account.name) as session:
                all_open.wait()
                pids.update({pid: started_at(pid) for pid in back_end.session_processes()})
                versions = [add_body(session, f"Geometry/{account.name} body {number}") for number in range(3)]
                all_open.wait()
                assert bodies(session) == [f"Geometry/{account.name} body {number}" for number in range(3)]
                assert set(versions) <= session.ui.versions.all.keys() and len(set(versions)) == 3
                with account.database() as database:
                    names = database.Projects[session.collection].distinct("Name")
                assert [name for name in names if "body" in name and account.name not in name] == []
            return versions

        with concurrent.futures.ThreadPoolExecutor(len(accounts)) as pool:
            saved = list(pool.map(work, accounts))

        back_end.wait_until_idle()
        assert listening_ports(session_ports) == set()
        for account, versions in zip(accounts[:3], saved):
            assert not account.is_open(account.name)
            with account.open_project(account.name) as session:
                assert set(versions) <= session.ui.versions.all.keys()
                assert len(bodies(session)) == 3
        back_end.wait_until_idle()
    assert len(pids) >= 2 * len(accounts)
    assert [pid for pid, started in pids.items() if not has_ended(pid, started)] == []
    assert listening_ports(set(back_end.ports.values()) | set(session_ports)) == set()


@contextlib.contextmanager
def killed_and_restarted(back_end, name):
    """Kills a process of the back end with SIGKILL and starts it again as the launcher had started it, in a session of
    its own, which the launcher's record then names."""
    old = back_end.process(name)
    command, variables = (Path(f"/proc/{old.pid}/{part}").read_text().split("\0")[:-1] for part in ("cmdline", "environ"))
    folder = Path(os.readlink(f"/proc/{old.pid}/cwd"))
    os.kill(old.pid, signal.SIGKILL)
    wait_until(lambda: has_ended(old.pid))
    restarted = Process.start(command, dict(entry.split("=", 1) for entry in variables), folder / f"restarted-{old.pid}.log")
    record = back_end.installation.folder / "running.json"
    entries = json.loads(record.read_text())
    for entry in entries:
        if entry["name"] == name:
            entry["process"] = dataclasses.asdict(restarted)
    record.write_text(json.dumps(entries))
    try:
        yield restarted
    finally:
        restarted.stop(patience=5)


def keep_working(work, stop):
    """Calls `work` with 0, 1, 2, ... without pause until `stop` is set or the session fails."""
    with contextlib.suppress(Refused, SessionLost, OSError, TimeoutError):
        number = 0
        while not stop.is_set():
            work(number)
            number += 1


def draw_cuboid(session, size):
    """Through the modeller, as its user draws one. Returns the model's version afterwards."""
    session.press("Modeling/Create/Cuboid")
    session.ui.questions.answer_rubberband(cuboid_points(0, size, 0, size, 0, size))
    return session.ui.versions.active


def assert_nothing_saved_is_lost(back_end, account, session, versions, first_processes):
    """After the session has ended: its saved bodies are stored, and the project opens again at each saved version
    with the bodies that it had then. No process of the first session is left."""
    with contextlib.suppress(Refused, OSError):
        session.close()
    back_end.wait_until_idle()
    wait_until(lambda: not account.is_open(account.name))

    with account.database() as database:
        stored = database.Projects[session.collection].distinct("Name")
    assert {name for names in versions.values() for name in names} <= set(stored)
    with wait_until(lambda: opened(account)) as reopened:
        assert versions.keys() <= reopened.ui.versions.all.keys()
        for version, names in versions.items():
            reopened.ui.versions.activate(version)
            assert bodies(reopened) == names, version
    back_end.wait_until_idle()
    # Also those of the first session, which a killed site directory leaves without their parent.
    wait_until(lambda: all(has_ended(pid, started) for pid, started in first_processes.items()))


SESSION_PROCESSES = ["Model", "ProbeService", "SocketForwarder"]


BACK_END_PROCESSES = ["hub", "site-session", "site-directory", "credentials", "logger", "shelf", "database"]


@pytest.mark.parametrize("victim", [*SESSION_PROCESSES, "client", *BACK_END_PROCESSES])
def test_a_process_killed_during_work_loses_no_saved_version(tmp_path, victim):
    with back_end_with_probe(tmp_path, {"BRAVINE_TIME_SCALE": "0.1"}) as back_end, contextlib.ExitStack() as restarts:
        account = new_account(back_end)
        session = account.open_project(account.name)
        versions = {add_body(session, f"Geometry/saved {number}"): [f"Geometry/saved {n}" for n in range(number + 1)]
                    for number in range(2)}
        first_processes = {pid: started_at(pid) for pid in back_end.session_processes()}
        stop = threading.Event()
        worker = threading.Thread(target=keep_working,
                                  args=(lambda number: add_body(session, f"Geometry/later {number}"), stop))
        worker.start()
        time.sleep(0.3)
        if victim in SESSION_PROCESSES:
            os.kill(next(pid for pid, name in back_end.session_processes().items() if name == victim), signal.SIGKILL)
            session.wait_until_lost()
        elif victim == "client":
            session.relay.close(abruptly=True)
            session.wait_until_lost()
        else:
            restarts.enter_context(killed_and_restarted(back_end, victim))
            wait_until(lambda: answers(back_end, victim))
            if victim == "site-session":
                # Its session types are the launcher's again.
                back_end.set_services("Development", ["Model", "ProbeService"])
        stop.set()
        worker.join()
        assert_nothing_saved_is_lost(back_end, account, session, versions, first_processes)


def test_the_modeller_killed_while_it_draws_loses_no_saved_version(tmp_path):
    with development_back_end(tmp_path, ["Model", "GeometryModelerService"]) as back_end:
        account = new_account(back_end)
        session = account.open_project(account.name)
        versions = {}
        for size in 1, 2:
            version = draw_cuboid(session, size)
            versions[version] = bodies(session)
        assert sorted(map(len, versions.values())) == [1, 2], versions
        first_processes = {pid: started_at(pid) for pid in back_end.session_processes()}
        stop = threading.Event()
        drawn = []
        worker = threading.Thread(target=keep_working, args=(lambda _: drawn.append(draw_cuboid(session, 3)), stop))
        worker.start()
        wait_until(lambda: drawn)
        modeller = next(pid for pid, name in back_end.session_processes().items() if name == "GeometryModelerService")
        os.kill(modeller, signal.SIGKILL)
        session.wait_until_lost()
        stop.set()
        worker.join()
        assert_nothing_saved_is_lost(back_end, account, session, versions, first_processes)


def answers(back_end, name):
    if name != "database":
        return back_end.installation.ask(back_end.url(name), "Ping")
    with back_end.database() as database, contextlib.suppress(pymongo.errors.PyMongoError):
        return database.admin.command("ping")


def opened(account):
    try:
        return account.open_project(account.name)
    except Refused:
        # A restarted hub knows the site again with the site's next check.
        time.sleep(0.5)
        return None
