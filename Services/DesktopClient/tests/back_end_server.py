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


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    parent = os.getppid()
    with BackEnd(Path(sys.argv[1])) as back_end:
        client = back_end.installation.client_files
        print(json.dumps({"hub": back_end.url("hub"), "credentials": back_end.url("credentials"),
                          "database": back_end.url("database"), "authority": str(client / "ca.pem"),
                          "key": str(client / "certificateKeyFile.pem"),
                          "adminPassword": back_end.installation.administrator_password(),
                          "serverKey": back_end.installation.certificate_variables["BRAVINE_CERT_KEY"]}),
              flush=True)
        while os.getppid() == parent:
            time.sleep(0.2)


main()
