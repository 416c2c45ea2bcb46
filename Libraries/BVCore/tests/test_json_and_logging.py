"""JSON against Python's reader and writer, and logging as it is seen from outside a process."""

import collections
import json
import math
import os
import random
import re
import struct
import subprocess

import pytest
from bravine_testing.sandbox import TESTS_FOLDER


def run_probe(mode, text="", folder=None, **variables):
    environment = {name: value for name, value in os.environ.items() if not name.startswith("BRAVINE_")}
    return subprocess.run(
        [TESTS_FOLDER / "JsonLogProbe", mode],
        input=text,
        cwd=folder,
        env=environment | {"LC_ALL": "C"} | variables,
        stdout=subprocess.PIPE,
        encoding="utf-8",
        check=True,
    ).stdout


def bits_of(number):
    return struct.unpack("<Q", struct.pack("<d", number))[0]


@pytest.mark.parametrize("decimal_point", [".", ","])
def test_doubles_survive_bit_for_bit(tmp_path, decimal_point):
    variables = {}
    if decimal_point == ",":
        subprocess.run(["localedef", "-i", "de_DE", "-f", "ISO-8859-1", tmp_path / "de_DE"], check=True)
        variables = {"LOCPATH": str(tmp_path), "LC_ALL": "de_DE"}
        # The C library never frees its copy of LOCPATH.
        (tmp_path / "leaks").write_text("leak:__argz_add_sep\n")
        variables["LSAN_OPTIONS"] = f"suppressions={tmp_path / 'leaks'}"

    generator = random.Random(1)
    doubles = [0.0, -0.0, 1.0, 1e21, 1e23, 5e-324, 2.2250738585072011e-308, 1.7976931348623157e308]
    doubles += filter(math.isfinite, struct.unpack("<100000d", generator.randbytes(800_000)))
    doubles += [generator.uniform(-1000, 1000) for _ in range(20_000)]
    bits = [bits_of(number) for number in doubles]

    reply = json.loads(run_probe("compact", json.dumps({"Doubles": doubles, "Bits": bits}), **variables))
    assert reply["DecimalPoint"] == decimal_point
    assert reply["Bits"] == bits
    assert {type(number) for number in reply["Doubles"]} == {float}
    assert [bits_of(number) for number in reply["Doubles"]] == bits

    again = json.loads(run_probe("compact", json.dumps({"Doubles": reply["Doubles"]}), **variables))
    assert again["Bits"] == bits


def test_extreme_numbers_round_as_in_python():
    numbers = ["1e-400", "-1e-2147483649", "0." + "0" * 400 + "1", "0." + "0" * 400 + "1e+401", "2.47e-324", "2.48e-324"]
    numbers += ["9007199254740993." + "0" * 900 + "1", "18446744073709551616", "-9223372036854775809", "0e-999"]
    reply = json.loads(run_probe("compact", '{"Doubles":[%s]}' % ",".join(numbers)))
    assert reply["Bits"] == [bits_of(float(number)) for number in numbers]


@pytest.mark.parametrize("mode", ["compact", "pretty"])
def test_python_reads_back_what_it_wrote(mode):
    echo = {"täxt": '\U0001F600 "\\\n\x00\x1f', "limits": [-(2**63), 2**64 - 1], "empty": [{}, [], None, True]}
    not_finite = [bits_of(number) for number in (math.nan, math.inf, -math.inf)]
    text = run_probe(mode, json.dumps({"Echo": echo, "Bits": not_finite}))

    expected = {"Bits": [], "Doubles": [None] * 3, "Echo": echo, "DecimalPoint": "."}
    layout = {"indent": 4} if mode == "pretty" else {"separators": (",", ":")}
    assert json.loads(text) == expected
    assert text.lower() == json.dumps(expected, ensure_ascii=False, **layout).lower()


@pytest.mark.parametrize(
    "mode, labels",
    [
        ("", "WARNING ERROR"),
        ('"INFORMATION_LOG||TEST_LOG"', "INFO TEST"),
        ("ALL_LOG_FLAGS", "INFO DETAILED WARNING ERROR mTLS QUEUED TLS OUTGOING"),
        ("error_log| ERROR_LOG", ""),
    ],
)
def test_console_and_file_hold_the_enabled_records_as_whole_lines(tmp_path, mode, labels):
    (tmp_path / "Probe.bvlog").write_text("from an earlier run\n")
    console = run_probe("log", folder=tmp_path, BRAVINE_LOGGING_MODE=mode, BRAVINE_FILE_LOGGING="True")

    pattern = re.compile(r"\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[Probe\] \[(\w+)\] \[logEveryFlag\] x{5000}")
    for text in (console, (tmp_path / "Probe.bvlog").read_text()):
        counts = collections.Counter(pattern.fullmatch(line)[1] for line in text.splitlines())
        assert counts == dict.fromkeys(labels.split(), 100)
