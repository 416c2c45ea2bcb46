"""A back end with one open session, for the load test: prints the hub's address and the session's services as one JSON
line and keeps them until it is asked to end (SIGTERM), when it closes the session and stops the back end. The
argument is the installation folder, whose certificates are used as they are when they are there already."""

import json
import signal
import sys
from pathlib import Path

from bravine_testing.back_end import BackEnd

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
with BackEnd(Path(sys.argv[1])) as back_end:
    account = back_end.client().register("ada", "the-password-of-ada")
    account.create_project("Filter", "Circuit Simulation")
    with account.open_project("Filter") as session:
        services = sorted(name for name in session.ids if isinstance(name, str))
        print(json.dumps({"hub": back_end.url("hub"), "services": services}), flush=True)
        signal.pause()
