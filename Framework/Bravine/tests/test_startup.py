"""The command line, the exit codes, and the installer's download beside the hub session service."""

import os
import shutil
import socket

import pytest
from clients import curl, run

from bravine_testing.host import HOST_PROGRAM, HostedService
from bravine_testing.sandbox import BIN_FOLDER, reserve_port

MODIFIED = "Sun, 09 Sep 2001 01:46:40 GMT"
EARLIER = "Sun, 09 Sep 2001 01:46:39 GMT"


@pytest.fixture
def hub_library(echo_library, tmp_path):
    return shutil.copy(echo_library, tmp_path / "HubSessionService.so")


@pytest.fixture
def taken_port():
    with socket.create_server(("", reserve_port())) as holder:
        yield holder.getsockname()[1]


def test_the_library_gets_four_arguments_and_chooses_only_the_port(echo_library, certificates):
    port = reserve_port()
    url = f"elsewhere.example:{port}"
    for arguments, received in [([url], "|||"), ([url, "a b", "", "ü", "no port", "more"], "|a b||ü")]:
        with HostedService(echo_library, certificates, arguments, port=port) as host:
            assert host.output == f'HTTPS Server listening on "0.0.0.0:{port}" (publishing "{url}")\n'
            assert host.post('"arguments"') == url + received


def test_a_failed_start_says_why_and_ends_with_its_code(echo_library, hub_library, taken_port):
    no_port = "Invalid service url. Service url is lacking port defintion: "
    no_url = "Invalid service url. Unable to parse service url: "
    for arguments, code, report in [
        ([], 101, "Usage"),
        (["absent.so"], 101, "absent.so"),
        ([BIN_FOLDER / "libBVSystem.so"], 101, "does not export init"),
        ([echo_library, "", "-21"], 235, f"Library/Service initialization ({echo_library}:init()) failed with exit code -21\n"),
        ([echo_library, "127.0.0.1"], 101, no_port + "127.0.0.1\n"),
        ([echo_library, "127.0.0.1:443"], 101, no_port + "127.0.0.1:443\n"),
        ([echo_library, "https://127.0.0.1:8443"], 101, no_port + "https://127.0.0.1:8443\n"),
        ([echo_library, ""], 101, no_url + ": empty host"),
        ([echo_library, "localhost:65536"], 101, no_url + "localhost:65536: invalid port number"),
        ([echo_library, "1.2.3.400:8443"], 101, no_url + "1.2.3.400:8443: invalid IPv4 address"),
        ([echo_library, f"[::1]:{taken_port}"], 1, "Error: "),
        ([hub_library, "localhost:8443", "", "", "", "65536"], 101, "installer port"),
    ]:
        result = run([HOST_PROGRAM, *arguments])
        assert result.returncode == code and report in result.stderr.decode(), arguments


def test_the_hub_serves_without_its_download_port(hub_library, certificates, taken_port):
    with HostedService(hub_library, certificates, ["{url}", "", "", "", taken_port]) as host:
        assert f"0.0.0.0:{taken_port}" in host.errors
        assert host.post("1") == "1"


def test_the_hub_offers_the_installer_that_lies_beside_the_program(hub_library, certificates, tmp_path):
    content = os.urandom(200_000)
    installer = tmp_path / "FrontendInstaller" / "Install_Bravine_Frontend.exe"
    installer.parent.mkdir()
    installer.write_bytes(content)
    os.utime(installer, (0, 1e9))

    port = reserve_port()
    site = f"http://127.0.0.1:{port}"
    with HostedService(hub_library, certificates, ["{url}", "", "", "", port], {"LD_LIBRARY_PATH": BIN_FOLDER},
                       program=shutil.copy(HOST_PROGRAM, tmp_path)) as host:
        assert f'HTTP Server listening on "0.0.0.0:{port}"\n' in host.output
        page = curl(f"{site}/?a", "POST")
        assert page.headers["content-type"] == "text/html; charset=utf-8"
        assert b"Welcome to Bravine" in page.body and b"data:image/png; base64,iVBORw0KGgo" in page.body
        assert [curl(site + path).status for path in ["/index.html", "/Installer", "/execute"]] == [404] * 3
        assert curl(f"{site}/installer/more").headers == {"content-type": "application/octet-stream",
            "content-length": "200000", "last-modified": MODIFIED, "accept-ranges": "bytes"}

        for headers, status, positions, body in [
            ([], 200, None, content),
            (["Range: bytes=0-99"], 206, "0-99", content[:100]),
            (["Range: bytes=100-", f"If-Range: {MODIFIED}"], 206, "100-199999", content[100:]),
            (["Range: bytes=100-", f"If-Range: {EARLIER}"], 200, None, content),
            (["Range: bytes=-10"], 206, "199990-199999", content[-10:]),
            (["Range: bytes=199990-300000"], 206, "199990-199999", content[-10:]),
            (["Range: bytes=200000-"], 416, "*", b""),
            ([f"If-Modified-Since: {MODIFIED}"], 304, None, b""),
            ([f"If-Modified-Since: {EARLIER}", f"If-Unmodified-Since: {MODIFIED}"], 200, None, content),
            ([f"If-Unmodified-Since: {EARLIER}"], 412, None, b""),
        ]:
            answer = curl(f"{site}/installer", headers=headers)
            assert (answer.status, answer.body == body) == (status, True), headers
            assert answer.headers.get("content-range") == (positions and f"bytes {positions}/200000"), headers

        installer.unlink()
        assert curl(f"{site}/installer").status == 404
