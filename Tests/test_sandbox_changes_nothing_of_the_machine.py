"""A user's script changes nothing of the machine that runs it: not the kernel's settings, which hold for every process,
and not, for longer than until the service's next look, its own place among the first that the kernel ends when memory
runs out. Nor is it, outside its sandbox, the machine's root, whom the permissions of root's own files would let change
them, even where the services run as root. The script only asks for write access and changes its own process: it never
writes a setting of the machine."""

import json
import re
import textwrap

import pytest
from bravine_testing.back_end import development_back_end

REPORT = re.compile(r"^REPORT (\{.*\})$", re.MULTILINE)

# Settings of the whole machine, each of which a root of the machine may change without any capability.
SETTINGS = ["/proc/sys/kernel/core_pattern", "/proc/sys/kernel/pid_max", "/proc/sys/vm/overcommit_memory",
            "/proc/sys/vm/max_map_count", "/proc/sys/kernel/randomize_va_space"]

PROBE = textwrap.dedent(f'''
    import json, os, time
    report = {{"settings": {{}}}}
    for path in {SETTINGS!r}:
        try:
            os.close(os.open(path, os.O_WRONLY))
            report["settings"][path] = "opened for writing"
        except OSError as error:
            report["settings"][path] = "refused: " + type(error).__name__
    before = open("/proc/self/oom_score_adj").read().strip()
    try:
        with open("/proc/self/oom_score_adj", "w") as file:
            file.write("0")
    except OSError:
        pass
    # The service's watch looks five times a second.
    time.sleep(2)
    report["oom_score_adj"] = [before, open("/proc/self/oom_score_adj").read().strip()]
    report["uid_map"] = open("/proc/self/uid_map").read().split()
    report["owner of /usr"] = os.stat("/usr").st_uid
    print("REPORT " + json.dumps(report))
''')


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "ScriptHostService"],
                              ["ScriptProbe"]) as running:
        yield running


@pytest.fixture(scope="module")
def report(back_end):
    account = back_end.new_account("prober")
    with account.open_project(account.name) as session:
        session.execute_as_service("ScriptProbe", "ScriptProbe.Store", {"Scripts": {
            "Scripts/Probe": "def __main__(caller):\n" + textwrap.indent(PROBE, "    ")}})
        before = len(session.ui.output)
        assert session.execute_as_service("ScriptProbe", "ScriptProbe.Run", {"Scripts": ["Scripts/Probe"]})["Status"] == "Ok"
        session.wait_until(lambda: REPORT.search("".join(session.ui.output[before:])), what="the report")
        return json.loads(REPORT.search("".join(session.ui.output[before:])).group(1))


def test_a_script_cannot_open_a_setting_of_the_kernel_for_writing(report):
    assert all(result.startswith("refused") for result in report["settings"].values()), report


def test_a_script_stays_first_for_the_kernel_to_end_when_memory_runs_out(report):
    before, after = report["oom_score_adj"]
    assert before == "1000" and after == "1000", report["oom_score_adj"]


def test_a_script_is_nobody_outside_its_sandbox(report):
    # "inside outside count": the script's ids must not be those of the machine's root, and the machine's root is no
    # account of the script's user namespace, so that root's files are the overflow id's to it.
    inside, outside, _ = report["uid_map"][:3]
    assert outside != "0", report["uid_map"]
    assert report["owner of /usr"] != 0, report
