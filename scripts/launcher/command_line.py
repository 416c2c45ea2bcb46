"""The arguments and the output of scripts/backend."""

import argparse
import os
import pwd
import shutil
import subprocess
import sys
from pathlib import Path

from . import LaunchError, machine_environment
from .back_end import DRIVER_VARIABLES, BackEnd
from .installation import Installation, default_folder
from .plan import DEFAULT_PORTS, Options


def _port_choice(text):
    name, _, number = text.partition("=")
    if name not in DEFAULT_PORTS or not number.isdigit() or not 0 < int(number) < 65536:
        raise argparse.ArgumentTypeError(f"expected NAME=NUMBER, with one of the names {', '.join(DEFAULT_PORTS)}")
    return name, int(number)


def _parse_arguments():
    parser = argparse.ArgumentParser(description="Starts, stops and shows Bravine's back end on this machine.")
    parser.add_argument("command", choices=["start", "stop", "status", "client", "toolkit"])
    parser.add_argument("--data", type=Path, default=default_folder(), metavar="FOLDER",
                        help="certificates, database and logs (default: %(default)s)")
    start = parser.add_argument_group("options of start and client")
    start.add_argument("--programs", type=Path, default=Path(__file__).resolve().parents[2] / "build/bin",
                       metavar="FOLDER", help="the deployment (default: %(default)s)")
    start.add_argument("--address", default="127.0.0.1", metavar="IP",
                       help="under which clients and other sites reach this machine (default: %(default)s)")
    start.add_argument("--port", type=_port_choice, action="append", default=[], metavar="NAME=NUMBER",
                       help="in place of " + ", ".join(f"{name}={port}" for name, port in DEFAULT_PORTS.items()))
    start.add_argument("--join", metavar="HUB", help="start only a site, and join it to the hub at this host:port")
    start.add_argument("--services", type=lambda text: text.split(","), metavar="A,B",
                       help="what this site offers (default: every service of the deployment)")
    return parser.parse_args()


def _show_status(back_end):
    for member in back_end.members():
        state = f"running as process {member.process.pid}"
        if not member.process.is_running:
            state = f"ENDED, see {back_end.log_of(member.name)}"
        print(f"{member.name:<16}{member.url:<24}{state}")
    if not back_end.members():
        print("The back end is not running.")
    return 0 if back_end.is_running() else 1


def _show_how_to_connect(back_end, installation):
    for member in back_end.members():
        if member.name == "hub":
            print(f"Clients connect to {member.url} and need the files in {installation.client_files}")
    print(f"The logs are in {installation.logs}")


def _open_client(back_end, installation, programs):
    """Starts the desktop client beside the running back end, which it trusts and offers as the server to log in at.
    The client's certificate is the one that the database accepts from clients."""
    hubs = [member for member in back_end.members() if member.name == "hub"]
    if not hubs:
        raise LaunchError("The back end is not running, so the client has nothing to log in at")
    register_url_handler(programs / "bravine.desktop")
    log = installation.logs / "client.log"
    with open(log, "ab") as output:
        subprocess.Popen([programs / "DesktopClient"], stdout=output, stderr=output, stdin=subprocess.DEVNULL,
                         start_new_session=True, close_fds=True,
                         env=os.environ | DRIVER_VARIABLES | {
                             "BRAVINE_CA_CERT": str(installation.client_files / "ca.pem"),
                             "BRAVINE_CERT_KEY": str(installation.client_files / "certificateKeyFile.pem"),
                             "BRAVINE_LOCAL_HUB": hubs[0].url})
    print(f"The client is starting; its log is {log}")


def _open_toolkit(back_end, installation, programs, address, port):
    """Starts the developer toolkit in the host, in the deployment folder whose icons and styles it reads, with the
    back end's certificates, so that the logger service can send it its records."""
    if not back_end.members():
        raise LaunchError("The back end is not running, so the toolkit has nothing to show")
    log = installation.logs / "toolkit.log"
    with open(log, "ab") as output:
        subprocess.Popen([programs / "bravine", programs / "BVToolkit.so", "", f"{address}:{port}", "", ""],
                         cwd=programs, stdout=output, stderr=output, stdin=subprocess.DEVNULL,
                         start_new_session=True, close_fds=True,
                         env=os.environ | DRIVER_VARIABLES | installation.certificate_variables)
    print(f"The toolkit is starting at {address}:{port}; its log is {log}")
    for member in back_end.members():
        if member.name == "logger":
            print(f'Connect its "Logging" tool to the logger service at {member.url}')


def register_url_handler(desktop_file):
    """Lets the desktop open "bravine:" links with this deployment's client."""
    applications = Path(os.environ.get("XDG_DATA_HOME") or Path.home() / ".local/share") / "applications"
    applications.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(desktop_file, applications / "bravine.desktop")
    if shutil.which("xdg-mime"):
        subprocess.run(["xdg-mime", "default", "bravine.desktop", "x-scheme-handler/bravine"], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _leave_root(command):
    """The back end needs no root rights. As root, start, stop and status run as the service account that the setting
    names, with the data folder in its home; without one, the user is told."""
    if os.geteuid() != 0 or command not in ("start", "stop", "status"):
        return
    account = machine_environment.look_up("BRAVINE_SERVICE_ACCOUNT")
    if not account:
        print("Note: the back end runs as root, which it does not need. Set BRAVINE_SERVICE_ACCOUNT to an account of "
              "its own, and it runs as that one.", file=sys.stderr, flush=True)
        return
    try:
        entry = pwd.getpwnam(account)
    except KeyError:
        raise LaunchError(f'BRAVINE_SERVICE_ACCOUNT names the account "{account}", which this machine does not have')
    if entry.pw_uid == 0:
        raise LaunchError(f'BRAVINE_SERVICE_ACCOUNT names "{account}", which is root')
    os.initgroups(entry.pw_name, entry.pw_gid)
    os.setgid(entry.pw_gid)
    os.setuid(entry.pw_uid)
    # Root's folders are not the account's.
    for name in ("XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
        os.environ.pop(name, None)
    os.environ.update(HOME=entry.pw_dir, USER=entry.pw_name, LOGNAME=entry.pw_name)
    print(f"Running as the service account {entry.pw_name}", flush=True)


def main():
    arguments = _parse_arguments()
    try:
        _leave_root(arguments.command)
    except (LaunchError, OSError) as error:
        print(f"Error: {error}", file=sys.stderr)
        return 1
    # The defaults, such as the data folder, are those of the account that runs now.
    arguments = _parse_arguments()
    installation = Installation(arguments.data)
    back_end = BackEnd(installation, lambda text: print(text, flush=True))
    try:
        if arguments.command == "status":
            return _show_status(back_end)
        if arguments.command == "client":
            _open_client(back_end, installation, arguments.programs.resolve())
            return 0
        if arguments.command == "toolkit":
            port = (DEFAULT_PORTS | dict(arguments.port))["toolkit"]
            _open_toolkit(back_end, installation, arguments.programs.resolve(), arguments.address, port)
            return 0
        if arguments.command == "stop":
            back_end.stop()
            return 0
        ports = DEFAULT_PORTS | dict(arguments.port)
        back_end.start(Options(arguments.programs.resolve(), arguments.address, ports, arguments.join, arguments.services))
        _show_how_to_connect(back_end, installation)
        return 0
    except (LaunchError, OSError) as error:
        print(f"Error: {error}", file=sys.stderr)
        return 1
