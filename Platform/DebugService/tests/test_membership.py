from bravine_testing.database import database_server  # noqa: F401
from bravine_testing.member import SessionMember
from bravine_testing.sandbox import BIN_FOLDER


def test_it_joins_reports_to_the_client_and_leaves(database_server):  # noqa: F811
    with SessionMember(BIN_FOLDER / "DebugService.so", database_server) as member:
        assert member.initialize() == ("Ok", "")
        [setup] = member.join("UI").requests
        assert setup["Prefetch.Documents"][-1]["action"] == "UI.Service.SetupCompleted"
        member.request("Shutdown")
        assert member.wait_for_exit() == 0
