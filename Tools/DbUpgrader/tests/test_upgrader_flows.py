"""The upgrader's other jobs: the check, restoring the saved configuration, repairing the installation."""

import pytest

from conftest import executable


@pytest.mark.parametrize("installed, data, code", [
    ("4.2.25", {"documents.sqlite": b"x"}, 2),
    ("4.2.25", {}, 3),
    ("4.2.25", None, 3),
    ("7.0.14", {"documents.sqlite": b"x"}, 4),
])
def test_check_answers_in_its_exit_code_also_for_a_quoted_data_folder(machine, installed, data, code):
    executable(machine.installed, machine.installed.read_text().replace("4.2.25", installed))
    if data is None:
        machine.data.rmdir()
    for name, content in (data or {}).items():
        (machine.data / name).write_bytes(content)
    result = machine.run("--Check")
    assert (result.returncode, result.stdout) == (code, installed), machine.log
    assert machine.service()["units"]["MongoDB.service"]["ActiveState"] == "active"


def test_runs_without_a_job_or_with_the_highest_version_answer_on_the_console(machine):
    result = machine.run()
    assert (result.returncode, result.stdout) == (1, "Missing parameter for the execution\n")
    assert machine.log.startswith("Starting DbUpgrader.\nExecution without parameter.\nClosing application.\n\n")
    result = machine.run("--MaxVersion")
    assert (result.returncode, result.stdout) == (0, "7")
    result = machine.run("--Upgrade")
    assert (result.returncode, result.stdout) == (1, "AdminPsw must be set in order to upgrade")
    assert machine.service()["units"]["MongoDB.service"]["ActiveState"] == "active"
    result = machine.run("--Nonsense")
    assert result.returncode == 1 and result.stdout.startswith("Error occured: unrecognised option")


def test_a_log_folder_that_does_not_exist_ends_with_a_message(machine):
    result = machine.run("--MaxVersion", log_folder=machine.folder / "missing")
    assert result.returncode == 1
    assert result.stdout.startswith("Error occured: Failed to open file: ")


def test_stopping_the_service_needs_the_right_to(machine):
    machine.fill("6.0")
    unit = machine.service()["units"]["MongoDB.service"]
    machine.set_service(unit, denied=True)
    result = machine.run("--SetMongoCfg")
    assert (result.returncode, result.stdout) == (1, "Error occured: Access denied. Please run as administrator.")


def test_the_saved_configuration_replaces_the_new_installations(machine):
    service_file = machine.configuration.read_text()
    result = machine.run("--SetMongoCfg")
    assert result.returncode == 1 and "MongoDb.cfg file not found: " in result.stdout
    assert machine.configuration.read_text() == service_file

    saved = machine.server_root / "mongod.cfg"
    saved.mkdir()
    result = machine.run("--SetMongoCfg")
    assert result.returncode == 1 and result.stdout.startswith("Error occured: ")
    assert machine.configuration.read_text() == service_file
    saved.rmdir()

    saved.write_text("storage:\n  dbPath: /saved\n")
    machine.configuration.chmod(0o640)
    result = machine.run("--SetMongoCfg")
    assert result.returncode == 0, result.stdout + machine.log
    assert machine.configuration.read_text() == "storage:\n  dbPath: /saved\n"
    assert machine.configuration.stat().st_mode & 0o777 == 0o640
    assert not saved.exists()
    assert machine.service()["units"]["MongoDB.service"]["ActiveState"] == "inactive"


def test_verify_setup_repairs_the_address_and_fails_when_the_account_cannot_have_the_files(machine):
    machine.environment_file.parent.mkdir()
    machine.environment_file.write_text('BRAVINE_MONGODB_ADDRESS="tls@db.example.org:27017"\nOTHER="kept"\n')
    result = machine.run("--VerifySetup")
    assert result.returncode == 0, result.stdout + machine.log
    assert machine.environment_file.read_text() == (
        'BRAVINE_MONGODB_ADDRESS="db.example.org:27017"\nOTHER="kept"\n')
    assert "Successfully set permissions" in machine.log

    # Only the first four characters go, and only when they are the prefix.
    machine.environment_file.write_text('BRAVINE_MONGODB_ADDRESS="db-tls@example.org"\n')
    assert machine.run("--VerifySetup").returncode == 0
    assert machine.environment_file.read_text() == 'BRAVINE_MONGODB_ADDRESS="db-tls@example.org"\n'

    unit = machine.service()["units"]["MongoDB.service"]
    machine.set_service({**unit, "User": "no-such-account"})
    result = machine.run("--VerifySetup")
    assert result.returncode == 1
    assert "Failed to set permissions. Error: There is no account no-such-account" in machine.log


def test_a_machine_environment_that_cannot_be_read_fails_the_verification(machine):
    machine.environment_file.mkdir(parents=True)
    result = machine.run("--VerifySetup")
    assert result.returncode == 1
    assert result.stdout.startswith("Error occured: Failed to get Mongo env var BRAVINE_MONGODB_ADDRESS")
