"""Logins, rights and TLS."""

import time

import pymongo
import pytest
from bravine_testing.certificates import Certificates
from bravine_testing.database import DatabaseServer
from pymongo.errors import ConnectionFailure, OperationFailure


def refused(code=13):
    return pytest.raises(OperationFailure, match=f"'code': {code},")


def privilege(database, collection, *actions):
    return {"resource": {"db": database, "collection": collection}, "actions": actions}


def create_role(admin, name, *privileges, roles=()):
    admin.admin.command("createRole", name, privileges=privileges, roles=roles)


def log_in_new_user(server, admin, name, *roles):
    admin.admin.command("createUser", name, pwd="secret", roles=roles, customData={"originalUser": "Ada"})
    return server.connect(name, "secret", maxPoolSize=1)


def test_login(database_server, admin):
    admin.admin.command("createUser", "a=b,c", pwd="I\u00adX p\u00e4ss@:/%", roles=[])
    assert database_server.connect("a=b,c", "\u2168 pa\u0308ss@:/%").admin.command("ping") == {"ok": 1.0}
    for user, password in [("a=b,c", "wrong"), ("nobody", "wrong")]:
        with refused(18):
            database_server.connect(user, password).admin.command("ping")
    with refused(51003):
        admin.admin.command("createUser", "a=b,c", pwd="other", roles=["root"])


def test_each_command_needs_its_own_right(database_server, admin):
    commands = [
        ("find", {"find": "c"}),
        ("find", {"count": "c"}),
        ("find", {"distinct": "c", "key": "a"}),
        ("find", {"aggregate": "c", "pipeline": [], "cursor": {}}),
        ("find insert remove", {"aggregate": "c", "pipeline": [{"$out": "c"}], "cursor": {}}),
        ("insert", {"insert": "c", "documents": [{}]}),
        ("update", {"update": "c", "updates": [{"q": {}, "u": {}}]}),
        ("update insert", {"update": "c", "updates": [{"q": {}, "u": {}, "upsert": True}]}),
        ("remove", {"delete": "c", "deletes": [{"q": {}, "limit": 0}]}),
        ("createIndex", {"createIndexes": "c", "indexes": [{"key": {"a": 1}, "name": "a"}]}),
        ("listIndexes", {"listIndexes": "c"}),
        ("dropIndex", {"dropIndexes": "c", "index": "a"}),
        ("listCollections", {"listCollections": 1}),
        ("dropCollection", {"drop": "c"}),
        ("createCollection", {"create": "c"}),
    ]
    actions = {action for needed, _ in commands for action in needed.split()}
    create_role(admin, "changing")
    user = log_in_new_user(database_server, admin, "probe", "changing")
    anonymous = database_server.connect(None)

    def grant(granted):
        elsewhere = [privilege("Other", "", *actions), privilege("Rights", "c.files", *actions)]
        admin.admin.command("updateRole", "changing", privileges=[privilege("Rights", "", *granted), *elsewhere])

    for needed, command in commands:
        for action in needed.split():
            grant(actions - {action, "insert" if "create" in command else action})
            for client in (user, anonymous):
                with refused():
                    client.Rights.command(command)
        grant(needed.split())
        assert "writeErrors" not in user.Rights.command(command)


def test_the_built_in_read_role_reads_one_database_and_changes_nothing(database_server, admin):
    admin.Shared.c.insert_one({"a": 1})
    admin.Other.c.insert_one({"a": 1})
    user = log_in_new_user(database_server, admin, "reader", {"role": "read", "db": "Shared"})
    assert user.Shared.c.find_one({}, {"_id": 0}) == {"a": 1}
    assert user.Shared.list_collection_names() == ["c"] and "_id_" in user.Shared.c.index_information()
    changes = [lambda c: c.insert_one({}), lambda c: c.update_one({}, {"$set": {"a": 2}}), lambda c: c.delete_many({}),
               lambda c: c.create_index("a"), lambda c: c.drop(), lambda c: c.find_one()]
    for change in changes[:-1]:
        with refused():
            change(user.Shared.c)
    for change in changes:
        with refused():
            change(user.Other.c)
    assert admin.Shared.c.find_one({}, {"_id": 0}) == {"a": 1} and admin.Shared.list_collection_names() == ["c"]


