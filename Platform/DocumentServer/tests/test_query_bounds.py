"""What one query may cost the server: memory for sorting and grouping, time for regular expressions, and work after
its client has gone or its time limit has passed."""

import contextlib
import os
import random
import re
import subprocess
import sys
import threading
import time

import pytest
from bravine_testing.database import DatabaseServer
from pymongo import monitoring
from pymongo.errors import ExecutionTimeout, NetworkTimeout, OperationFailure

# Strings of 300 KB: 400 of them are 120 MB of sort keys, more than a sort may hold.
LARGE = 300 * 1024
SORT_TEXT = "Sort exceeded memory limit of 104857600 bytes, but did not opt in to external sorting."

# Against 28 a's and a "!" this pattern backtracks for tens of milliseconds; it matches the a's alone at once.
BACKTRACKING = {"$regex": "^(a|aa)+$"}
STUCK = "a" * 28 + "!"


def server_cpu(server):
    fields = open(f"/proc/{server.process.pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


@pytest.fixture(scope="module")
def large(database_server):
    """400 documents whose "s" are distinct strings of 300 KB, stored out of their order."""
    db = database_server.connect().large
    for start in range(0, 400, 50):
        db.c.insert_many({"_id": number, "s": f"{(number * 7919) % 400:04}".ljust(LARGE, "x")}
                         for number in range(start, start + 50))
    return db


IN_ORDER = sorted(range(400), key=lambda number: (number * 7919) % 400)


def test_a_sort_holds_no_more_than_100_mib_unless_an_index_or_a_limit_bounds_it(large):
    fails = {
        "ascending": lambda: list(large.c.find({}, {"_id": 1}).sort("s", 1)),
        "descending": lambda: list(large.c.find({}, {"_id": 1}).sort("s", -1)),
        "the first batch only": lambda: next(large.c.find({}, batch_size=1).sort("s", 1)),
        "a filter that keeps most": lambda: list(large.c.find({"_id": {"$gte": 10}}).sort([("s", 1), ("_id", 1)])),
    }
    for case, action in fails.items():
        with pytest.raises(OperationFailure) as failure:
            action()
        assert failure.value.code == 292 and failure.value.details["errmsg"] == SORT_TEXT, case

    # The server has no sort on disk, and says so to a client that allows one.
    with pytest.raises(OperationFailure, match="does not sort on disk") as failure:
        list(large.c.find({}).sort("s", 1).allow_disk_use(True))
    assert failure.value.code == 292

    succeeds = {
        "a limit": (lambda: large.c.find({}, {"_id": 1}).sort("s", 1).limit(7), IN_ORDER[:7]),
        "a skip and a limit": (lambda: large.c.find({}, {"_id": 1}).sort("s", -1).skip(3).limit(4),
                               IN_ORDER[::-1][3:7]),
    }
    for case, (query, expected) in succeeds.items():
        assert [document["_id"] for document in query()] == expected, case

    large.c.create_index("s", unique=True)
    try:
        for direction in [1, -1]:
            found = [document["_id"] for document in large.c.find({}, {"_id": 1}, batch_size=7).sort("s", direction)]
            assert found == IN_ORDER[::direction]
    finally:
        large.c.drop_index("s_1")



def server_memory_mib(server):
    return int(open(f"/proc/{server.process.pid}/statm").read().split()[1]) * os.sysconf("SC_PAGE_SIZE") >> 20


def test_sorts_on_many_connections_at_once_hold_no_more_than_a_few_sorts_bounds(database_server, large, client_key):
    # As an attacker sent them: one login's connections each sort what it may read, all at once. Each sort keeps to
    # its 100 MiB, and the server must not hold that once for every connection that a login may open.
    clients = [database_server.connect(tlsCertificateKeyFile=str(client_key)) for _ in range(16)]
    for client in clients:
        client.large.command("ping")
    start, peak, done = server_memory_mib(database_server), [0], threading.Event()

    def sample():
        while not done.is_set():
            peak[0] = max(peak[0], server_memory_mib(database_server))
            time.sleep(0.02)

    codes = []

    def sort(client):
        try:
            next(client.large.c.find({}, batch_size=1).sort("s", 1))
        except OperationFailure as failure:
            codes.append(failure.code)

    sampler = threading.Thread(target=sample)
    sampler.start()
    sorts = [threading.Thread(target=sort, args=(client,)) for client in clients]
    for thread in sorts:
        thread.start()
    for thread in sorts:
        thread.join()
    done.set()
    sampler.join()
    assert codes == [292] * len(clients)
    assert peak[0] - start < 400, (start, peak[0])

def test_a_group_holds_no_more_than_100_mib(large):
    with pytest.raises(OperationFailure) as failure:
        list(large.c.aggregate([{"$group": {"_id": "$s", "n": {"$sum": 1}}}]))
    assert failure.value.code == 292 and "$group" in str(failure.value)
    # Many documents in few groups hold little.
    assert list(large.c.aggregate([{"$group": {"_id": None, "n": {"$sum": 1}}}])) == [{"_id": None, "n": 400}]


ACCOUNT_MEMORY_MIB = 64
ACCOUNT_MEMORY_TEXT = f"beyond the {ACCOUNT_MEMORY_MIB} MiB that BRAVINE_DATABASE_ACCOUNT_MEMORY_MIB allows them together"


@pytest.fixture(scope="module")
def account(tmp_path_factory, database_server, client_key):
    """A login of an account, as the credential service makes them, whose queries share 64 MiB; its collection holds
    200 documents whose "s" are distinct strings of 300 KB."""
    folder = tmp_path_factory.mktemp("account")
    with DatabaseServer(folder, database_server.certificates,
                        {"BRAVINE_DATABASE_ACCOUNT_MEMORY_MIB": str(ACCOUNT_MEMORY_MIB)}) as server:
        admin = server.connect().admin
        admin.command("createRole", "user_permissions_role", privileges=[], roles=[])
        admin.command("createRole", "ada_role", roles=["user_permissions_role"], privileges=[
            {"resource": {"db": "ada", "collection": "c"}, "actions": ["find", "insert"]}])
        admin.command("createUser", "ada_login", pwd="secret", roles=["ada_role"])
        # As a client connects, with its own certificate: the services' is the installation's own.
        server.login = lambda **options: server.connect("ada_login", "secret", authSource="admin",
                                                        tlsCertificateKeyFile=str(client_key), **options).ada
        db = server.login()
        for start in range(0, 200, 50):
            db.c.insert_many({"_id": number, "s": f"{(number * 7919) % 400:04}".ljust(LARGE, "x")}
                             for number in range(start, start + 50))
        yield server


def hold_groups(db):
    """An open cursor of groups whose results, 60 of 300 KB, wait to be fetched: 18 MiB of the account's 64."""
    cursor = db.c.aggregate([{"$match": {"_id": {"$lt": 60}}}, {"$group": {"_id": "$s"}}], batchSize=1)
    next(cursor)
    return cursor


# A sort of 150 keys holds 50 MiB: with the open groups, more than the account may hold.
SORT_WHILE_GROUPS_WAIT = {"_id": {"$lt": 150}}


def test_a_sort_waits_for_room_in_its_accounts_memory(account):
    db = account.login()
    expected = sorted(range(150), key=lambda number: (number * 7919) % 400)
    groups = hold_groups(db)
    started = time.monotonic()
    with pytest.raises(OperationFailure) as failure:
        db.c.find(SORT_WHILE_GROUPS_WAIT, {"_id": 1}).sort("s", 1).next()
    # It waited its few seconds for room.
    assert failure.value.code == 292 and ACCOUNT_MEMORY_TEXT in str(failure.value), failure.value
    assert time.monotonic() - started > 4

    # Room given back in time lets it go on.
    found = []
    sort = threading.Thread(target=lambda: found.extend(
        document["_id"] for document in db.c.find(SORT_WHILE_GROUPS_WAIT, {"_id": 1}).sort("s", 1)))
    sort.start()
    time.sleep(2)
    groups.close()
    sort.join()
    assert found == expected

    # A sort that needs more than the account's share by itself waits for nothing.
    started = time.monotonic()
    with pytest.raises(OperationFailure) as failure:
        db.c.find({}).sort("s", 1).next()
    assert failure.value.code == 292 and ACCOUNT_MEMORY_TEXT in str(failure.value)
    assert time.monotonic() - started < 2


def test_a_sort_that_waits_for_room_ends_when_its_client_leaves(account):
    db = account.login()
    groups = hold_groups(db)
    leaving = account.login(socketTimeoutMS=1_500, retryReads=False)
    with pytest.raises(NetworkTimeout):
        leaving.c.find(SORT_WHILE_GROUPS_WAIT).sort("s", 1).next()
    # A sort of 10 MiB fits only once the one that waited has given its 45 MiB back: at once, not after its wait.
    started = time.monotonic()
    assert len(list(db.c.find({"_id": {"$lt": 30}}, {"_id": 1}).sort("s", 1))) == 30
    assert time.monotonic() - started < 2
    groups.close()


def test_the_documents_that_open_cursors_read_ahead_count_in_the_accounts_memory(account):
    # Each cursor holds the 300 KB document of its next batch: about 218 of them fill the account's 64 MiB.
    db = account.login()
    cursors = []
    with pytest.raises(OperationFailure) as failure:
        for _ in range(300):
            cursors.append(db.c.find({}, batch_size=1))
            next(cursors[-1])
    assert failure.value.code == 292 and ACCOUNT_MEMORY_TEXT in str(failure.value)
    assert 200 <= len(cursors) - 1 <= 218, len(cursors)
    cursors.pop()
    for cursor in cursors[:10]:
        cursor.close()
    more = db.c.find({}, batch_size=1)
    assert next(more)["_id"] == 0
    for cursor in [more, *cursors[10:]]:
        cursor.close()


@pytest.fixture(scope="module")
def stuck(database_server):
    """Documents that the backtracking pattern takes long to refuse, among others that it matches at once."""
    db = database_server.connect().stuck
    db.c.insert_many({"_id": number, "x": STUCK if number % 2 else "aaaa"} for number in range(100))
    return db


def test_the_time_limit_ends_every_kind_of_query(stuck):
    limited = {"maxTimeMS": 300}
    queries = {
        "find": lambda: list(stuck.c.find({"x": BACKTRACKING}).max_time_ms(300)),
        "count": lambda: stuck.c.count_documents({"x": BACKTRACKING}, **limited),
        "distinct": lambda: stuck.command("distinct", "c", key="x", query={"x": BACKTRACKING}, **limited),
        "aggregate": lambda: list(stuck.c.aggregate([{"$match": {"x": BACKTRACKING}}, {"$skip": 100}], **limited)),
        "update": lambda: stuck.command("update", "c", updates=[{"q": {"x": BACKTRACKING, "_id": {"$gt": 0}},
                                                                 "u": {"$set": {"y": 1}}, "multi": True}], **limited),
        "delete": lambda: stuck.command("delete", "c", deletes=[{"q": {"x": BACKTRACKING, "_id": {"$gt": 0}},
                                                                 "limit": 0}], **limited),
    }
    for case, query in queries.items():
        started = time.monotonic()
        with pytest.raises(OperationFailure) as failure:
            result = query()
            # A write reports its failure in its reply.
            if isinstance(result, dict) and result.get("writeErrors"):
                raise OperationFailure(result["writeErrors"][0]["errmsg"], result["writeErrors"][0]["code"])
        assert failure.value.code == 50, (case, failure.value)
        assert time.monotonic() - started < 10, case
    assert stuck.c.count_documents({"y": 1}) == 0
    assert stuck.c.count_documents({}) == 100


def test_the_time_limit_holds_for_a_query_over_all_its_batches(stuck):
    # Each batch tries one stuck document, far less than the limit, and all of them take several times as long.
    cursor = stuck.c.find({"x": BACKTRACKING}, batch_size=1).max_time_ms(700)
    found = []
    with pytest.raises(ExecutionTimeout):
        for document in cursor:
            found.append(document["_id"])
    assert len(found) < 40 and found == list(range(0, 2 * len(found), 2))


def test_a_time_limit_is_a_whole_number_of_milliseconds(stuck):
    assert stuck.command("count", "c", maxTimeMS=0)["n"] == 100
    for value in [-1, 2**31, 1.5, "10"]:
        with pytest.raises(OperationFailure) as failure:
            stuck.command("count", "c", maxTimeMS=value)
        assert failure.value.code in (2, 14), value


def test_a_query_ends_soon_after_its_client_has_gone(database_server, stuck):
    gave_up = []

    def leave_early():
        client = database_server.connect(socketTimeoutMS=1_000)
        try:
            client.stuck.c.count_documents({"x": BACKTRACKING})
        except NetworkTimeout:
            gave_up.append(True)
        client.close()

    # Each query alone would go on for seconds.
    clients = [threading.Thread(target=leave_early) for _ in range(4)]
    for client in clients:
        client.start()
    for client in clients:
        client.join()
    assert len(gave_up) == 4
    time.sleep(0.5)
    before = server_cpu(database_server)
    time.sleep(3)
    assert server_cpu(database_server) - before < 1
    assert database_server.connect().stuck.c.count_documents({"x": "aaaa"}) == 50


class Attempts(monitoring.CommandListener):
    """The queries that a driver sends, tries again included."""

    def __init__(self):
        self.names = []

    def started(self, event):
        if event.command_name in ("find", "aggregate", "count", "getMore"):
            self.names.append(event.command_name)

    def succeeded(self, event):
        pass

    def failed(self, event):
        pass


def test_the_regular_expressions_of_a_query_have_a_budget_that_a_search_does_not_meet(tmp_path, database_server):
    # The budget of 30 s becomes 1.5 s. Each query of 300 stuck documents would take about 20 s.
    with DatabaseServer(tmp_path, database_server.certificates, {"BRAVINE_TIME_SCALE": "0.05"}) as server:
        attempts = Attempts()
        db = server.connect(socketTimeoutMS=60_000, event_listeners=[attempts]).db
        db.stuck.insert_many({"x": STUCK} for _ in range(300))
        # pymongo reads again, once, after an error that it takes for a passing one; this one must cost one budget.
        queries = {
            "count": lambda: db.stuck.count_documents({"x": BACKTRACKING}),
            "find": lambda: list(db.stuck.find({"x": BACKTRACKING})),
            "aggregate": lambda: list(db.stuck.aggregate([{"$match": {"x": BACKTRACKING}}])),
        }
        for case, query in queries.items():
            attempts.names.clear()
            started = time.monotonic()
            with pytest.raises(OperationFailure) as failure:
                query()
            spent = time.monotonic() - started
            assert failure.value.code == 50 and "regular expressions" in str(failure.value), case
            assert str(failure.value).startswith("operation exceeded time limit"), case
            assert len(attempts.names) == 1 and 1.5 < spent < 2.9, (case, attempts.names, spent)

        # 5,000 texts of about 1 KB, some of which hold the word in one case or another.
        rng = random.Random(5)
        words = ["Mesh", "port", "Solver", "tetrahedron", "Sweep", "boundary", "field", "needs", "Neddle"]
        texts = [" ".join(rng.choice(words) for _ in range(130)) for _ in range(5_000)]
        for number in range(0, 5_000, 7):
            texts[number] += rng.choice([" NEEDLE", " Needles", "needle."])
        db.text.insert_many({"t": text} for text in texts)
        found = db.text.count_documents({"t": {"$regex": "needle", "$options": "i"}})
        assert found == sum(1 for text in texts if re.search("needle", text, re.IGNORECASE)) >= 715


# Opens cursors past their first document until the account's share is used up, then leaves without closing them,
# as a client that is killed or drops its connection does.
HOLD_AND_LEAVE = '''
import os, sys, pymongo
address, ca, key, user, name = sys.argv[1:]
db = pymongo.MongoClient(address, username=user, password="secret", authSource="admin", tls=True, tlsCAFile=ca,
                         tlsCertificateKeyFile=key)[name]
cursors = []
try:
    for _ in range(400):
        cursors.append(db.c.find({}, batch_size=1))
        next(cursors[-1])
except pymongo.errors.OperationFailure as failure:
    print(len(cursors) - 1, failure.code, flush=True)
os._exit(0)
'''


@contextlib.contextmanager
def accounts_sharing_32_mib(folder, database_server, client_key, names):
    """Logins of accounts on a server whose queries share 32 MiB, 16 MiB for each account; each account's collection
    holds six documents of 4 MB, so that four cursors that read one ahead fill its share."""
    limits = {"BRAVINE_DATABASE_ACCOUNT_MEMORY_MIB": "16", "BRAVINE_DATABASE_MEMORY_MIB": "32"}
    with DatabaseServer(folder, database_server.certificates, limits) as server:
        admin = server.connect().admin
        admin.command("createRole", "user_permissions_role", privileges=[], roles=[])
        for name in names:
            admin.command("createRole", f"{name}_role", roles=["user_permissions_role"], privileges=[
                {"resource": {"db": name, "collection": "c"}, "actions": ["find", "insert"]}])
            admin.command("createUser", f"{name}_login", pwd="secret", roles=[f"{name}_role"])
            db = server.connect(f"{name}_login", "secret", authSource="admin")[name]
            for number in range(6):
                db.c.insert_one({"_id": number, "s": "x" * 4_000_000})
        server.client_key = client_key
        server.login = lambda name: server.connect(f"{name}_login", "secret", authSource="admin", retryReads=False,
                                                   tlsCertificateKeyFile=str(client_key))[name]
        yield server


@pytest.fixture(scope="module")
def three_accounts(tmp_path_factory, database_server, client_key):
    with accounts_sharing_32_mib(tmp_path_factory.mktemp("three"), database_server, client_key,
                                 ("ada", "bob", "carl")) as server:
        yield server


def hold_and_leave(server, name):
    done = subprocess.run([sys.executable, "-c", HOLD_AND_LEAVE, server.address, str(server.certificates.ca),
                           str(server.client_key), f"{name}_login", name], capture_output=True, text=True, timeout=120)
    held, code = done.stdout.split()
    assert code == "292" and int(held) >= 3, done


def test_cursors_that_two_accounts_left_open_keep_no_other_account_from_reading(three_accounts):
    # As an attacker sent it: two free accounts fill their shares with cursors that each read a document ahead, which
    # fills the server's whole pool, and their clients go. The pool then stayed full for minutes, and the credential
    # service's own queries were refused: nobody could register.
    for name in ("ada", "bob"):
        hold_and_leave(three_accounts, name)
    carl = three_accounts.login("carl")
    time.sleep(2)
    cursors = [carl.c.find({}, batch_size=1) for _ in range(4)]
    assert [next(cursor)["_id"] for cursor in cursors] == [0] * 4
    # The services, which hold the installation's own certificate, are never kept out by what the accounts hold.
    service = three_accounts.connect().ada
    assert [document["_id"] for document in service.c.find({}, batch_size=1)] == list(range(6))
    for cursor in cursors:
        cursor.close()


def test_the_account_that_holds_most_of_the_shared_memory_loses_its_idle_cursors_first(tmp_path, database_server,
                                                                                         client_key):
    # A user pages through his results slowly; another fills the shared pool. Making room closes the filler's idle
    # cursors, not the older one of the user who holds little.
    with accounts_sharing_32_mib(tmp_path, database_server, client_key, ("ada", "mal", "eve")) as server:
        ada, mal, eve = (server.login(name) for name in ("ada", "mal", "eve"))
        paging = ada.c.find({}, batch_size=1)
        assert next(paging)["_id"] == 0
        held = []
        for db in (mal, eve):
            with pytest.raises(OperationFailure) as failure:
                for _ in range(10):
                    held.append(db.c.find({}, batch_size=1))
                    next(held[-1])
            assert failure.value.code == 292
        assert [document["_id"] for document in paging] == list(range(1, 6))
        for cursor in held:
            cursor.close()
