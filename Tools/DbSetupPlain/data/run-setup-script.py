#!/usr/bin/python3
"""Runs the copy of the set-up script that DbSetupPlain wrote, and removes it, since it holds a password in the clear.

The server must run on the plain configuration, without authorization, and be reached on this machine:
    run-setup-script.py <script copy> <host:port>
"""

import json
import re
import sys
from pathlib import Path

import pymongo


def member(text, name):
    """A string member of the createUser document, in the escapes that DbSetupPlain writes."""
    found = re.search(rf'^\s*{name}:\s*"((?:[^"\\]|\\.)*)",\s*$', text, re.MULTILINE)
    if not found:
        raise ValueError(f'The script has no line "{name}:"')
    return json.loads(f'"{found.group(1)}"', strict=False)


def main(script, address):
    script = Path(script)
    try:
        text = script.read_text(encoding="utf-8")
        host, port = address.rsplit(":", 1)
        with pymongo.MongoClient(host, int(port), directConnection=True) as client:
            client.admin.command("createUser", member(text, "user"), pwd=member(text, "pwd"), roles=["root"])
    finally:
        script.unlink(missing_ok=True)
    print(f"Created the administrator of {address}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
