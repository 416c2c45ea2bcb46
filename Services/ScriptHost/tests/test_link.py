"""ScriptHost driven through its link by a server that knows only the frame format."""

import json
import struct

import pytest

from runner import Runner


def test_split_and_joined_frames_get_one_reply_each(runner):
    ping = json.dumps({"action": "Ping"})
    runner.send(ping, pieces=7)
    assert runner.reply() == {"Status": "Ok", "What": "Ping", "ReturnValues": {}}
    frame = struct.pack(">i", len(ping)) + ping.encode()
    runner.connection.sendall(frame + frame + struct.pack(">i", 0))
    replies = [runner.reply() for _ in range(3)]
    assert [reply["What"] for reply in replies] == ["Ping", "Ping", 'Action "" not supported.']
    runner.send(json.dumps({"action": "Shutdown"}))
    assert runner.reply() is None
    assert runner.wait() == 0


def test_a_closed_link_ends_the_runner_with_zero(runner):
    runner.connection.close()
    assert runner.wait() == 0


def test_requests_that_are_refused(runner):
    cases = [
        ({"action": "ping"}, "Failed", 'Action "ping" not supported.'),
        ({"action": "Python.Execute.Scripts", "Python.Scripts": []}, "Failed",
         "Either the scripts or parameter are not contained in the message"),
        ({"action": "Python.Execute.Command"}, "Failed", "Message does not contain a command to execute"),
        ({"action": "Initialize", "Service.Name": "database"}, "Failed", "Not supported initialisation order."),
        ({"action": "Logger.SetFlags", "LogFlags": ["Error"]}, "Ok", ""),
    ]
    for request, status, what in cases:
        reply = runner.request(**request)
        assert (reply["Status"], reply["What"]) == (status, what), request


def test_a_database_that_cannot_be_reached_fails_its_initialisation(runner):
    reply = runner.request(action="Initialize", **{"Service.Name": "Database", "Service.URL": "127.0.0.1:1",
                                                   "Username": "ada", "Password": "her secret",
                                                   "Collection.Name": "project"})
    assert reply["Status"] == "Failed"
    assert "secret" not in reply["What"]


def test_output_arrives_while_the_command_runs_and_all_of_it_before_the_reply(runner):
    runner.initialize_core()
    line = "Grüße, 電磁場 ✓ "
    count = (1 << 20) // len(line.encode())
    reply = runner.command("import time, sys\n"
                           "print('first line')\n"
                           "time.sleep(1.5)\n"
                           f"sys.stdout.write({line!r} * {count})\n"
                           "sys.stdout.write('end')\n")
    replied = runner.outputs[-1][1]
    assert reply == {"Status": "Ok", "What": "", "ReturnValues": {}}
    first_text, first_arrived = runner.outputs[0]
    assert first_text.startswith("first line")
    assert replied - first_arrived > 1.0  # it came during the sleep, not with the rest
    assert runner.output_text() == "first line\n" + line * count + "end"


def test_a_zero_byte_is_left_out_and_what_follows_it_kept(runner):
    runner.initialize_core()
    runner.command("import os\nos.write(1, b'before\\x00after\\n')\n")
    assert runner.output_text() == "beforeafter\n"


def test_a_raising_command_gives_the_error_and_the_runner_goes_on(runner):
    runner.initialize_core()
    reply = runner.command("print('about to fail')\n1 / 0\n")
    assert reply["Status"] == "Failed"
    assert reply["What"] == "Python exception type ZeroDivisionError was thrown: division by zero"
    assert runner.output_text() == "about to fail\n"
    assert runner.command("print('still here')")["Status"] == "Ok"


@pytest.mark.parametrize("command, what", [
    # The sandbox sets the limits; here the command lowers its runner's own, as far as an unprivileged one may.
    ("resource.setrlimit(resource.RLIMIT_AS, (2**30, resource.getrlimit(resource.RLIMIT_AS)[1]))\nblock = bytearray(2 * 2**30)",
     "Python exception type MemoryError was thrown: a run may use 1024 MiB of memory (BRAVINE_RUN_MEMORY_MIB)"),
    ("block = bytearray(2**62)", "Python exception type MemoryError was thrown: "),
    # The kernel does not count the processes of the root account, so a real fork bomb cannot be stopped in every
    # test run; the sandbox's tests show it stopped.
    ("resource.setrlimit(resource.RLIMIT_NPROC, (2, resource.getrlimit(resource.RLIMIT_NPROC)[1]))\n"
     "raise BlockingIOError(errno.EAGAIN, 'Resource temporarily unavailable')",
     "Python exception type BlockingIOError was thrown: [Errno 11] Resource temporarily unavailable; a run may have 2 "
     "processes and threads together (BRAVINE_RUN_PROCESSES)"),
    ("raise BlockingIOError(errno.EAGAIN, 'Resource temporarily unavailable')",
     "Python exception type BlockingIOError was thrown: [Errno 11] Resource temporarily unavailable"),
])
def test_a_command_that_reaches_a_limit_of_its_run_is_told_the_setting(runner, command, what):
    runner.initialize_core()
    reply = runner.command("import errno, resource\n" + command + "\n")
    assert reply["Status"] == "Failed"
    assert reply["What"] == what


