"""The report of the machine, read as a user of the tool would read it."""

import os
import re
import subprocess
from datetime import datetime, timedelta

from bravine_testing.sandbox import BIN_FOLDER

PROGRAM = BIN_FOLDER / "BVSysInfoTool"


def run(folder, *arguments, **variables):
    environment = {key: value for key, value in os.environ.items() if not key.startswith("BRAVINE_")}
    environment.update({"PATH": f"{folder}:{os.environ['PATH']}",
                        "BRAVINE_MACHINE_ENVIRONMENT": str(folder / "environment"), **variables})
    return subprocess.run([PROGRAM, *map(str, arguments)], env=environment, capture_output=True, text=True)


def fake_service_manager(folder, *lines):
    script = folder / "systemctl"
    script.write_text("#!/bin/sh\n" + "".join(f"echo '{line}'\n" for line in lines))
    script.chmod(0o700)


def test_the_report_holds_every_value_under_its_label_with_a_local_timestamp(tmp_path):
    fake_service_manager(tmp_path, "LoadState=not-found")
    (tmp_path / "environment").write_text('BRAVINE_HSS_PORT="8091"\n')
    report = tmp_path / "report.txt"
    report.write_text("an older report\n")
    result = run(tmp_path, report, TZ="IST-05:30", BRAVINE_MONGODB_ADDRESS="db.example.org:27017",
                 BRAVINE_CERTS_PATH="/etc/bravine/certificates")
    assert result.returncode == 0, result.stdout

    text = report.read_text()
    # The computer information logs an error of its own for the missing database service.
    lines = [line for line in text.splitlines() if line.startswith("[") and "[ERROR]" not in line]
    assert re.fullmatch(r"\[.*\] \[SysInfoTool\] \[INFO\] \[main\] Bravine System Information Tool - Build "
                        r"[A-Z][a-z]{2} [ 123]\d \d{4} - \d\d:\d\d:\d\d", lines[0])
    stamp = re.fullmatch(r"\[.*\] \[SysInfoTool\] \[INFO\] \[main\] Timestamp: (.*)", lines[1]).group(1)
    assert datetime.fromisoformat(stamp).utcoffset() == timedelta(hours=5, minutes=30)
    assert lines[2].endswith("[main] Information:")
    assert "MongoDB Address:               db.example.org:27017\n" in text
    assert "Certificate Path:              /etc/bravine/certificates\n" in text
    # From the machine environment, since this process does not set it.
    assert "Hub Session Service Port:      8091\n" in text
    assert "an older report" not in text


def test_the_database_part_shows_the_service_and_its_configuration_with_passwords_masked(tmp_path):
    configuration = tmp_path / "mongod.conf"
    configuration.write_text("net:\n  tls:\n    certificateKeyFilePassword: hunter2-secret\n  port: 27017\n")
    fake_service_manager(tmp_path, "LoadState=loaded", "Description=The database server", "UnitFileState=enabled",
                         f"ExecStart={{ path=/usr/bin/mongod ; argv[]=/usr/bin/mongod --config {configuration} ; }}")
    result = run(tmp_path, tmp_path / "report.txt")
    assert result.returncode == 0
    text = (tmp_path / "report.txt").read_text()
    assert "Display Name:                  The database server\n" in text
    assert f"Config Path:                   {configuration}\n" in text
    assert "  port: 27017" in text and "certificateKeyFilePassword" in text
    assert "hunter2-secret" not in text and "hunter2-secret" not in result.stdout


def test_a_wrong_command_line_or_folder_gives_an_exit_code_and_no_file(tmp_path):
    fake_service_manager(tmp_path, "LoadState=not-found")
    result = run(tmp_path)
    assert result.returncode == 1
    assert "Please provide the file name as the argument. Aborting..." in result.stdout
    assert run(tmp_path, "a", "b").returncode == 1
    result = run(tmp_path, tmp_path / "missing" / "report.txt")
    assert result.returncode == 2 and "Failed to create file logger. Aborting..." in result.stdout
    assert sorted(path.name for path in tmp_path.iterdir()) == ["systemctl"]
    # A target that cannot be replaced stays as it was, and leaves no partial report behind.
    (tmp_path / "taken").mkdir()
    (tmp_path / "taken" / "inside").write_text("kept")
    result = run(tmp_path, tmp_path / "taken")
    assert result.returncode == 2 and f"Failed to write {tmp_path / 'taken'}" in result.stdout
    assert sorted(path.name for path in tmp_path.iterdir()) == ["systemctl", "taken"]
    assert (tmp_path / "taken" / "inside").read_text() == "kept"
