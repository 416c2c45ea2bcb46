"""The client's folders stand in tiers, and a file includes only its own folder and the folders of lower tiers."""

import re
from pathlib import Path

from client_tiers import TIER

CLIENT = Path(__file__).resolve().parents[1]

INCLUDE = re.compile(r'^\s*#\s*include\s+"DesktopClient/([^/"]+)/', re.MULTILINE)


def sources():
    return [path for path in CLIENT.glob("*/*") if path.parent.name != "tests" and path.suffix in (".h", ".cpp")]


def test_every_folder_has_a_tier():
    folders = {path.parent.name for path in sources()}
    assert folders == set(TIER), "folders without a tier, or tiers without a folder"


def test_no_file_includes_a_folder_above_its_own_or_beside_it():
    upward = []
    for path in sources():
        for folder in INCLUDE.findall(path.read_text(errors="replace")):
            if folder != path.parent.name and TIER[folder] >= TIER[path.parent.name]:
                upward.append(f"{path.relative_to(CLIENT)} includes {folder}/")
    assert not upward, "\n".join(upward)
