import re
import subprocess

import pytest
from bravine_testing.database import DatabaseServer, database_server  # noqa: F401


@pytest.fixture(scope="module")
def admin(database_server):
    return database_server.connect()


@pytest.fixture
def db(admin, request):
    """A database that no other test uses."""
    return admin[re.sub(r"\W", "_", request.node.name)[-60:]]


@pytest.fixture
def own_server(tmp_path, database_server):
    """A running server that the test may stop or break."""
    with DatabaseServer(tmp_path, database_server.certificates) as server:
        yield server


@pytest.fixture(scope="module")
def client_key(tmp_path_factory, database_server):
    """What every client of an installation holds: a certificate that the database accepts, other than the services'."""
    folder = tmp_path_factory.mktemp("client")
    certificates = database_server.certificates
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc",
                    "-keyout", folder / "key.pem", "-out", folder / "certificate.pem", "-days", "2",
                    "-subj", "/CN=client", "-CA", certificates.ca, "-CAkey", certificates.folder / "ca-key.pem",
                    "-addext", "extendedKeyUsage=clientAuth"], check=True, capture_output=True)
    key_file = folder / "certificateKeyFile.pem"
    key_file.write_text((folder / "certificate.pem").read_text() + (folder / "key.pem").read_text())
    return key_file
