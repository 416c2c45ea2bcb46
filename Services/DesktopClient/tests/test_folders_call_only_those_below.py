"""What each folder of the client calls, as the linker sees it: the code is compiled a batch of one folder at a time, and
no symbol that a folder's object file needs may be defined in a folder of its own tier or above, but the one call kept
and listed in docs/architecture.md. Inline functions of the headers, which no include rule sees, are caught here."""

import os
import re
import subprocess
from collections import defaultdict
from pathlib import Path

from client_tiers import TIER

BUILD = Path(os.environ.get("BRAVINE_BUILD_FOLDER", Path(__file__).resolve().parents[3] / "build"))
TARGET = BUILD / "Services/DesktopClient"
OBJECTS = TARGET / "CMakeFiles/DesktopClientCode.dir"
INCLUDED = re.compile(r'^#include ".*/Services/DesktopClient/([^/"]+)/[^/"]+\.cpp"$', re.MULTILINE)

# The application object is made by the constructor of start-up, which alone sees whole every component it owns.
KEPT = {("Application", "StartUp", "AppBase::AppBase()")}


def folder_of(object_file):
    """The folder whose sources the object file was compiled from."""
    relative = object_file.relative_to(OBJECTS)
    if len(relative.parts) == 2 and relative.parts[0] in TIER:  # a source compiled alone
        return relative.parts[0]
    batch = TARGET / relative.with_suffix("")
    folders = set(INCLUDED.findall(batch.read_text())) if batch.is_file() else set()
    assert len(folders) <= 1, f"{batch} holds the sources of several folders: {sorted(folders)}"
    return folders.pop() if folders else None


def symbols(object_file, *options):
    listing = subprocess.run(["nm", "-C", *options, str(object_file)], capture_output=True, text=True, check=True)
    return listing.stdout.splitlines()


def test_no_folder_needs_a_symbol_that_a_folder_above_it_or_beside_it_defines():
    needed = defaultdict(set)
    defined = {}
    for object_file in sorted(OBJECTS.rglob("*.o")):
        folder = folder_of(object_file)
        if folder is None:  # the meta-object code, which calls the slots as Qt's signals do
            continue
        for line in symbols(object_file, "--defined-only", "--extern-only"):
            address, kind, name = line.split(" ", 2)
            if kind in "TDBR":
                defined.setdefault(name, folder)
        for line in symbols(object_file, "--undefined-only"):
            kind, name = line.split(maxsplit=1)
            if kind == "U":
                needed[folder].add(name)
    assert set(needed) == set(TIER), "object files of folders that have no tier, or folders without object files"

    upward = []
    for folder, names in needed.items():
        for name in names:
            owner = defined.get(name)
            if owner and owner != folder and TIER[owner] >= TIER[folder] and (folder, owner, name) not in KEPT:
                upward.append(f"{folder}/ calls {name} of {owner}/")
    assert not upward, "\n".join(sorted(upward))
