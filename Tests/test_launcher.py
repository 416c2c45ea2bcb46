"""scripts/backend, as its user meets it."""

import os
import pwd
import shutil
import signal
import socket
import stat
import tempfile
from pathlib import Path

from bravine_testing.back_end import BackEnd
from bravine_testing.certificates import Certificates
from bravine_testing.database import ADMIN_PASSWORD, DatabaseServer
from bravine_testing.host import wait_until
from launcher import processes


def processes_working_in(back_end):
    found = []
    # Not by glob, which fails on a process of the machine that ends while it looks.
    for pid in filter(str.isdigit, os.listdir("/proc")):
        link = Path("/proc", pid, "cwd")
        try:
            if link.readlink() == back_end.installation.logs:
                found.append(link.parent)
        except OSError:
            pass
    return found


def test_a_first_start_keeps_its_secrets_and_a_second_finds_the_data(tmp_path):
    back_end = BackEnd(tmp_path / "data: ä")
    with back_end:
        back_end.client().register("ada", "her password").create_project("Antenna", "Development")
        development = next(entry["Services"] for entry in back_end.ask("site-session", "Debug.Info.Get")["MandatoryServices"]
                           if entry["SessionType"] == "Development")
        assert {"TimeDomainService", "ElmerRunnerService"} <= set(development)
        assert "running already" in back_end.launch("start").stdout
        assert back_end.launch("status").returncode == 0

        installation = back_end.installation
        password = installation.administrator_password().encode()
        for path in [installation.folder, installation.password_file, installation.certificates / "server-key.pem"]:
            assert stat.S_IMODE(path.stat().st_mode) & 0o077 == 0, path
        processes = processes_working_in(back_end)
        assert len(processes) == 8
        assert not any(password in (process / "cmdline").read_bytes() for process in processes)
        # The credential service and the shelf, which keeps the library in a database of its own.
        assert sum(password in (process / "environ").read_bytes() for process in processes) == 2

    assert processes_working_in(back_end) == []
    assert back_end.launch("status").returncode == 1
    with back_end:
        assert back_end.client().log_in("ada", "her password").project("Antenna")["Type"] == "Development"


def test_stop_ends_the_services_of_open_sessions_even_after_their_parent_died(tmp_path):
    with BackEnd(tmp_path) as back_end:
        back_end.set_services("Development", ["DebugService"])
        ada = back_end.client().register("ada", "her password")
        ada.create_project("Antenna", "Development")
        session = ada.open_project("Antenna")

        site = back_end.process("site-directory")
        os.kill(site.pid, signal.SIGKILL)
        wait_until(lambda: not site.is_running)
        status = back_end.launch("status")
        assert status.returncode == 1 and "ENDED" in status.stdout
    assert processes_working_in(back_end) == []
    session.wait_until_lost()


def test_stop_spares_a_process_that_was_given_the_id_of_a_member_that_ended(monkeypatch):
    """The system hands out IDs again within a minute on a busy machine, and the last ones may go to the services of
    another back end."""
    def status(session, start_time):
        return processes._Status("S", 1, session, start_time)

    member = processes.Process(4321, 10, processes._boot_id())
    # The member, and a child in its session.
    table = {4321: status(4321, 10), 4322: status(4321, 11)}
    sent = []

    def signal_and_hand_the_id_on(pid, start_time, number):
        sent.append((pid, number))
        if number == signal.SIGKILL:
            table.pop(pid, None)
        elif table.get(pid) == status(4321, start_time):
            # It ends at once, and its ID goes to a stranger that lives on.
            table[pid] = status(pid, start_time + 1000)

    monkeypatch.setattr(processes, "_statuses", lambda: dict(table))
    monkeypatch.setattr(processes, "_status", table.get)
    monkeypatch.setattr(processes, "_signal", signal_and_hand_the_id_on)
    member.stop(patience=0.2)
    assert sorted(sent) == [(4321, signal.SIGTERM), (4322, signal.SIGTERM)]


def test_back_ends_that_are_done_with_give_their_ports_back(tmp_path):
    """There are fifty blocks of ports for the site directories of all tests that run at a time."""
    for number in range(60):
        BackEnd(tmp_path / str(number))


def test_a_failed_start_names_the_culprit_and_leaves_nothing_running(tmp_path):
    back_end = BackEnd(tmp_path)
    with socket.create_server(("", back_end.ports["hub"])):
        result = back_end.launch("start")
    assert result.returncode == 1 and f"hub cannot have port {back_end.ports['hub']}" in result.stderr
    assert processes_working_in(back_end) == []


def test_a_site_directory_port_without_room_above_it_is_refused_before_anything_starts(tmp_path):
    back_end = BackEnd(tmp_path)
    back_end.ports["site-directory"] = 49150
    result = back_end.launch("start")
    assert result.returncode == 1, result.stdout
    assert "site-directory starts the services of sessions on the ports above its own, up to 49151" in result.stderr
    assert "Starting" not in result.stdout and processes_working_in(back_end) == []


def test_an_outside_database_is_used_in_place_of_the_embedded_one(tmp_path):
    data = tmp_path / "data"
    with DatabaseServer(tmp_path / "outside", Certificates(data / "certificates")) as server:
        variables = {"BRAVINE_MONGODB_ADDRESS": server.address, "BRAVINE_ADMIN_PASSWORD": "wrong"}
        refused = BackEnd(data, variables=variables).launch("start")
        assert refused.returncode == 1
        assert f"credentials ended while starting. Its log is {data}/logs/credentials.log" in refused.stderr

        # The address may also come from the machine environment, as the database tools leave it.
        machine = tmp_path / "environment"
        machine.write_text(f'BRAVINE_MONGODB_ADDRESS="{server.address}"\n')
        variables = {"BRAVINE_MACHINE_ENVIRONMENT": str(machine), "BRAVINE_ADMIN_PASSWORD": ADMIN_PASSWORD}
        with BackEnd(data, variables=variables) as back_end:
            back_end.client().register("ada", "her password")
        assert server.connect().User.Catalog.find_one({"user_name": "ada"})
        assert not (data / "database").exists()


def test_as_root_the_launcher_says_that_it_needs_no_root_and_runs_as_the_service_account_that_the_setting_names():
    folder = Path(tempfile.mkdtemp(prefix="bravine-account-"))
    try:
        back_end = BackEnd(folder / "data")
        if os.geteuid() != 0:
            assert "does not need" not in back_end.launch("status").stderr
            return
        assert "the back end runs as root, which it does not need" in back_end.launch("status").stderr

        missing = BackEnd(folder / "data", variables={"BRAVINE_SERVICE_ACCOUNT": "no-such-account"})
        refused = missing.launch("start")
        assert refused.returncode == 1 and 'names the account "no-such-account"' in refused.stderr

        # The account must be able to reach its data folder, which it then owns alone.
        account = pwd.getpwnam("nobody")
        folder.chmod(0o755)
        for path in [folder / "data", *(folder / "data").rglob("*")]:
            os.chown(path, account.pw_uid, account.pw_gid)
        with BackEnd(folder / "data", variables={"BRAVINE_SERVICE_ACCOUNT": "nobody"}) as running:
            started = processes_working_in(running)
            assert len(started) == 8
            for process in started:
                uids = next(line for line in (process / "status").read_text().splitlines() if line.startswith("Uid:"))
                assert set(uids.split()[1:]) == {str(account.pw_uid)}, process
            assert running.client().register("ada", "her password").create_project("Antenna", "Development")
        assert processes_working_in(running) == []
    finally:
        shutil.rmtree(folder)
