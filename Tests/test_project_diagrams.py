"""Projects of the types "Hierarchical" and "File Management", as a user works with them."""

import base64
import itertools
import json
import random
import struct
import zlib

import gridfs
import pytest
from bravine_testing.back_end import back_end
from bravine_testing.host import wait_until
from bravine_testing.model import snapshot
from headless import Refused
from headless.ui.questions import content_of_file

SIDES = ("AlignTop", "AlignBottom", "AlignLeft", "AlignRight")


def png(red):
    """One pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes([0, red, 0, 0]))) + chunk(b"IEND", b""))


@pytest.fixture
def ada(back_end):
    """With a "Hierarchical" project of the same name."""
    yield back_end.new_account("ada", "Hierarchical")
    back_end.wait_until_idle()


@pytest.fixture
def session(ada):
    with open_diagram(ada) as opened:
        yield opened


def open_diagram(account, **options):
    session = account.open_project(account.name, **options)
    session.wait_until(lambda: "Project" in session.ui.editors, what="the diagram to open by itself")
    session.settle()
    return session


def add_containers(session, count):
    before = set(session.ui.tree.names("Project/Container"))
    for _ in range(count):
        session.press("Project/Management/Add Container")
    return sorted(set(session.ui.tree.names("Project/Container")) - before)


def upload(session, button, folder, files):
    for name, content in files.items():
        (folder / name).parent.mkdir(exist_ok=True)
        (folder / name).write_bytes(content)
    session.press(button)
    session.ui.questions.choose_files(*(folder / name for name in files))


def set_preview(account, name, image):
    with account.open_project(name) as session:
        session.press("Model/Project/Information")
        session.ui.questions.edit_project_information(account.project(name) | {
            "ImageData": base64.b64encode(zlib.compress(image)).decode(), "ImageDataLength": len(image),
            "ImageFormat": "png", "Description": "", "DescriptionSyntax": "Plain"})
    wait_until(lambda: not account.is_open(name))


def picture(session):
    """All that the user sees of the project."""
    editor = session.ui.editors["Project"]
    return session.ui.tree.names(), json.loads(json.dumps([editor.items, editor.connections]))


def test_a_diagram_is_built_saved_and_reopened_equal(back_end, ada, tmp_path):
    report = bytes(range(256)) * 999
    with open_diagram(ada) as session:
        editor = session.ui.editors["Project"]
        [container] = add_containers(session, 1)
        session.press("Project/Decoration/Sub1/Add Label")
        upload(session, "Project/Decoration/Sub1/Add Image", tmp_path, {"logo.PNG": png(1), "photo.bmp": b"BM"})
        upload(session, "Project/Management/Add Document", tmp_path, {
            "Report.PDF": report, "old/Report.pdf": b"%PDF", "notes.txt": "Größe\n".encode(), "data.xyz": b"", "README": b""})
        editor.connect(container, "Connector_AlignBottom", "Project/Documents/notes.txt", "Connector_AlignTop")
        editor.move(container, (120, -40))
        session.save()

        assert session.ui.tree.names("Project") == [f"Project/{name}" for name in (
            "Connections", "Connections/Container >> notes.txt", "Container", "Container/Container", "Decorations",
            "Decorations/Label", "Decorations/logo", "Documents", "Documents/Report.pdf", "Documents/Report.pdf_1",
            "Documents/data.xyz", "Documents/notes.txt")]
        bitmap, readme = session.ui.messages.errors
        assert '"bmp"' in bitmap and "README" in readme
        saved = picture(session), snapshot(session)
        with ada.database() as database:
            assert not list(gridfs.GridFSBucket(database.Projects, session.collection).find())

    back_end.wait_until_idle()
    with open_diagram(ada) as session:
        editor = session.ui.editors["Project"]
        assert (picture(session), snapshot(session)) == saved
        assert editor.position(container) == (120, -40)

        for name, content in (("Report.pdf", report), ("data.xyz", b"")):
            editor.double_click(f"Project/Documents/{name}")
            opened = session.ui.questions.take("UI.OpenRawFile")
            assert (opened["File.OriginalName"], content_of_file(opened)) == (name, content)

        notes = "Project/Documents/notes.txt"
        session.select(notes)
        session.press("Project/Selection/Open")
        assert session.ui.views.texts[notes].text == "Größe\n"
        session.ui.views.save_text(notes, "Edited")
        session.ui.views.close(notes)
        editor.double_click(notes)
        assert session.ui.views.texts[notes].text == "Edited"
        assert not session.ui.messages.errors


def test_undo_redo_and_a_branch_give_the_earlier_diagrams(back_end, ada):
    with open_diagram(ada) as session:
        editor, history = session.ui.editors["Project"], []

        def remember():
            history.append((session.ui.versions.active, picture(session)))

        remember()
        for step in (lambda: add_containers(session, 1), lambda: add_containers(session, 1),
                     lambda: editor.connect(editor.block_names[0], "Connector_AlignRight",
                                            editor.block_names[1], "Connector_AlignLeft"),
                     lambda: editor.move(editor.block_names[1], (200, 0)),
                     lambda: editor.click(editor.block_names[0], "Expander_AlignRight"),
                     lambda: (session.select(editor.block_names[0]), session.press("Model/Edit/Delete"))):
            step()
            remember()

        for button, states in (("Undo", history[-2::-1]), ("Redo", history[1:])):
            for state in states:
                session.press(f"Model/Edit/{button}")
                assert (session.ui.versions.active, picture(session)) == state

        session.ui.versions.activate(history[2][0])
        session.press("Project/Decoration/Sub1/Add Label")
        remember()
        assert session.ui.versions.all[history[-1][0]]["ParentVersion"] == history[2][0]
        for version, expected in history[4], history[-1]:
            session.ui.versions.activate(version)
            assert picture(session) == expected
        assert not session.ui.messages.errors

    for version, expected in (None, history[-1][1]), history[3]:
        back_end.wait_until_idle()
        with open_diagram(ada, version=version) as session:
            assert picture(session) == expected


def test_a_child_project_shows_its_preview_and_opens_at_its_chosen_version(ada, session):
    ada.create_project("Child", "File Management")
    set_preview(ada, "Child", png(1))
    for name in ada.name, "Child":
        session.press("Project/Management/Add Project")
        session.ui.questions.choose_project(ada.project(name))
    assert session.ui.messages.errors == ["Can not add the current project as a child project"]
    [child] = session.ui.tree.names("Project/Projects")
    assert not session.ui.tool_bar.is_enabled("Project/Selection/Open")

    session.ui.editors["Project"].double_click(child)
    assert "Project.Version" not in session.ui.questions.take("Project.OpenNew")
    session.edit(child, {"Use current version": False})
    session.edit(child, {"Custom version": "2.1.1"})
    session.press("Project/Selection/Open")
    opened = session.ui.questions.take("Project.OpenNew")
    assert (opened["Config"]["Collection"], opened["Project.Version"]) == (ada.project("Child")["Collection"], "2.1.1")

    first = picture(session)
    for red, is_first in (2, False), (1, True):
        set_preview(ada, "Child", png(red))
        session.press("Project/Selection/Update Image")
        assert (picture(session) == first) == is_first


def test_only_a_project_that_the_user_may_open_becomes_a_child_and_under_its_own_collection(back_end, ada, session):
    """The answer to the dialog comes from the client: a stranger's project, as the catalogue lists it, is refused and
    changes nothing, and a forged collection beside the name of an own project is not taken."""
    stranger = back_end.new_account("bob", "File Management")
    own = ada.create_project("Own child", "File Management")
    before = snapshot(session)
    session.press("Project/Management/Add Project")
    with pytest.raises(Refused, match="has no access to this Project"):
        session.ui.questions.choose_project(stranger.project(stranger.name))
    session.settle()
    assert "Project/Projects" not in session.ui.tree or not session.ui.tree.names("Project/Projects")
    assert snapshot(session) == before

    session.press("Project/Management/Add Project")
    session.ui.questions.choose_project(own | {"Collection": stranger.project(stranger.name)["Collection"]})
    [child] = session.ui.tree.names("Project/Projects")
    session.ui.editors["Project"].double_click(child)
    assert session.ui.questions.take("Project.OpenNew")["Config"]["Collection"] == own["Collection"]


def test_each_version_keeps_its_own_centre_image(ada, session, tmp_path):
    ada.create_project("Without preview", "File Management")
    ada.open_project("Without preview").close()
    session.press("Project/Management/Add Project")
    session.ui.questions.choose_project(ada.project("Without preview"))
    blocks = [*session.ui.tree.names("Project/Projects"), *add_containers(session, 1)]
    session.select(*blocks)

    history = [(session.ui.versions.active, picture(session))]
    for red in 10, 200:
        upload(session, "Project/Selection/Add Image", tmp_path, {"centre.png": png(red)})
        history.append((session.ui.versions.active, picture(session)))
    for before, after in itertools.combinations((items for _, (_, (items, _)) in history), 2):
        assert all(before[block] != after[block] for block in before)

    session.press("Project/Selection/Update Image")
    assert (session.ui.versions.active, picture(session)) == history[-1]
    session.press("Project/Selection/Remove Image")
    assert picture(session) == history[0][1]
    for version, expected in reversed(history):
        session.ui.versions.activate(version)
        assert picture(session) == expected
    assert not session.ui.messages.errors


def test_expanders_hide_exactly_what_hangs_off_collapsed_sides(session):
    chance = random.Random(57)
    editor = session.ui.editors["Project"]
    blocks = add_containers(session, 10)
    parents = {}
    for index, block in enumerate(blocks[1:], 1):
        parent, side = parents[block] = chance.choice(blocks[max(0, index - 3):index]), chance.choice(SIDES[1:])
        editor.connect(parent, f"Connector_{side}", block, "Connector_AlignTop")
    collapsed = set()

    def is_shown(block):
        return block not in parents or (parents[block] not in collapsed and is_shown(parents[block][0]))

    for _ in range(25):
        block, side = chance.choice([expander for expander in parents.values() if is_shown(expander[0])])
        editor.click(block, f"Expander_{side}")
        collapsed ^= {(block, side)}
        assert editor.block_names == list(filter(is_shown, blocks))
        assert len(editor.connections) == len(editor.items) - 1

    session.press("Project/Decoration/Sub1/Add Label")
    session.press("Project/View/Show All")
    assert (len(editor.items), len(editor.connections)) == (11, 9)

    editor.connect(blocks[-1], "Connector_AlignBottom", blocks[0], "Connector_AlignTop")
    version = session.ui.versions.active
    editor.click(blocks[0], "Expander_AlignTop")
    editor.click(blocks[0], "Title")
    assert session.ui.versions.active == version and "as it contains a cycle" in session.ui.output
    assert not session.ui.messages.errors


def test_an_upload_in_another_project_is_neither_read_nor_deleted(ada, session):
    """Nor is one of the same request that lies in this project, which the user can then send again."""
    other = ada.create_project("Other", "File Management")["Collection"]
    with ada.database() as database:
        buckets, references = [], []
        for collection in session.collection, other:
            buckets.append(gridfs.GridFSBucket(database.Projects, collection))
            id = buckets[-1].upload_from_stream("a.txt", b"eJwDAAAAAAE=")
            references.append({"Collection": collection, "ID": str(id), "IsCompressed": True, "UncompressedSize": 0})
        # The answer to the service's question for a document, forged.
        session.press("Project/Management/Add Document")
        session.ui.questions.take("UI.RequestFileForReading")
        with pytest.raises(Refused, match="does not belong to this project"):
            session.execute("ProjectTreeService", "DocumentSelected",
                            {"File.OriginalName": ["a.txt", "b.txt"], "File.Content": references})
        assert [len(list(bucket.find())) for bucket in buckets] == [1, 1]
        assert "Project/Documents/a.txt" not in session.ui.tree.names()


def test_a_document_whose_data_is_of_another_class_is_not_opened(ada, session, tmp_path):
    upload(session, "Project/Management/Add Document", tmp_path, {"a.pdf": b"%PDF"})
    with ada.database() as database:
        project = database.Projects[session.collection]
        block = project.find_one({"SchemaType": "EntityBlockHierarchicalDocumentItem"})
        project.update_one({"_id": block["_id"]}, {"$set": {"DocumentID": block["CoordinatesEntityID"]}})
    with pytest.raises(Refused, match="Could not load document data entity"):
        session.ui.editors["Project"].double_click("Project/Documents/a.pdf")
    assert not session.ui.questions.open


def test_a_file_project_drives_the_connector_and_reopens_equal(back_end, ada, tmp_path):
    ada.create_project("Files", "File Management")
    with ada.open_project("Files") as session:
        for button in "Management/Initialize", "Versioning/Commit", "Versioning/Checkout":
            session.press(f"Project/{button}")
        sent = [request["action"] for request in session.ui.requests if request["action"].startswith("FileManager.")]
        assert sent == [f"FileManager.{name}" for name in ("InitializeAPI", "InitializeNewProject", "Commit", "Checkout")]

        empty = snapshot(session)
        upload(session, "Model/Import/Import Text File", tmp_path, {"notes.txt": b"Notes"})
        session.save()
        saved = session.ui.tree.names(), snapshot(session)
        assert saved[1] != empty
        session.press("Model/Edit/Undo")
        assert snapshot(session) == empty
        session.press("Model/Edit/Redo")

    back_end.wait_until_idle()
    with ada.open_project("Files") as session:
        assert (session.ui.tree.names(), snapshot(session)) == saved
        assert not session.ui.messages.errors
