"""The script that creates an installation's certificates."""

import subprocess

from bravine_testing.certificates import SCRIPT, Certificates


def verifies(certificates, *options):
    command = ["openssl", "verify", "-x509_strict", "-CAfile", certificates.ca, *options, certificates.certificate]
    return subprocess.run(command, capture_output=True).returncode == 0


def test_certificate_serves_both_ends_under_the_given_names_only(tmp_path):
    certificates = Certificates(tmp_path, "solver.example", "10.1.2.3")
    for option, value in [("-purpose", "sslserver"), ("-purpose", "sslclient"), ("-verify_hostname", "localhost"),
                          ("-verify_hostname", "solver.example"), ("-verify_ip", "127.0.0.1"),
                          ("-verify_ip", "10.1.2.3")]:
        assert verifies(certificates, option, value), value
    assert not verifies(certificates, "-verify_hostname", "other.example")


def test_only_the_owner_reads_the_keys(tmp_path):
    subprocess.run([SCRIPT, tmp_path], check=True, umask=0)
    keys = [file for file in tmp_path.iterdir() if "PRIVATE KEY" in file.read_text()]
    assert [file.stat().st_mode & 0o777 for file in keys] == [0o600] * 3


def test_a_further_name_renews_the_certificate_under_the_same_authority(tmp_path):
    certificates = Certificates(tmp_path)
    authority, certificate = certificates.ca.read_text(), certificates.certificate.read_text()
    assert Certificates(tmp_path).certificate.read_text() == certificate
    assert verifies(Certificates(tmp_path, "late.example"), "-verify_hostname", "late.example")
    assert certificates.ca.read_text() == authority


def test_a_name_cannot_smuggle_in_others(tmp_path):
    assert subprocess.run([SCRIPT, tmp_path, "a,DNS:b"], capture_output=True).returncode == 2
