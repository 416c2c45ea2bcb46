import pytest

from bravine_testing.certificates import Certificates
from bravine_testing.host import HostedService
from bravine_testing.sandbox import TESTS_FOLDER


@pytest.fixture(scope="session")
def certificates(tmp_path_factory):
    return Certificates(tmp_path_factory.mktemp("trusted"))


@pytest.fixture(scope="session")
def foreign_certificates(tmp_path_factory):
    return Certificates(tmp_path_factory.mktemp("foreign"))


@pytest.fixture
def echo_library():
    return TESTS_FOLDER / "EchoService.so"


@pytest.fixture
def host(echo_library, certificates):
    with HostedService(echo_library, certificates) as service:
        yield service