def test_only_administrators_manage_users_and_roles(database_server, admin):
    create_role(admin, "held", roles=[{"role": "readWrite", "db": "admin"}])
    create_role(admin, "foreign")
    user = log_in_new_user(database_server, admin, "ordinary", "held")
    commands = [
        {"createUser": "x", "pwd": "x", "roles": ["root"]},
        {"dropUser": "admin"},
        {"usersInfo": 1},
        {"usersInfo": ["ordinary", "admin"]},
        {"createRole": "x", "privileges": [], "roles": []},
        {"updateRole": "held", "roles": ["root"]},
        {"grantRolesToRole": "held", "roles": ["root"]},
        {"revokeRolesFromRole": "held", "roles": ["foreign"]},
        {"revokeRolesFromUser": "ordinary", "roles": ["held"]},
        {"dropRole": "foreign"},
        {"rolesInfo": "foreign"},
        {"shutdown": 1},
    ]
    for client in (user, database_server.connect(None)):
        for command in commands:
            with refused():
                client.admin.command(command)

    (info,) = user.admin.command("usersInfo", "ordinary")["users"]
    assert (info["customData"], info["roles"]) == ({"originalUser": "Ada"}, [{"role": "held", "db": "admin"}])
    assert info in admin.admin.command("usersInfo", 1)["users"]


def test_changes_of_inherited_roles_reach_open_connections_and_cursors(database_server, admin):
    admin.Projects.p.insert_many({} for _ in range(10))
    create_role(admin, "project", privilege("Projects", "p", "find"))
    create_role(admin, "group")
    create_role(admin, "account", roles=["group"])
    user = log_in_new_user(database_server, admin, "member", "account").Projects
    with refused():
        user.p.find_one()

    for withdrawal in [{"revokeRolesFromRole": "group", "roles": ["project"]}, {"dropRole": "project"}]:
        admin.admin.command("grantRolesToRole", "group", roles=[{"role": "project", "db": "admin"}])
        cursor = user.command("find", "p", batchSize=1)["cursor"]["id"]
        with refused(43):
            admin.Projects.command("getMore", cursor, collection="p")
        for pipeline in [[{"$out": "q"}], [{"$out": {"db": "admin", "coll": "p"}}]]:
            with refused():
                user.p.aggregate(pipeline)
        admin.admin.command(withdrawal)
        with refused():
            user.command("getMore", cursor, collection="p")

    # Neither a new role nor a new user inherits anything from an earlier one of the same name.
    create_role(admin, "project", privilege("Projects", "p", "find"))
    with refused():
        user.p.find_one()
    admin.admin.command("dropUser", "member")
    admin.admin.command("createUser", "member", pwd="secret", roles=["root"])
    with refused():
        user.p.find_one()


def test_a_role_taken_from_a_user_ends_on_its_open_connections_and_leaves_the_others(database_server, admin):
    admin.Projects.run.insert_many({} for _ in range(10))
    admin.Shared.s.insert_one({"a": 1})
    create_role(admin, "run project", privilege("Projects", "run", "find", "insert"))
    create_role(admin, "run shared", privilege("Shared", "s", "find"))
    user = log_in_new_user(database_server, admin, "runner", "run project", "run shared")
    cursor = user.Projects.command("find", "run", batchSize=1)["cursor"]["id"]

    admin.admin.command("revokeRolesFromUser", "runner", roles=[{"role": "run project", "db": "admin"}])
    for client in (user, database_server.connect("runner", "secret")):
        with refused():
            client.Projects.run.insert_one({})
        with refused():
            client.Projects.run.find_one()
        assert client.Shared.s.find_one({}, {"_id": 0}) == {"a": 1}
    with refused():
        user.Projects.command("getMore", cursor, collection="run")
    (info,) = admin.admin.command("usersInfo", "runner")["users"]
    assert info["roles"] == [{"role": "run shared", "db": "admin"}]
    assert admin.Projects.run.count_documents({}) == 10
    with refused(11):
        admin.admin.command("revokeRolesFromUser", "nobody", roles=["run shared"])


