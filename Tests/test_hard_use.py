"""Hard use of a whole back end: many sessions at once, and a process killed in the middle of work."""

import concurrent.futures
import contextlib
import os
import signal
import subprocess
import threading
import time
from pathlib import Path

import pymongo
import pytest
from bravine_testing.host import wait_until
from bravine_testing.machine import has_ended, listening_ports
from bravine_testing.model import addition, back_end_with_probe, items, new_account, store
from bravine_testing.sandbox import PORT_BLOCK_SIZE
from headless import Refused, SessionLost


def add_body(session, name, save=True):
    """A body with its shape's data, as the geometry service adds one. Returns the model's version afterwards."""
    data, data_versions = store(session, ("", "EntityBinaryData"), ("", "EntityBinaryData"))
    [id], [stored] = store(session, (name, "EntityGeometry", {"Brep": data[0], "Facets": data[1]}))
    session.act("Model", "Model.Entities.Add", addition([id], [stored], save) | {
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
        pids = set()

        def work(account):
            with account.open_project(account.name) as session:
                all_open.wait()
                pids.update(back_end.session_processes())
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
    assert [pid for pid in pids if not has_ended(pid)] == []
    assert listening_ports(set(back_end.ports.values()) | set(session_ports)) == set()


@contextlib.contextmanager
def killed_and_restarted(process):
    """Kills a process of the back end with SIGKILL and starts it again as the launcher had started it."""
    pid = process.pid
    command, variables = (Path(f"/proc/{pid}/{name}").read_text().split("\0")[:-1] for name in ("cmdline", "environ"))
    folder = os.readlink(f"/proc/{pid}/cwd")
    os.kill(pid, signal.SIGKILL)
    wait_until(lambda: has_ended(pid))
    with open(f"{folder}/restarted-{pid}.log", "wb") as log:
        restarted = subprocess.Popen(command, env=dict(entry.split("=", 1) for entry in variables), cwd=folder,
                                     stdout=log, stderr=subprocess.STDOUT)
    try:
        yield restarted
    finally:
        restarted.kill()
        restarted.wait()


def keep_working(session, account, stop):
    """Adds bodies without pause until `stop` is set or the session fails."""
    with contextlib.suppress(Refused, SessionLost, OSError, TimeoutError):
        number = 0
        while not stop.is_set():
            add_body(session, f"Geometry/{account.name} later {number}")
            number += 1


SESSION_PROCESSES = ["Model", "ProbeService", "SocketForwarder"]


@pytest.mark.parametrize("victim", [*SESSION_PROCESSES, "client", "hub", "site-session", "database"])
def test_a_process_killed_during_work_loses_no_saved_version(tmp_path, victim):
    with back_end_with_probe(tmp_path, {"BRAVINE_TIME_SCALE": "0.1"}) as back_end, contextlib.ExitStack() as restarts:
        account = new_account(back_end)
        session = account.open_project(account.name)
        versions = [add_body(session, f"Geometry/saved {number}") for number in range(2)]
        stop = threading.Event()
        worker = threading.Thread(target=keep_working, args=(session, account, stop))
        worker.start()
        time.sleep(0.3)
        if victim in SESSION_PROCESSES:
            os.kill(next(pid for pid, name in back_end.session_processes().items() if name == victim), signal.SIGKILL)
            session.wait_until_lost()
        elif victim == "client":
            session.relay.close(abruptly=True)
            session.wait_until_lost()
        else:
            restarts.enter_context(killed_and_restarted(back_end.process(victim)))
            wait_until(lambda: answers(back_end, victim))
            if victim == "site-session":
                # Its session types are the launcher's again.
                back_end.set_services("Development", ["Model", "ProbeService"])
        stop.set()
        worker.join()
        with contextlib.suppress(Refused, OSError):
            session.close()
        back_end.wait_until_idle()
        wait_until(lambda: not account.is_open(account.name))

        with account.database() as database:
            stored = database.Projects[session.collection].distinct("Name")
        assert {"Geometry/saved 0", "Geometry/saved 1"} <= set(stored)
        with wait_until(lambda: opened(account)) as reopened:
            assert set(versions) <= reopened.ui.versions.all.keys()
            reopened.ui.versions.activate(versions[-1])
            assert bodies(reopened) == ["Geometry/saved 0", "Geometry/saved 1"]
        back_end.wait_until_idle()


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