def test_a_command_that_exits_or_aborts_ends_the_runner(tmp_path):
    for command, code, notice in [("import sys\nsys.exit(3)", 0, None),
                                  ("import os\nos.abort()", 7700 % 256,
                                   "Abort was called and interpreter is being closed.")]:
        runner = Runner(tmp_path / str(code))
        try:
            runner.initialize_core()
            reply = runner.command(command)
            if notice is None:
                # SystemExit is an exception like any other: the runner reports it and lives on.
                assert reply["Status"] == "Failed"
                runner.send(json.dumps({"action": "Shutdown"}))
                assert runner.reply() is None
            else:
                assert reply is None
                assert runner.output_text() == notice
            assert runner.wait() == code
        finally:
            runner.close()


def test_a_missing_server_name_or_server_ends_the_start(tmp_path):
    import subprocess
    from bravine_testing.sandbox import BIN_FOLDER
    program = str(BIN_FOLDER / "ScriptHost")
    assert subprocess.run([program], timeout=30).returncode == 1
    started = subprocess.run([program, str(tmp_path / "nobody")], timeout=30,
                             env={"BRAVINE_SCRIPT_HOST_CONNECT_SECONDS": "0.3", "PATH": "/usr/bin"})
    assert started.returncode == 1


def test_after_core_then_openems_the_openems_modules_import(runner):
    runner.initialize_core()
    assert runner.request(action="Initialize", **{"Service.Name": "FdtdSolverService", "Session.Count": 1,
                                                 "Service.ID": 2})["Status"] == "Ok"
    reply = runner.command("import openEMS, CSXCAD, numpy\nprint(openEMS.__name__, CSXCAD.__name__)")
    assert reply["Status"] == "Ok", reply
    assert runner.output_text() == "openEMS CSXCAD\n"


def test_commands_see_an_isolated_search_path(tmp_path):
    runner = Runner(tmp_path, environment={"PYTHONPATH": str(tmp_path / "elsewhere")})
    try:
        runner.initialize_core()
        runner.command("import sys, json\nprint(json.dumps(sys.path))")
        path = json.loads(runner.output_text())
        assert str(tmp_path / "elsewhere") not in path
        assert "/usr/lib/python3.11" in path and "/usr/lib/python3/dist-packages" in path
    finally:
        runner.close()


def test_a_core_runner_asks_for_a_restart_before_anything_of_a_request_with_a_manifest(runner):
    runner.initialize_core()
    reply = runner.request(action="Python.Execute.Scripts", **{"Python.Scripts": ["Scripts/Never"],
                                                              "Python.Parameter": [{}], "Python.Environment": 77})
    assert (reply["Status"], reply["What"]) == ("Ok", "<Restart>")
    reply = runner.request(action="Python.Execute.Command", **{"Python.Command": "print(1)",
                                                              "Python.Environment": 77})
    assert (reply["Status"], reply["What"]) == ("Ok", "<Restart>")
    assert runner.output_text() == ""


def test_the_database_password_is_in_no_log_record(tmp_path):
    runner = Runner(tmp_path, environment={"BRAVINE_FILE_LOGGING": "true"})
    try:
        flags = ["Detailed", "Error", "InboundMessage"]
        runner.request(action="Logger.SetFlags", LogFlags=flags)
        runner.request(action="Initialize", **{"Service.Name": "Database", "Service.URL": "127.0.0.1:1",
                                               "Username": "ada", "Password": "zebra-crossing-42",
                                               "Collection.Name": "project", "LogFlags": flags})
        runner.request(action="Unknown", Password="zebra-crossing-42")
        runner.send(json.dumps({"action": "Shutdown"}))
        assert runner.wait() == 0
    finally:
        runner.close()
    log = (tmp_path / "PythonSubprocess.bvlog").read_text()
    assert "Initialize" in log and "Unknown" in log
    assert "zebra-crossing-42" not in log


def test_the_module_types_of_scripts(runner):
    runner.initialize_core()
    reply = runner.command(
        "import Bravine\n"
        "print(repr(Bravine.GetTestStruct()), Bravine.GetTestStruct().value)\n"
        "builder = Bravine.EntityBuilder('a', 'b')\n"
        "print(builder, builder.build())\n"
        "for field, value in (('data', [1]), ('name', 5)):\n"
        "    try:\n"
        "        setattr(builder, field, value)\n"
        "    except TypeError as error:\n"
        "        print(error)\n"
        "print(builder.name)\n"
        "try:\n"
        "    Bravine.Flush(1)\n"
        "except TypeError:\n"
        "    print('no arguments')\n"
        "try:\n"
        "    Bravine.GetPortData('nowhere')\n"
        "except RuntimeError as error:\n"
        "    print(error)\n")
    assert reply["Status"] == "Ok", reply
    assert runner.output_text().splitlines() == [
        "TestStruct(name=A test struct, value=42.0, count=13) 42.0",
        "EntityDescription(name=a, entityType=b, data=None) None",
        "data must be a dict or None",
        "name must be a string",
        "a",
        "no arguments",
        "Python script tried to get data from a unknown port: nowhere",
    ]
