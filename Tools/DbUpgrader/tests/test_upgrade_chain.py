"""The upgrade through every release, run by the real driver against imitations of the releases."""

import yaml

from conftest import PASSWORD, RELEASES


class UniqueKeyLoader(yaml.SafeLoader):
    """PyYAML keeps the last of two equal keys; the server would refuse the file."""

    def construct_mapping(self, node, deep=False):
        keys = [self.construct_object(key, deep=deep) for key, _ in node.value]
        assert len(keys) == len(set(keys)), f"duplicate keys in {keys}"
        return super().construct_mapping(node, deep)


def load(path):
    return yaml.load(path.read_text(), Loader=UniqueKeyLoader)


def test_data_of_4_2_goes_through_every_release_and_keeps_its_documents(machine):
    machine.fill("4.2")
    result = machine.run("--Upgrade", "--AdminPsw", PASSWORD)
    assert result.returncode == 0, result.stdout + machine.log

    # Detection asks the oldest release that the installation's major version has; then one step for each release.
    assert machine.starts() == ["4.4.29", *RELEASES]
    assert machine.compatibility() == "7.0"
    assert "Detected feature compatibility version: 4.2" in machine.log
    commands = [line for line in machine.log.splitlines() if line.startswith("Running MongoDB command")]
    assert ["confirm" in command for command in commands] == [False, False, False, True]
    assert machine.service()["units"]["MongoDB.service"]["ActiveState"] == "inactive"
    assert not machine.servers_left()
    assert PASSWORD not in machine.log and "s3cr" not in machine.log

    # The temporary servers' file is the service's, without the journal's switch and trusting the system's authorities.
    service, upgrade = load(machine.configuration), load(machine.server_root / "mongod.cfg")
    del service["storage"]["journal"]
    service["setParameter"] = {"tlsUseSystemCA": True}
    assert upgrade == service

    assert [document["Name"] for document in machine.documents()] == ["Part 0", "Part 1", "Part 2"]


def test_a_failed_step_stops_the_chain_without_a_server_left_and_a_rerun_resumes(machine):
    machine.fill("4.4")
    machine.install_release("6.0.16", fails=True)
    result = machine.run("--Upgrade", "--AdminPsw", "-", stdin=PASSWORD + "\n")
    assert result.returncode == 1
    assert result.stdout.startswith("Error occured: MongoDB server crashed. Exit code: 14")
    assert machine.starts() == ["4.4.29", "5.0.28", "6.0.16"]
    assert machine.compatibility() == "5.0"
    assert not machine.servers_left()

    machine.install_release("6.0.16")
    machine.record.unlink()
    result = machine.run("--Upgrade", "--AdminPsw", PASSWORD)
    assert result.returncode == 0, result.stdout + machine.log
    # 4.4 cannot open data of 5.0 and refuses to start; 5.0 answers.
    assert machine.starts() == ["4.4.29", "5.0.28", "6.0.16", "7.0.14"]
    assert "Failed to start the server of version 4.4.29" in machine.log
    assert machine.compatibility() == "7.0"
    assert not machine.servers_left()


def test_a_wrong_password_upgrades_nothing(machine):
    machine.fill("6.0")
    result = machine.run("--Upgrade", "--AdminPsw", "not the password")
    assert result.returncode == 1
    assert result.stdout == "Error occured: Failed to determine the current fcv.\n"
    assert "Authentication failed" in machine.log
    assert machine.compatibility() == "6.0"
    assert not machine.servers_left()
    assert "not the password" not in machine.log


def test_data_at_the_newest_version_needs_no_upgrade(machine):
    machine.fill("7.0")
    result = machine.run("--Upgrade", "--AdminPsw", PASSWORD)
    assert result.returncode == 1
    assert "feature compatibility version is already on version 7." in result.stdout
    assert not machine.servers_left()
