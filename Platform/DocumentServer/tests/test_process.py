"""Starting, stopping, crashes, a full disk and many clients."""

import contextlib
import itertools
import os
import random
import resource
import socket
import sqlite3
import ssl
import subprocess
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import pytest
from bravine_testing.database import PROGRAM, DatabaseServer
from bravine_testing.host import wait_until
from pymongo.errors import BulkWriteError, ConnectionFailure, OperationFailure


def test_a_restart_keeps_order_indexes_users_and_roles(own_server):
    client = own_server.connect()
    client.db.c.create_index("k", unique=True)
    client.db.c.insert_many({"_id": number, "k": number} for number in (3, 1, 2))
    client.db.c.update_one({"_id": 3}, {"$set": {"text": "x" * 100_000}})
    client.admin.command("createRole", "writer", privileges=[], roles=[{"role": "readWrite", "db": "db"}])
    client.admin.command("createUser", "user", pwd="plain-secret", roles=["writer"])
    with pytest.raises(ConnectionFailure):
        client.admin.command("shutdown", 1, force=False)
    assert own_server.process.wait(60) == 0
    assert all(b"plain-secret" not in file.read_bytes() for file in (own_server.folder / "data").iterdir())

    own_server.start()
    collection = own_server.connect("user", "plain-secret").db.c
    with pytest.raises(BulkWriteError):
        collection.insert_many([{"_id": 0, "k": 0}, {"_id": 4, "k": 1}])
    assert [document["_id"] for document in collection.find()] == [3, 1, 2, 0]
    own_server.process.terminate()
    assert own_server.process.wait(60) == 0


def test_a_bad_start_is_explained(database_server, tmp_path):
    folder = f"storage:\n  dbPath: {tmp_path}/data\n"
    cases = {
        "in use by another server": f"storage:\n  dbPath: {database_server.folder}/data\n",
        "Cannot listen": folder + f"net:\n  port: {database_server.port}\n",
        "net.port": folder + "net:\n  port: 70000\n",
        "security.authorisation": folder + "security:\n  authorisation: enabled\n",
        "security.authorization": folder + "security:\n  authorization: true\n",
        "net.tls.CAFile": folder + "net:\n  tls:\n    mode: requireTLS\n    certificateKeyFile: key.pem\n",
        "line 3": folder + "\tnet:\n",
    }
    for message, text in cases.items():
        (tmp_path / "server.cfg").write_text(text)
        run = subprocess.run([PROGRAM, "--config", tmp_path / "server.cfg"], capture_output=True, text=True, timeout=60)
        assert run.returncode == 1 and message in run.stderr


def test_set_up_without_access_control_then_secured_with_the_system_authorities(tmp_path, monkeypatch):
    server = DatabaseServer(tmp_path)
    monkeypatch.setenv("SSL_CERT_FILE", str(server.certificates.ca))
    text = (
        f'# A comment\nstorage:\n  dbPath: "{tmp_path}/data"\n  journal:\n    enabled: true\n#replication:\n'
        f"setParameter:\n  tlsUseSystemCA: true\nsecurity:\n  authorization: disabled\nnet:\n  port: {server.port}\n"
    )
    server.configuration.write_text(text)
    server.start()
    with pytest.raises(ConnectionRefusedError):
        socket.create_connection(("127.0.0.2", server.port))
    with server.connect(None, tls=False, tlsCAFile=None, tlsCertificateKeyFile=None) as client:
        client.db.c.insert_one({"_id": 1})
        client.admin.command("createUser", "admin", pwd="chosen", roles=["root"])
    server.kill()

    server.configuration.write_text(
        text.replace("disabled", "enabled") + "  bindIp: localhost, 127.0.0.2\n  tls: \n    mode: requireTLS\n"
        f"    certificateKeyFile: {server.certificates.certificate_and_key}\n"
    )
    server.start()
    socket.create_connection(("127.0.0.2", server.port)).close()
    with server.connect("admin", "chosen") as client:
        assert client.db.c.find_one() == {"_id": 1}
    server.kill()


