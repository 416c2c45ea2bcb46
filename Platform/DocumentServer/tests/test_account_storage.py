"""The bound of what one account stores, counted over its projects' collections and its settings."""

import sqlite3

import bson
import pytest
from bravine_testing.database import DatabaseServer
from pymongo.errors import BulkWriteError, OperationFailure, WriteError

BOUND_MIB = 2
PIECE = 200 * 1024
COLLECTION_ACTIONS = ["find", "insert", "update", "remove", "createIndex", "dropIndex", "listIndexes"]
SUFFIXES = ["", ".files", ".chunks", ".results"]


def privilege(database, collection, actions=COLLECTION_ACTIONS):
    return {"resource": {"db": database, "collection": collection}, "actions": actions}


@pytest.fixture
def server(tmp_path, database_server):
    """Two accounts laid out as the credential service lays them out: ada owns a project that she shares with bob's
    group, and bob owns one of his own."""
    environment = {"BRAVINE_ACCOUNT_STORAGE_MIB": str(BOUND_MIB)}
    with DatabaseServer(tmp_path, database_server.certificates, environment) as server:
        admin = server.connect().admin
        admin.command("createRole", "user_permissions_role", privileges=[], roles=[])
        for project in ["DataAda", "DataBob"]:
            admin.command("createRole", f"{project}_role", roles=[],
                          privileges=[privilege("Projects", project + suffix) for suffix in SUFFIXES])
        admin.command("createRole", "groupTeam_role", privileges=[], roles=["DataAda_role"])
        for user, roles in [("ada", ["DataAda_role"]), ("bob", ["DataBob_role", "groupTeam_role"])]:
            settings = privilege("UserSettings", f"settings_{user}", COLLECTION_ACTIONS + ["createCollection"])
            admin.command("createRole", f"user{user}_role", privileges=[settings],
                          roles=["user_permissions_role", *roles])
            admin.command("createUser", user, pwd="secret", roles=[f"user{user}_role"])
        admin.command("createUser", "ada-script", pwd="secret", roles=["DataAda_role"])
        yield server


def login(server, user):
    return server.connect(user, "secret", maxPoolSize=1)


def piece(number):
    return {"_id": number, "data": bytes([number % 256]) * PIECE}


def fill(collection, first=0):
    """Inserts pieces until one is refused, and returns how many were stored and the refusal."""
    for number in range(first, first + 100):
        try:
            collection.insert_one(piece(number))
        except WriteError as error:
            return number - first, error
    pytest.fail("nothing was refused")


def refusal_names_the_setting(error):
    return error.code == 14031 and "BRAVINE_ACCOUNT_STORAGE_MIB" in str(error) and f"{BOUND_MIB} MiB" in str(error)


def test_an_accounts_own_login_is_refused_at_its_bound_wherever_it_writes(server):
    ada = login(server, "ada")
    stored, error = fill(ada.Projects["DataAda.chunks"])
    assert refusal_names_the_setting(error)
    # The bound is on the sum of the BSON documents.
    assert stored == BOUND_MIB * 1024 * 1024 // len(bson.encode(piece(0)))
    assert ada.Projects["DataAda.chunks"].count_documents({}) == stored

    # Every other collection of hers, and whoever writes into her project, is held to the same bound.
    writers = [
        (ada.Projects["DataAda.results"], "her own login"),
        (ada.UserSettings["settings_ada"], "her settings"),
        (login(server, "ada-script").Projects["DataAda"], "her script's project login"),
        (login(server, "bob").Projects["DataAda.files"], "a member of a group she shares it with"),
        (server.connect().Projects["DataAda.results"], "the services"),
    ]
    for collection, writer in writers:
        with pytest.raises(WriteError) as refused:
            collection.insert_one(piece(1000))
        assert refusal_names_the_setting(refused.value), writer
    with pytest.raises(BulkWriteError) as refused:
        ada.Projects["DataAda.files"].insert_many([{"_id": 1}, piece(2)])
    assert refused.value.details["nInserted"] == 1 and refused.value.details["writeErrors"][0]["index"] == 1
    with pytest.raises(WriteError):
        ada.Projects["DataAda.files"].update_one({"_id": 1}, {"$set": {"data": b"x" * PIECE}})
    with pytest.raises(OperationFailure, match="BRAVINE_ACCOUNT_STORAGE_MIB"):
        ada.Projects["DataAda.chunks"].aggregate([{"$out": "DataAda.results"}])

    # Bob's own project counts for him alone, and reads stay open to her.
    assert fill(login(server, "bob").Projects["DataBob"])[0] == stored
    assert len(list(ada.Projects["DataAda.chunks"].find())) == stored


