import pytest

from bravine_testing.database import database_server  # noqa: F401
from bravine_testing.member import SessionMember
from bravine_testing.sandbox import TESTS_FOLDER


class Sample(SessionMember):
    def __init__(self, database, **options):
        super().__init__(TESTS_FOLDER / "SampleService.so", database, **options)

    @property
    def hooks(self):
        return [line.removeprefix("hook: ") for line in self.service.output.splitlines() if line.startswith("hook: ")]


@pytest.fixture
def create_sample(database_server):  # noqa: F811
    return lambda **options: Sample(database_server, **options)


@pytest.fixture
def sample(create_sample):
    """The sample service, initialised."""
    with create_sample() as member:
        assert member.initialize() == ("Ok", "")
        yield member
