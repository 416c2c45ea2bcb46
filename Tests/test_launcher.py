"""scripts/backend, as its user meets it."""

import os
import signal
import socket
import stat
from pathlib import Path

from bravine_testing.back_end import BackEnd
from bravine_testing.certificates import Certificates
from bravine_testing.database import ADMIN_PASSWORD, DatabaseServer
from bravine_testing.host import wait_until


def processes_working_in(back_end):
    found = []
    for link in Path("/proc").glob("[0-9]*/cwd"):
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