def test_deleting_makes_room_again_and_the_space_is_used_again(server, tmp_path):
    ada = login(server, "ada")
    chunks = ada.Projects["DataAda.chunks"]
    stored, _ = fill(chunks)

    assert chunks.delete_many({"_id": {"$lt": 2}}).deleted_count == 2
    assert fill(chunks, 1000)[0] == 2
    # A document that shrinks always fits.
    assert chunks.update_one({"_id": 1000}, {"$set": {"data": b""}}).modified_count == 1
    assert fill(chunks, 2000)[0] == 1

    # Emptied and dropped collections give their bytes back, and their pages go to other accounts' documents.
    file = sqlite3.connect(f"file:{tmp_path / 'data' / 'documents.sqlite'}?mode=ro", uri=True)
    pages = file.execute("PRAGMA page_count").fetchone()[0]
    chunks.delete_many({})
    assert fill(login(server, "bob").Projects["DataBob"])[0] == stored
    grown = file.execute("PRAGMA page_count").fetchone()[0] - pages
    assert grown * 8192 < 0.2 * stored * PIECE, f"the file grew by {grown} pages"
    ada.Projects["DataAda.results"].insert_one(piece(0))
    server.connect().Projects["DataAda.results"].drop()
    assert fill(chunks)[0] == stored


def numbers(count):
    """An array whose entries in an index take several times what it takes in its document."""
    return {"_id": "numbers", "values": list(range(count))}


def test_index_entries_count_toward_the_bound(server):
    ada = login(server, "ada")
    project = ada.Projects["DataAda"]
    large = numbers(100_000)

    # The document, about half the bound, fits alone, but not with an index on its array, in either order.
    project.insert_one(large)
    with pytest.raises(OperationFailure) as refused:
        project.create_index("values")
    assert refusal_names_the_setting(refused.value)
    assert list(project.index_information()) == ["_id_"]
    project.delete_one({"_id": "numbers"})
    project.create_index("values")
    with pytest.raises(WriteError) as refused:
        project.insert_one(large)
    assert refusal_names_the_setting(refused.value)
    with pytest.raises(BulkWriteError) as refused:
        project.insert_many([{"_id": 1, "values": [1, 2]}, large])
    error = refused.value.details["writeErrors"][0]
    assert refused.value.details["nInserted"] == 1 and error["code"] == 14031 and error["index"] == 1
    with pytest.raises(WriteError) as refused:
        project.update_one({"_id": 1}, {"$set": {"values": large["values"]}})
    assert refusal_names_the_setting(refused.value)
    with pytest.raises(WriteError) as refused:
        project.update_one({"_id": 2}, {"$set": {"values": large["values"]}}, upsert=True)
    assert refusal_names_the_setting(refused.value)
    assert [document["values"] for document in project.find()] == [[1, 2]]

    # The same account builds honest indexes, which the queries use.
    results = ada.Projects["DataAda.results"]
    results.insert_many([{"_id": number, "step": number % 100, "name": f"point {number}"} for number in range(5000)])
    results.create_index([("step", 1), ("name", 1)])
    results.create_index("name", unique=True)
    assert len(list(results.find({"step": 42}).hint("step_1_name_1"))) == 50
    assert results.find({"name": "point 4321"}).hint("name_1").next()["_id"] == 4321


def test_dropping_an_index_gives_its_bytes_back(server):
    ada = login(server, "ada")
    project = ada.Projects["DataAda"]
    project.create_index("values")
    project.insert_one(numbers(30_000))
    with_index, _ = fill(ada.Projects["DataAda.chunks"])

    project.drop_index("values_1")
    more, _ = fill(ada.Projects["DataAda.chunks"], 1000)
    # What fits is what the documents take in BSON once the index is gone; the entries of the pieces' "_id" index
    # take less than a piece.
    document_bytes = len(bson.encode(numbers(30_000)))
    assert with_index + more == (BOUND_MIB * 1024 * 1024 - document_bytes) // len(bson.encode(piece(0)))
    assert more >= 2, "the index took less than two pieces"