def test_fifty_kills_lose_no_acknowledged_write(own_server):
    own_server.connect().db.c.create_index("key")
    numbers = itertools.count()
    inserted, updated = set(), set()

    def write(progress):
        with own_server.connect() as client, pytest.raises(ConnectionFailure):
            while True:
                batch = [next(numbers) for _ in range(random.choice([1, 20]))]
                client.db.c.insert_many({"_id": n, "key": n, "text": "x" * (n % 5000)} for n in batch)
                inserted.update(batch)
                client.db.c.update_one({"key": batch[0]}, {"$set": {"updated": True}})
                updated.add(batch[0])
                progress.release()

    for _ in range(50):
        progress = [threading.Semaphore(0) for _ in range(3)]
        with ThreadPoolExecutor() as pool:
            writers = [pool.submit(write, steps) for steps in progress]
            all_wrote = all(steps.acquire(timeout=60) for steps in progress * random.randint(1, 5))
            own_server.kill()
        for writer in writers:
            writer.result()
        assert all_wrote
        own_server.start()

    collection = own_server.connect().db.c
    scanned = {document["_id"]: document for document in collection.find()}
    assert inserted <= set(scanned) and all(scanned[number].get("updated") for number in updated)
    assert all(len(document["text"]) == number % 5000 for number, document in scanned.items())
    assert collection.count_documents({"key": {"$gte": 0}}) == collection.estimated_document_count() == len(scanned)


def test_a_full_disk_is_an_error_and_loses_nothing(own_server):
    collection = own_server.connect().db.c
    resource.prlimit(own_server.process.pid, resource.RLIMIT_FSIZE, (3_000_000, resource.RLIM_INFINITY))
    stored = 0
    with pytest.raises(BulkWriteError) as failure:
        while stored < 1000:
            collection.insert_many({"_id": stored + offset, "data": bytes(50_000)} for offset in range(7))
            stored += 7
    assert "Storage failure" in failure.value.details["writeErrors"][0]["errmsg"]
    stored += failure.value.details["nInserted"]
    assert collection.count_documents({}) == stored > 0

    resource.prlimit(own_server.process.pid, resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY,) * 2)
    collection.insert_one({"_id": stored})
    own_server.kill()
    own_server.start()
    assert [document["_id"] for document in own_server.connect().db.c.find()] == list(range(stored + 1))


def test_concurrent_changes_are_neither_lost_nor_doubled(db):
    def work(worker):
        for number in range(100):
            db.c.update_one({"name": number}, {"$push": {"workers": worker}}, upsert=True)
        return sum(db.queue.delete_one({}).deleted_count for _ in range(50))

    db.queue.insert_many({} for _ in range(200))
    with ThreadPoolExecutor(4) as pool:
        assert list(pool.map(work, range(4))) == [50] * 4
    assert [sorted(document["workers"]) for document in db.c.find()] == [[0, 1, 2, 3]] * 100


@pytest.mark.parametrize("operation", ["find_one", "delete_many"])
def test_a_long_scan_holds_up_no_other_connection(own_server, operation):
    db = own_server.connect(retryReads=False).db
    # Backtracking makes this scan last until its regular expressions have spent their 30 s, far longer than the test.
    db.slow.insert_many({"text": "a" * 20 + "!"} for _ in range(50_000))
    with ThreadPoolExecutor() as pool:
        scan = pool.submit(getattr(db.slow, operation), {"text": {"$regex": "^(a+)+$"}})
        try:
            other = own_server.connect(socketTimeoutMS=60_000).db.slow
            for number in range(200):
                other.insert_one({"_id": number})
                assert other.find_one({"_id": number})
            assert not scan.done()
        finally:
            own_server.kill()


def test_the_feature_compatibility_version_is_kept_in_the_data_folder(own_server):
    client = own_server.connect()
    version = lambda: client.admin.command("getParameter", 1, featureCompatibilityVersion=1)["featureCompatibilityVersion"]
    assert version() == {"version": "7.0"}
    client.admin.command("setFeatureCompatibilityVersion", "6.0")
    # As the releases since 7.0 want, a step to 7.0 must be confirmed.
    with pytest.raises(OperationFailure, match="confirm"):
        client.admin.command("setFeatureCompatibilityVersion", "7.0")
    with pytest.raises(OperationFailure, match="Invalid feature compatibility version"):
        client.admin.command("setFeatureCompatibilityVersion", "6.0\nx")
    with pytest.raises(OperationFailure):
        own_server.connect(None).admin.command("setFeatureCompatibilityVersion", "5.0")
    assert version() == {"version": "6.0"}

    own_server.kill()
    assert (own_server.folder / "data" / "featureCompatibilityVersion").read_text() == "6.0\n"
    own_server.start()
    client = own_server.connect()
    assert version() == {"version": "6.0"}
    client.admin.command("setFeatureCompatibilityVersion", "7.0", confirm=True)
    assert version() == {"version": "7.0"}


