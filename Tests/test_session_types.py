"""Every type of project opens in a session with the services of its type, and only those."""

import pytest
from bravine_testing.back_end import back_end  # noqa: F401 (a fixture)
from bravine_testing.host import wait_until

SERVICES = {
    "Hierarchical": ["ProjectTreeService"],
    "File Management": ["FileProjectService"],
    "3D Simulation": ["PipelineService", "PhreecRunnerService", "GeometryModelerService", "VisualDataService",
                      "OrthoGridService", "VolumeMesherService", "GetdpRunnerService", "FdtdSolverService"],
    "Data Pipeline": ["PipelineService", "ScriptHostService", "DatasetImportService"],
    "Pyrit": ["PipelineService", "GeometryModelerService", "VisualDataService", "VolumeMesherService",
              "PyritRunnerService"],
    "Circuit Simulation": ["CircuitSolverService"],
    "CST Studio Suite": ["CstLinkService"],
    "LT Spice": ["SpiceLinkService"],
    "Development": ["PhreecRunnerService", "GeometryModelerService", "VisualDataService", "OrthoGridService",
                    "VolumeMesherService", "DatasetImportService", "GetdpRunnerService", "DebugService",
                    "ScriptHostService", "PipelineService", "CircuitSolverService", "CstLinkService",
                    "SpiceLinkService", "FdtdSolverService", "TimeDomainService", "ElmerRunnerService"],
}


@pytest.mark.parametrize("project_type", SERVICES)
def test_a_project_opens_with_the_services_of_its_type(back_end, project_type):
    name = "user-" + "".join(character for character in project_type.lower() if character.isalnum())
    account = back_end.client().register(name, f"the-password-of-{name}")
    account.create_project(name, project_type)
    with account.open_project(name) as session:
        assert sorted(session.ids) == sorted(["Model", *SERVICES[project_type]])
        for service in session.ids:
            assert session.relay.execute(session.urls[service], {"action": "Ping"}) == "Ping", service
    wait_until(lambda: not account.is_open(name))
