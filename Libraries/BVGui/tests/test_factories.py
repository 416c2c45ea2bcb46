"""Every registered type, rebuilt from JSON by a program that knows only the factories."""

import json
import subprocess

import pytest
from bravine_testing.sandbox import TESTS_FOLDER

SHAPES = ["Arc", "DecoratedLine", "Ellipse", "Line", "Polygon", "Rectangular", "Shape", "Triangle"]
OTHER_ITEMS = ["BoxLayout", "GridLayout", "Group", "Stack", "Image", "Invisible", "Text"]
VIEWS = ["Graphics", "Navigation", "Plot", "Table", "TextEditor", "View3D"]

# For each family, the member that names the type, and the types.
FAMILIES = {
    "item": ("GIType", [f"Graphics{kind}ItemCfg" for kind in SHAPES + OTHER_ITEMS] + ["GraphicsItemFileCfg"]),
    "painter": ("P2Type", ["BV_P2DCheck", "BV_P2DFill", "BV_P2DLGrad", "BV_P2DRGrad", "BV_P2DStyR"]),
    "menu entry": ("ClassName", ["MenuButtonCfg", "MenuCfg", "MenuSeparatorCfg"]),
    "control": ("Type", ["CheckBoxCfg", "LineEditCfg", "ToolButtonCfg"]),
    "range": ("Type", ["Cell", "Column", "Row", "Section", "Table"]),
    "call": ("CallType", ["SequenceDiaDirectCallCfg", "SequenceDiaSelfCallCfg"]),
    "property": ("Type", ["Bool", "Color", "Double", "Int", "Painter2D", "FilePath", "String", "StringList"]),
    "menu request": ("ClassName", [f"{view}MenuRequestData" for view in VIEWS]),
}
TYPES = [(family, key) for family, (_, keys) in FAMILIES.items() for key in keys]

# The members without a default, and what reading throws when one of them is unusable.
REQUIRED = {
    "Align": ("AlignTop", "Unknown Alignment provided"),
    "SizePolicy": ("Dynamic", "Unknown size policy"),
    "ConnectionDir": ("Up", "Unknown connection direction"),
    "Orientation": ("Vertical", "Unknown Orientation provided"),
    "Spread": ("Reflect", "Unknown gradient spread"),
    "Data": ("eJxLTEoGAAJNASc=", "Decompression failed"),
    "DataLen": (3, "Decompression failed"),
}
REQUIRED_VALUES = {member: value for member, (value, _) in REQUIRED.items()}

# Something for each list, so that damage reaches the entries too.
CHILD = {"GIType": "GraphicsInvisibleItemCfg"} | REQUIRED_VALUES
CONTENT = {
    "GraphicsBoxLayoutItemCfg": {"Items": [{"Item": CHILD}, {"Item": None}]},
    "GraphicsGridLayoutItemCfg": {"Rows": 1, "Columns": 2, "Items": [[CHILD, None]]},
    "GraphicsGroupItemCfg": {"Items": [CHILD], "StringMap": [{"K": "k"}], "Flags": ["Moveable"]},
    "GraphicsPolygonItemCfg": {"Points": [{}]},
    "GraphicsShapeItemCfg": {"Path": {"Entries": [{"Type": "Berzier"}]}},
    "GraphicsStackItemCfg": {"Items": [{"Item": CHILD}]},
    "BV_P2DLGrad": {"Stops": [{}]},
    "MenuCfg": {"Childs": [{"ClassName": "MenuButtonCfg"}]},
}

INTRUDERS = [None, True, -(2**31), 2**31 - 1, 2**64 - 1, 1e308, "", "?\0", [{}, [], 1], {}]


def rebuild(family, objects):
    text = "".join(json.dumps(entry) + "\n" for entry in objects)
    command = [TESTS_FOLDER / "FactoryProbe", family]
    probe = subprocess.run(command, input=text.encode(), stdout=subprocess.PIPE, check=True)
    answers = [json.loads(line) for line in probe.stdout.splitlines()]
    assert len(answers) == len(objects)
    return answers