def test_connections_that_never_shake_hands_hold_few_threads_and_only_until_their_deadline(tmp_path, database_server,
                                                                                           monkeypatch):
    # The deadline to shake hands and log in becomes 1 s.
    monkeypatch.setenv("BRAVINE_TIME_SCALE", "0.1")
    with DatabaseServer(tmp_path, database_server.certificates) as server:
        def threads():
            return len(os.listdir(f"/proc/{server.process.pid}/task"))

        idle = threads()
        with contextlib.ExitStack() as connections:
            for _ in range(1500):
                with contextlib.suppress(OSError):
                    connections.enter_context(socket.create_connection(("127.0.0.1", server.port),
                                                                       source_address=("127.0.0.3", 0)))
            time.sleep(0.5)
            # 64 wait, and those that have been shut to make way for them count until they have ended, up to 64 more.
            assert threads() <= idle + 2 * 64 + 4, threads()
            # Everyone else still gets in, and is answered.
            assert server.connect().admin.command("ping")["ok"] == 1
            wait_until(lambda: threads() <= idle + 8, 30)
        assert server.connect().admin.command("ping")["ok"] == 1


def test_connections_that_shake_hands_and_then_never_log_in_keep_nobody_out(tmp_path, database_server, client_key,
                                                                           monkeypatch):
    # The deadline to shake hands and log in becomes 1 s.
    monkeypatch.setenv("BRAVINE_TIME_SCALE", "0.1")
    context = ssl.create_default_context(cafile=database_server.certificates.ca)
    context.load_cert_chain(client_key)

    def open_idle(address):
        with contextlib.suppress(OSError):
            plain = socket.create_connection(("127.0.0.1", server.port), timeout=10, source_address=(address, 0))
            return context.wrap_socket(plain, server_hostname="127.0.0.1")

    with DatabaseServer(tmp_path, database_server.certificates) as server:
        def threads():
            return len(os.listdir(f"/proc/{server.process.pid}/task"))

        idle = threads()
        with contextlib.ExitStack() as connections, ThreadPoolExecutor(32) as pool:
            # From 51 addresses, 20 each: far more than may wait in all. The oldest give way to the newest.
            addresses = [f"127.0.{number // 200 + 4}.{number % 200 + 2}" for number in range(51) for _ in range(20)]
            for opened in pool.map(open_idle, addresses):
                if opened:
                    connections.enter_context(opened)
            assert threads() <= idle + 256 + 8, threads()
            # A client that logs in gets a connection, and keeps it while idle.
            client = server.connect(socketTimeoutMS=5_000, serverSelectionTimeoutMS=5_000)
            assert client.admin.command("ping")["ok"] == 1
            # Those that never log in are closed when their deadline passes.
            wait_until(lambda: threads() <= idle + 8, 30)
            assert client.admin.command("ping")["ok"] == 1


def start_index_build(pool, collection, *keys, unique=False):
    """Returns the build's future once the server has registered the index. Until then, a request that names the same
    key with other options would create nothing: its second index, which has no key, fails it."""
    build = pool.submit(collection.create_index, list(keys), name="built", unique=unique)
    probe = [{"key": dict(keys), "name": "built", "unique": not unique}, {"key": {}, "name": "none"}]
    while True:
        with pytest.raises(OperationFailure) as failure:
            collection.database.command("createIndexes", collection.name, indexes=probe)
        if failure.value.code == 86:
            return build
        assert failure.value.code == 67 and not build.done()


def indexed_and_scanned(collection, query):
    """The documents that a query finds through the index "built" and in a scan, each as a sorted list."""
    return [sorted(ids(collection.find(query).hint(hint))) for hint in ("built", [("$natural", 1)])]


def ids(cursor):
    return [document["_id"] for document in cursor]