@pytest.mark.parametrize("format_version, columns", [(2, ["collections", "indexes"]), (3, ["indexes"])])
def test_a_folder_of_an_earlier_format_counts_what_it_holds(server, tmp_path, format_version, columns):
    ada = login(server, "ada")
    ada.Projects["DataAda"].create_index("values")
    ada.Projects["DataAda"].insert_one(numbers(30_000))
    stored, _ = fill(ada.Projects["DataAda.chunks"])
    ada.Projects["DataAda.chunks"].delete_one({"_id": 0})
    server.kill()
    with sqlite3.connect(tmp_path / "data" / "documents.sqlite") as file:
        file.executescript("".join(f"ALTER TABLE {table} DROP COLUMN bytes; " for table in columns) +
                           f"PRAGMA user_version = {format_version};")
    server.start()
    assert fill(login(server, "ada").Projects["DataAda.results"])[0] == 1


def test_a_bound_that_cannot_be_read_stops_the_start(tmp_path, database_server):
    bounds = {"BRAVINE_ACCOUNT_STORAGE_MIB": "99999999999", "BRAVINE_DATABASE_MEMORY_MIB": "2000000",
              "BRAVINE_DATABASE_ACCOUNT_MEMORY_MIB": "2000000"}
    for setting, too_large in bounds.items():
        for value in ["0", "-1", "2.5", "10GB", " 5", too_large]:
            server = DatabaseServer(tmp_path / setting / value.strip(), database_server.certificates, {setting: value})
            with pytest.raises(RuntimeError, match=f"{setting} must be a whole number"):
                server.start()


def refusal_of_nobodys(error):
    return error.code == 14031 and "No account owns this collection" in str(error)


def test_no_account_is_handed_more_than_its_bound_and_a_project_of_nobodys_does_not_grow(server):
    admin, ada, bob = server.connect().admin, login(server, "ada"), login(server, "bob")
    stored, _ = fill(ada.Projects["DataAda.chunks"])
    bob.Projects["DataBob"].insert_one(piece(0))

    # The credential service gives a project away by granting its role to the new owner first.
    with pytest.raises(OperationFailure) as refused:
        admin.command("grantRolesToRole", "userbob_role", roles=["DataAda_role"])
    assert refused.value.code == 14031 and "userbob_role" in str(refused.value), refused.value
    assert f"{BOUND_MIB} MiB that BRAVINE_ACCOUNT_STORAGE_MIB" in str(refused.value)
    [role] = admin.command("rolesInfo", "userbob_role")["roles"]
    assert sorted(granted["role"] for granted in role["roles"]) == ["DataBob_role", "groupTeam_role",
                                                                    "user_permissions_role"]
    # What holds nothing yet fits an account at its bound: a new project.
    admin.command("createRole", "DataNew_role", privileges=[privilege("Projects", "DataNew")], roles=[])
    admin.command("grantRolesToRole", "userada_role", roles=["DataNew_role"])

    # Her account goes; the project that she shares with bob's group stays, counted for nobody, so no writer adds to
    # it. Reading, shrinking and deleting stay open.
    admin.command("dropUser", "ada")
    admin.command("dropRole", "userada_role")
    left = bob.Projects["DataAda.chunks"]
    for collection in [left, bob.Projects["DataAda"], server.connect().Projects["DataAda.results"]]:
        with pytest.raises(WriteError) as refused:
            collection.insert_one(piece(5000))
        assert refusal_of_nobodys(refused.value), collection.full_name
    with pytest.raises(WriteError) as refused:
        left.update_one({"_id": 0}, {"$set": {"more": b"x" * 10}})
    assert refusal_of_nobodys(refused.value)
    with pytest.raises(OperationFailure) as refused:
        left.create_index("data")
    assert refusal_of_nobodys(refused.value)
    assert left.update_one({"_id": 0}, {"$set": {"data": b""}}).modified_count == 1
    assert left.delete_many({"_id": {"$gte": 3}}).deleted_count == stored - 3
    assert len(list(left.find())) == 3
    bob.Projects["DataBob"].insert_one(piece(1))

    # Once an account takes it, it grows again, within that account's bound.
    admin.command("grantRolesToRole", "userbob_role", roles=["DataAda_role"])
    assert fill(left, 1000)[0] == stored - 4
