"""Messages that no driver would send, before and after login."""

import base64
import hashlib
import hmac
import random
import re
import socket
import struct

import bson
import pytest
from bravine_testing.database import ADMIN_PASSWORD, ADMIN_USER

OP_QUERY, OP_MSG = 2004, 2013
LENIENT = bson.CodecOptions(unicode_decode_error_handler="replace")


def body(command):
    return b"\0" + bson.encode({**command, "$db": "admin"})


def sequence(name, documents):
    content = name + b"\0" + b"".join(documents)
    return b"\1" + struct.pack("<i", len(content) + 4) + content


class Connection:
    def __init__(self, server, log_in):
        plain = socket.create_connection(("127.0.0.1", server.port), timeout=60)
        self.socket = server.certificates.client_context().wrap_socket(plain, server_hostname="127.0.0.1")
        self.stream = self.socket.makefile("rb")
        if log_in:
            assert self.run(self.prove(ADMIN_PASSWORD))["done"]

    def send(self, content, operation=OP_MSG, length=None):
        """The reply's document, or None when the server closes the connection."""
        try:
            self.socket.sendall(struct.pack("<iiii", length or len(content) + 16, 1, 0, operation) + content)
            header = self.stream.read(16)
        except ConnectionError:
            return None
        if not header:
            return None
        reply = self.stream.read(struct.unpack_from("<i", header)[0] - 16)
        return bson.decode(reply[20 if operation == OP_QUERY else 5 :], LENIENT)

    def run(self, command):
        return self.send(bytes(4) + body(command))

    def prove(self, password):
        """Begins a login and returns the command that completes it."""
        first = f"n={ADMIN_USER},r=nonce".encode()
        challenge = self.run({"saslStart": 1, "mechanism": "SCRAM-SHA-256", "payload": b"n,," + first})["payload"]
        fields = dict(field.split(b"=", 1) for field in challenge.split(b","))
        salted = hashlib.pbkdf2_hmac("sha256", password.encode(), base64.b64decode(fields[b"s"]), int(fields[b"i"]))
        key = hmac.digest(salted, b"Client Key", "sha256")
        final = b"c=biws,r=" + fields[b"r"]
        signature = hmac.digest(hashlib.sha256(key).digest(), b",".join([first, challenge, final]), "sha256")
        proof = base64.b64encode(bytes(a ^ b for a, b in zip(key, signature)))
        return {"saslContinue": 1, "conversationId": 1, "payload": final + b",p=" + proof}


@pytest.fixture(params=[False, True], ids=["anonymous", "logged in"])
def connect(request, database_server):
    yield lambda: Connection(database_server, request.param)
    assert Connection(database_server, False).run({"ping": 1}) == {"ok": 1.0}


def test_a_header_that_cannot_be_followed_closes_the_connection(connect):
    for length, operation in [(-1, OP_MSG), (3, OP_MSG), (16, OP_MSG), (48_000_001, OP_MSG), (40, 2002), (40, 2012)]:
        assert connect().send(b"", operation, length) is None


def test_malformed_content_gets_an_error(connect):
    deep = b"\5\0\0\0\0"
    for _ in range(20_000):
        deep = struct.pack("<i", len(deep) + 8) + b"\3a\0" + deep + b"\0"
    insert = body({"insert": "c"})
    elements = [b"\2a\0\xff\xff\xff\xff\0", b"\2a\0\1\0\0\0x", b"\5a\0\xfb\xff\xff\xff\0", b"\x0ba\0x", b"\x20a\0"]
    elements += [b"\3a\0\0\0\0\0\0", b"\x08a\0\2", b"\x12a\0\1", b"\x0fa\0\5\0\0\0\0", b"\x0aname"]
    documents = [struct.pack("<i", len(element) + 5) + element + b"\0" for element in elements] + [deep]
    contents = [b"", b"\7", insert[:-1], insert + insert, b"\0\5\0\0\0\0"]
    contents += [insert + b"\1\0\0\0\0", insert + b"\1\5\0\0\0x"]

    connection = connect()
    for content in contents + [insert + sequence(b"documents", [document]) for document in documents]:
        assert connection.send(bytes(4) + content)["code"] in (9, 17, 22), content[:100]
    for flags in (b"\1\0\0\0", b"\4\0\0\0"):
        assert connection.send(flags + body({"ping": 1}) + bytes(4))["code"] == 17
    assert connection.send(bytes(4) + b"admin.c\0" + bytes(8) + bson.encode({}), OP_QUERY)["code"] == 352


def test_random_damage_never_ends_the_server(connect):
    query = {"$or": [{"a.0": {"$in": [1, re.compile("x")]}}, {"b": {"$elemMatch": {"c": {"$gt": 1.5}}}}]}
    document = {"a": [1, "x"], "b": [{"c": 2}], "d": bson.Code("f", {"v": b"bytes"}), "e": None}
    change = {"$set": {"a.3.x": 1}, "$pull": {"b": {"c": 3}}, "$push": {"f": 1}}
    grouping = {"$group": {"_id": "$e", "n": {"$sum": "$a"}}}
    privilege = {"resource": {"db": "", "collection": ""}, "actions": ["find"]}
    samples = [
        body({"insert": "c", "ordered": False}) + sequence(b"documents", [bson.encode(document)] * 2),
        body({"find": "c", "filter": query, "sort": {"a": -1}, "projection": {"b.c": 1}, "limit": 2, "hint": "_id_"}),
        body({"update": "c", "updates": [{"q": query, "u": change, "upsert": True}]}),
        body({"aggregate": "c", "pipeline": [{"$match": query}, grouping, {"$skip": 1}], "cursor": {"batchSize": 1}}),
        body({"createIndexes": "d", "indexes": [{"key": {"a": 1, "b.c": -1}, "name": "i"}]}),
        body({"createRole": "r", "privileges": [privilege], "roles": []}),
        body({"saslStart": 1, "mechanism": "SCRAM-SHA-256", "payload": b"n,,n=a=2Cb,r=nonce"}),
        body({"saslContinue": 1, "payload": b"c=biws,r=nonce,p=" + b"A" * 43 + b"="}),
    ]
    generator = random.Random(1)
    connection = connect()
    for _ in range(5000):
        content = bytearray(generator.choice(samples))
        for _ in range(generator.randint(1, 3)):
            content[generator.randrange(len(content))] = generator.randrange(generator.choice([20, 256]))
        reply = connection.send(bytes(4) + content)
        assert reply and reply.get("code") != 1, (bytes(content), reply)


def test_a_proof_works_once_and_only_for_its_challenge(database_server):
    first, second = Connection(database_server, False), Connection(database_server, False)
    proof = first.prove(ADMIN_PASSWORD)
    second.prove(ADMIN_PASSWORD)
    assert second.run(proof)["code"] == 18
    assert first.run({**proof, "payload": b"wrong"})["code"] == 18
    assert first.run(proof)["code"] == 17
    assert first.run({"find": "c"})["code"] == second.run({"find": "c"})["code"] == 13
