"""Runs a whole back end for a C++ test: prints its addresses as one JSON line, and stops it when this process is
terminated or its parent ends."""

import json
import os
import signal
import sys
import time
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[3]
sys.path[:0] = [str(SOURCE / "Tests/Support/python"), str(SOURCE / "Tests")]

from bravine_testing.back_end import BackEnd  # noqa: E402
from bravine_testing.kerberos import Realm  # noqa: E402


def serve(folder, realm=None):
    """With a realm, the credential service accepts its users, and "signOn" is the environment of the user ada."""
    with BackEnd(folder, variables=realm.server_variables if realm else None) as back_end:
        client = back_end.installation.client_files
        addresses = {"hub": back_end.url("hub"), "credentials": back_end.url("credentials"),
                     "database": back_end.url("database"), "authority": str(client / "ca.pem"),
                     "key": str(client / "certificateKeyFile.pem"),
                     "administratorPassword": back_end.installation.administrator_password()}
        if realm:
            addresses["signOn"] = realm.add_user("ada")
        print(json.dumps(addresses), flush=True)
        parent = os.getppid()
        while os.getppid() == parent:
            time.sleep(0.2)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    folder = Path(sys.argv[1])
    if "--realm" in sys.argv:
        with Realm(folder / "realm") as realm:
            serve(folder / "back-end", realm)
    else:
        serve(folder)


main()
