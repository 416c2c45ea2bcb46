import pytest
from bravine_testing.database import database_server  # noqa: F401
from installation import Service


@pytest.fixture(scope="module")
def service(database_server):  # noqa: F811
    with Service(database_server) as running:
        yield running
