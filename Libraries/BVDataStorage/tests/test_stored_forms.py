"""What BVDataStorage writes, as pymongo and its gridfs read it."""

import os
import random
import subprocess

import bson
import gridfs
import pytest
from bravine_testing.database import ADMIN_PASSWORD, ADMIN_USER, database_server  # noqa: F401
from bravine_testing.sandbox import TESTS_FOLDER

LIMIT = 16_776_216


def make_entity(size):
    entity = {"EntityID": bson.Int64(-2), "Version": bson.Int64(size), "Name": "Mesh", "Data": b""}
    entity["Data"] = random.Random(size).randbytes(size - len(bson.encode(entity)))
    return entity


def store(server, folder, collection, entity, user=ADMIN_USER, password=ADMIN_PASSWORD):
    """Returns the document that the collection then holds."""
    file = folder / "entity.bson"
    file.write_bytes(bson.encode(entity))
    command = [TESTS_FOLDER / "EntityWriter", server.address, user, password, collection, file]
    subprocess.run(command, env={**os.environ, **server.variables}, check=True)
    return server.connect().Projects[collection].find_one({"Version": entity["Version"]}, {"_id": 0})


def test_the_largest_small_entity_is_stored_whole(database_server, tmp_path):
    entity = make_entity(LIMIT - 1)
    assert bson.encode(store(database_server, tmp_path, "small", entity)) == bson.encode({**entity, "InsertType": 1})


@pytest.mark.parametrize("size", [LIMIT, 40_000_000])
def test_a_large_entity_goes_to_the_projects_bucket(database_server, tmp_path, size):
    entity = make_entity(size)
    reference = store(database_server, tmp_path, "large", entity)

    file = gridfs.GridFSBucket(database_server.connect().Projects, "large").open_download_stream(reference["FileId"])
    assert (file.filename, file.read()) == ("large", bson.encode(entity))
    assert reference == {**entity, "Data": reference["FileId"], "InsertType": 4, "FileId": reference["FileId"]}


def test_without_a_right_to_that_bucket_it_goes_to_the_shared_one(database_server, tmp_path):
    client = database_server.connect()
    rights = [{"resource": {"db": "Projects", "collection": "old"}, "actions": ["find", "insert"]}]
    client.admin.command("createRole", "old", privileges=rights, roles=[{"role": "readWrite", "db": "ProjectsLargeData"}])
    client.admin.command("createUser", "ada l@b", pwd="p@ss:/%&w+rd", roles=["old"])

    entity = make_entity(LIMIT)
    reference = store(database_server, tmp_path, "old", entity, "ada l@b", "p@ss:/%&w+rd")

    assert reference == {"EntityID": -2, "Version": LIMIT, "InsertType": 3, "FileId": reference["FileId"]}
    assert gridfs.GridFS(client.ProjectsLargeData).get(reference["FileId"]).read() == bson.encode(entity)


def test_a_large_entity_that_no_bucket_takes_is_refused_at_once(database_server, tmp_path):
    client = database_server.connect()
    # The shared bucket has a file already, so the driver does not try to create its indexes first, which would be
    # refused before any chunk is sent.
    gridfs.GridFSBucket(client.ProjectsLargeData).upload_from_stream("earlier", b"x")
    rights = [{"resource": {"db": "Projects", "collection": "reader"}, "actions": ["find", "insert"]}]
    client.admin.command("createRole", "reader", privileges=rights, roles=[{"role": "read", "db": "ProjectsLargeData"}])
    client.admin.command("createUser", "reader", pwd="p", roles=["reader"])

    for size in [LIMIT, LIMIT + 3 * 255 * 1024 + 17]:
        file = tmp_path / "entity.bson"
        file.write_bytes(bson.encode(make_entity(size)))
        command = [TESTS_FOLDER / "EntityWriter", database_server.address, "reader", "p", "reader", file]
        result = subprocess.run(command, env={**os.environ, **database_server.variables}, capture_output=True,
                                text=True, timeout=60)
        # The storing throws, as it does when no bucket takes the document, and the writer ends with the reason.
        assert result.returncode != 0 and "not authorized" in result.stdout + result.stderr, size
    assert client.Projects.reader.count_documents({}) == 0
    assert client.ProjectsLargeData["fs.files"].count_documents({"filename": "reader"}) == 0