def test_an_index_build_lets_other_writers_in_and_misses_none_of_their_changes(db):
    db.c.insert_many({"_id": n, "k": n % 997, "s": "x" * 50} for n in range(300_000))
    # Records below and above what the build has covered, touched while it runs.
    changes = itertools.cycle(
        [
            lambda n: db.other.insert_one({"_id": n}),
            lambda n: db.c.update_one({"_id": n * 1_000}, {"$set": {"k": 5_000 + n}}),
            lambda n: db.c.delete_one({"_id": n * 1_000 + 1}),
            lambda n: db.c.insert_one({"_id": -n - 1, "k": 6_000 + n, "s": "y"}),
        ]
    )
    with ThreadPoolExecutor() as pool:
        build = start_index_build(pool, db.c, ("k", 1), ("s", 1))
        # Each waits for one slice of the build at most.
        writes = 0
        while not build.done():
            next(changes)(writes // 4)
            writes += 1
        build.result()
    assert writes >= 8

    assert list(db.c.index_information()) == ["_id_", "built"]
    for query in ({"k": {"$gte": 0}}, {"k": {"$gte": 5_000}}, {"k": 3}, {"k": 1, "s": "x" * 50}):
        indexed, scanned = indexed_and_scanned(db.c, query)
        assert indexed == scanned and scanned, query


def test_a_unique_index_build_that_meets_a_duplicate_leaves_no_index(db):
    db.c.insert_many({"_id": n, "k": n} for n in range(150_000))
    with ThreadPoolExecutor() as pool:
        build = start_index_build(pool, db.c, ("k", 1), unique=True)
        # Not being ready, the index is neither listed nor used by a query.
        assert list(db.c.index_information()) == ["_id_"]
        with pytest.raises(OperationFailure) as unknown:
            db.c.find_one({"k": 1}, hint="built")
        assert unknown.value.code == 2
        db.c.insert_one({"_id": -1, "k": 1})
        with pytest.raises(OperationFailure) as failure:
            build.result()
    assert failure.value.code == 11000
    assert list(db.c.index_information()) == ["_id_"]
    db.c.delete_one({"_id": -1})
    db.c.create_index("k", name="built", unique=True)
    assert indexed_and_scanned(db.c, {"k": {"$gte": 149_990}}) == [list(range(149_990, 150_000))] * 2


def test_a_build_that_a_crash_ended_is_forgotten_and_can_be_made_again(own_server):
    collection = own_server.connect().db.c
    collection.insert_many({"_id": n, "k": -n} for n in range(150_000))
    with ThreadPoolExecutor() as pool:
        build = start_index_build(pool, collection, ("k", 1))
        own_server.kill()
        with pytest.raises(ConnectionFailure):
            build.result()
    data = own_server.folder / "data" / "documents.sqlite"
    with contextlib.closing(sqlite3.connect(data)) as connection:
        assert connection.execute("SELECT count(*) FROM index_builds").fetchone() == (1,)

    own_server.start()
    collection = own_server.connect().db.c
    assert list(collection.index_information()) == ["_id_"]
    collection.create_index("k", name="built")
    assert indexed_and_scanned(collection, {"k": {"$lte": -149_000}}) == [list(range(149_000, 150_000))] * 2

    # A data folder of the format from before builds took many transactions is brought up to date.
    own_server.process.terminate()
    assert own_server.process.wait(60) == 0
    with contextlib.closing(sqlite3.connect(data)) as connection:
        connection.executescript("DROP TABLE index_builds; DROP TABLE leftovers; "
                                 "ALTER TABLE collections DROP COLUMN bytes; ALTER TABLE indexes DROP COLUMN bytes; "
                                 "PRAGMA user_version = 1")
    own_server.start()
    collection = own_server.connect().db.c
    collection.drop_index("built")
    collection.create_index("k", name="built")
    assert indexed_and_scanned(collection, {"k": {"$gte": -5}}) == [list(range(6))] * 2


def test_an_aggregation_into_a_collection_lets_other_writers_in_and_replaces_it_at_once(db):
    db.c.insert_many({"_id": n, "k": n} for n in range(300_000))
    db.copy.create_index("k", unique=True)
    db.copy.insert_many({"_id": -n, "k": -n} for n in range(1, 4))
    with ThreadPoolExecutor() as pool:
        output = pool.submit(db.c.aggregate, [{"$match": {"k": {"$gte": 0}}}, {"$out": "copy"}])
        writes = 0
        while not output.done():
            # All or nothing: the reply may still be on its way when the output has taken the place.
            assert db.copy.count_documents({}) in (3, 300_000)
            db.other.insert_one({"_id": writes})
            writes += 1
        output.result()
    assert writes >= 8
    assert db.copy.count_documents({}) == 300_000 and db.copy.find_one({"k": 7}, hint="k_1") == {"_id": 7, "k": 7}
    assert sorted(db.list_collection_names()) == ["c", "copy", "other"]
