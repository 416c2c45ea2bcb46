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
# The value of a property is read whole or refused by the property's name, never replaced by a default.
WHOLE = {"Bool": {"Value"}, "Color": {"Value", "r", "g", "b", "a"}, "Double": {"Value"}, "Int": {"Value"},
         "String": {"Value"}, "StringList": {"Current"}}
WHOLE_REFUSALS = ("The value of ", "A colour channel of ")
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

# A member that is missing or mistyped reads as zero, false or empty, at every depth, but for these.
FALLBACKS = {
    "ZVal": 1000000001,
    "Style": "Solid",
    "Cap": "Square",
    "Join": "Bevel",
    "Shape": "Triangle",
    "Direction": "Right",
    "DataFileFormat": "png",
    "Ref": "Transparent",
    "Action": "Notify Owner",
    "State": "Unchecked",
    "CurrentValueHandlingType": "Value",
    "Mode": "Read File",
}

# Older forms lack these members, so their absence is not reported.
OPTIONAL = {"CurrentValueHandlingType", "IncludeAlpha", "Suffix", "Multiline"}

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


def plain_members(value, path=()):
    """The paths and values of the Booleans, numbers and texts in the nested objects."""
    for name, entry in value.items():
        if isinstance(entry, dict):
            yield from plain_members(entry, path + (name,))
        elif entry is not None and not isinstance(entry, list):
            yield path + (name,), entry


def replaced(value, path, *replacement):
    """A copy in which the member at the path has the replacement, or is missing if none is given."""
    name, *rest = path
    if rest:
        return value | {name: replaced(value[name], rest, *replacement)}
    return value | {name: replacement[0]} if replacement else {other: value[other] for other in value if other != name}


@pytest.mark.parametrize("family, key", TYPES)
def test_a_type_is_created_by_its_key_and_writes_back_what_it_read(family, key):
    sample = varied(sample_of(family, key), iter(range(1, 1000)))
    if (family, key) == ("property", "Color"):
        sample["Value"] = {"r": 1, "g": 2, "b": 3, "a": 4}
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
            whole = family == "property" and name in WHOLE.get(key, ())
            assert (whole and answer["thrown"].startswith(WHOLE_REFUSALS)) or (
                name in REQUIRED and answer["thrown"].startswith(REQUIRED[name][1])), answer
        elif answer["written"] is None:
            assert name == FAMILIES[family][0], answer
        else:
            survivors.add(json.dumps(with_key(family, key, answer["written"])))

    for text, answer in zip(survivors, rebuild(family, [json.loads(text) for text in survivors])):
        assert json.dumps(with_key(family, key, answer["written"])) == text


@pytest.mark.parametrize("family, key", TYPES)
def test_a_missing_or_mistyped_member_is_logged_and_takes_its_default_alone(family, key):
    sample = varied(sample_of(family, key), iter(range(1, 1000)))
    without_default = {"GIType", "P2Type", "ClassName", "CallType", "Type", "Rows", "Columns", *REQUIRED}
    first_bound = {("Column", "rC"): "lC", ("Row", "bR"): "tR"}

    cases = []
    for path, value in plain_members(sample):
        name = path[-1]
        # Those are read whole or refused, as the table of cases of the entity properties shows.
        if name in without_default or (family == "property" and name in WHOLE.get(key, ())):
            continue
        default = FALLBACKS.get(name, type(value)())
        # A band without its last bound is one row or column wide.
        first = first_bound.get((key, name))
        is_optional = first or name in OPTIONAL
        cases.append((path, replaced(sample, path), sample[first] if first else default, not is_optional))
        # An integer is no floating-point number either.
        cases.append((path, replaced(sample, path, 5 if isinstance(value, float) else []), default, True))

    for (path, _, default, is_logged), answer in zip(cases, rebuild(family, [case[1] for case in cases])):
        assert with_key(family, key, answer["written"]) == replaced(sample, path, default), path
        assert any(f'"{path[-1]}"' in text for text in answer["log"]) == is_logged, path


def test_a_missing_object_reads_as_an_empty_one_but_a_background_stays():
    ellipse = sample_of("item", "GraphicsEllipseItemCfg")
    assert ellipse["MaxSize"] == {"w": 0, "h": 0}
    assert ellipse["Outline"]["Painter"] is None
    assert ellipse["BackgroundPainter"] == {"P2Type": "BV_P2DFill", "Color": dict.fromkeys("rgba", 0)}