def with_key(family, key, members):
    """Controls are the one family that does not write its key."""
    return members | {FAMILIES[family][0]: key} if family == "control" else members


def sample_of(family, key):
    """The complete form of a type, from the defaults of all that is missing."""
    [answer] = rebuild(family, [{FAMILIES[family][0]: key} | REQUIRED_VALUES | CONTENT.get(key, {})])
    return with_key(family, key, answer["written"])


def varied(value, counter):
    """The same structure with other numbers, each a different one, and the opposite Booleans."""
    if isinstance(value, dict):
        fixed = ("Rows", "Columns", "DataLen")
        return {name: entry if name in fixed else varied(entry, counter) for name, entry in value.items()}
    if isinstance(value, list):
        return [varied(entry, counter) for entry in value]
    if isinstance(value, bool):
        return not value
    if isinstance(value, (int, float)):
        return next(counter) / 7 if isinstance(value, float) else next(counter)
    return value


def damaged(value):
    """Copies in which one value, at any depth, is missing or replaced, each with that value's name."""
    if isinstance(value, dict):
        for name, entry in value.items():
            yield name, {other: value[other] for other in value if other != name}
            yield from ((name, value | {name: intruder}) for intruder in INTRUDERS)
            yield from ((inner, value | {name: copy}) for inner, copy in damaged(entry))
    elif isinstance(value, list):
        for index, entry in enumerate(value):
            for inner, copy in [(index, intruder) for intruder in INTRUDERS] + list(damaged(entry)):
                yield inner, value[:index] + [copy] + value[index + 1 :]


@pytest.mark.parametrize("family, key", TYPES)
def test_a_type_is_created_by_its_key_and_writes_back_what_it_read(family, key):
    sample = varied(sample_of(family, key), iter(range(1, 1000)))
    assert sample[FAMILIES[family][0]] == key

    [answer] = rebuild(family, [sample])
    assert answer["log"] == []
    assert json.dumps(with_key(family, key, answer["written"])) == json.dumps(sample)


@pytest.mark.parametrize("family", FAMILIES)
def test_an_unknown_key_is_logged_and_creates_nothing(family):
    member, keys = FAMILIES[family]
    unknown, mistyped = rebuild(family, [{member: keys[0].lower()}, {member: 1}])
    assert unknown["written"] is None and mistyped["written"] is None
    assert keys[0].lower() in unknown["log"][0]
    assert member in mistyped["log"][0]


@pytest.mark.parametrize("family, key", TYPES)
def test_damage_gives_a_sound_description_or_the_known_error(family, key):
    names, objects = zip(*damaged(sample_of(family, key)))
    survivors = set()
    for name, answer in zip(names, rebuild(family, objects)):
        if "thrown" in answer:
            assert name in REQUIRED and answer["thrown"].startswith(REQUIRED[name][1]), answer
        elif answer["written"] is None:
            assert name == FAMILIES[family][0], answer
        else:
            survivors.add(json.dumps(with_key(family, key, answer["written"])))

    for text, answer in zip(survivors, rebuild(family, [json.loads(text) for text in survivors])):
        assert json.dumps(with_key(family, key, answer["written"])) == text


def test_what_an_item_lacks_or_mistypes_is_logged_and_takes_its_default():
    [answer] = rebuild("item", [{"GIType": "GraphicsEllipseItemCfg", "RadiusX": 5, "Name": []} | REQUIRED_VALUES])
    expected = {"UID": 0, "Name": "", "ZVal": 1000000001, "MaxSize": {"w": 0, "h": 0}, "RadiusX": 0, "Flags": []}
    assert {member: answer["written"][member] for member in expected} == expected
    assert all(any(f'"{member}"' in text for text in answer["log"]) for member in expected)
    assert answer["written"]["BackgroundPainter"] == {"P2Type": "BV_P2DFill", "Color": dict.fromkeys("rgba", 0)}
