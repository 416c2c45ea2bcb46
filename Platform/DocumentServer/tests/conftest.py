import re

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