def test_role_commands(admin):
    create_role(admin, "low")
    create_role(admin, "middle", roles=["low"])
    create_role(admin, "high", roles=["middle"])
    admin.admin.command("grantRolesToRole", "high", roles=["middle"])
    admin.admin.command("revokeRolesFromRole", "high", roles=["low"])
    (info,) = admin.admin.command("rolesInfo", {"role": "high", "db": "admin"}, showBuiltinRoles=False)["roles"]
    assert [[role["role"] for role in info[key]] for key in ("roles", "inheritedRoles")] == [
        ["middle"],
        ["middle", "low"],
    ]
    assert admin.admin.command("rolesInfo", "unknown")["roles"] == []

    with refused(51002) as failure:
        create_role(admin, "low")
    assert failure.value.details["errmsg"].endswith("already exists")
    for code, role, granted in [(49, "low", "high"), (49, "root", "low"), (31, "low", "unknown"), (31, "no", "low")]:
        with refused(code):
            admin.admin.command("grantRolesToRole", role, roles=[granted])


def test_no_first_administrator_on_a_folder_with_data(tmp_path, database_server):
    server = DatabaseServer(tmp_path, database_server.certificates)
    with server:
        client = server.connect()
        client.db.c.insert_one({})
        client.admin.command("dropUser", "admin")
        with refused():
            server.connect(None).admin.command("createUser", "intruder", pwd="x", roles=["root"])


def test_tls_needs_a_certificate_of_the_installation(database_server, tmp_path):
    trusting = {"tls": True, "tlsCAFile": str(database_server.certificates.ca)}
    foreign = {**trusting, "tlsCertificateKeyFile": str(Certificates(tmp_path).certificate_and_key)}
    for options in [{}, trusting, foreign]:
        with pymongo.MongoClient(database_server.address, serverSelectionTimeoutMS=1000, **options) as client:
            with pytest.raises(ConnectionFailure):
                client.admin.command("ping")


def test_one_user_holds_a_bounded_number_of_logged_in_connections(tmp_path, database_server, client_key):
    server = DatabaseServer(tmp_path, database_server.certificates)
    text = server.configuration.read_text()
    server.configuration.write_text(text.replace("net:\n", "net:\n  maxConnectionsPerUser: 3\n"))
    with server:
        for name in ("ada", "bob"):
            server.connect().admin.command("createUser", name, pwd="secret", roles=[])

        def log_in(name, key_file=client_key):
            client = server.connect(name, "secret", maxPoolSize=1, tlsCertificateKeyFile=str(key_file))
            client.admin.command("ping")
            return client

        held = [log_in("ada") for _ in range(3)]
        with pytest.raises(OperationFailure, match="ada already holds 3 logged-in connections.*maxConnectionsPerUser"):
            log_in("ada")
        assert [log_in("bob") for _ in range(3)]
        # The services log in as the session's user with the server's own certificate, and are never counted.
        assert [log_in("ada", server.certificates.certificate_and_key) for _ in range(5)]

        # A connection that ends gives its place back; the server sees the end when its thread reads it.
        held.pop().close()
        deadline = time.monotonic() + 10
        while True:
            try:
                log_in("ada")
                break
            except OperationFailure:
                assert time.monotonic() < deadline
                time.sleep(0.05)
        with pytest.raises(OperationFailure, match="already holds 3"):
            log_in("ada")
