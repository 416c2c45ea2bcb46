"""An upload that a client hands a service is a reference to a compressed file in the project's own store, with the
size that it says the file has once inflated. A few megabytes of a compressed stream can inflate to gigabytes, so a
service reads none of it when that size is beyond what it reads at all, and reads no further than the stated size."""

import base64
import zlib

import gridfs
import pytest
from bravine_testing.back_end import development_back_end
from headless import Refused

# 1 TiB: no service reads a file of that size for a user.
HUGE = 1 << 40


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"),
                              ["Model", "PyritRunnerService", "DatasetImportService"]) as running:
        yield running


def zeros_compressed(size):
    """What the client stores for a file of `size` zero bytes."""
    return base64.b64encode(zlib.compress(b"\0" * size, 9))


def answer_with_upload(session, content, stated_size, name):
    request = session.ui.questions.take("UI.RequestFileForReading")
    with session.account.database() as database:
        file_id = gridfs.GridFSBucket(database.Projects, session.collection).upload_from_stream(session.collection,
                                                                                                content)
    reference = {"Collection": session.collection, "ID": str(file_id), "IsCompressed": True,
                 "UncompressedSize": stated_size}
    shaped = (lambda value: [value]) if request.get("File.LoadMultiple") else (lambda value: value)
    try:
        session.ui.questions._answer(request, {"File.Mask": request["File.Mask"], "Info": request.get("Info", ""),
                                               "File.Mode": "File.Mode:Content", "File.OriginalName": shaped(name),
                                               "File.Content": shaped(reference)})
    except Refused as refusal:
        return str(refusal)
    return ""


def outcome(session, refusal, entity):
    """Whether the entity was imported, and every text that the import showed, once it has shown one."""
    def texts():
        return [refusal, session.ui.messages.output, "".join(session.ui.output), *session.ui.messages.errors]
    session.wait_until(lambda: entity in session.ui.tree or any("ERROR" in text or "failed" in text
                                                                 for text in texts()), what="the import's end")
    session.wait_until_unlocked()
    return entity in session.ui.tree, " ".join(texts())


def import_text_file(session, content, stated_size):
    session.press("Model/Import/Import Text File")
    refusal = answer_with_upload(session, content, stated_size, "notes.py")
    return outcome(session, refusal, "Python/Scripts/notes.py")


def import_touchstone(session, content, stated_size):
    session.press("Import Parameterized Data/Data Import/Import Touchstone")
    refusal = answer_with_upload(session, content, stated_size, "amplifier.s2p")
    # The number of ports is asked for only when the file could be read.
    asked = lambda: any(request["action"] == "UI.OnePropertyDialog" for request in session.ui.questions.open)
    session.wait_until(lambda: refusal or asked() or "ERROR" in session.ui.messages.output,
                       what="the question or the refusal")
    if asked():
        session.ui.questions.enter_value(2)
    return outcome(session, refusal, "Dataset/amplifier")


@pytest.mark.parametrize("importer", [import_text_file, import_touchstone], ids=["text file", "Touchstone"])
def test_an_upload_that_states_a_terabyte_is_not_read(back_end, importer):
    account = back_end.new_account("uploader")
    with account.open_project(account.name) as session:
        # 4 MiB of zeros in 5 KB: the stream is small, but what it states is not read for anybody.
        imported, texts = importer(session, zeros_compressed(4 << 20), HUGE)
        assert not imported, texts
        assert str(HUGE) in texts, texts


@pytest.mark.parametrize("importer", [import_text_file, import_touchstone], ids=["text file", "Touchstone"])
def test_an_upload_that_inflates_beyond_what_it_states_is_refused(back_end, importer):
    account = back_end.new_account("uploader")
    with account.open_project(account.name) as session:
        imported, texts = importer(session, zeros_compressed(4 << 20), 100)
        assert not imported, texts
