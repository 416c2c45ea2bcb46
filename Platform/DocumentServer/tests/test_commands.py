"""What a driver sees of documents, collections, indexes and cursors."""

import datetime
import random
import re
import struct

import bson
import gridfs
import pytest
from bson import Binary, Int64, MaxKey, MinKey, ObjectId, Timestamp
from bson.codec_options import CodecOptions
from bson.dbref import DBRef
from bson.raw_bson import RawBSONDocument
from pymongo import DeleteOne, UpdateOne, WriteConcern
from pymongo.errors import BulkWriteError, DuplicateKeyError, OperationFailure


def ids(cursor):
    return [document["_id"] for document in cursor]


def code_of(action, *arguments, **options):
    with pytest.raises(OperationFailure) as failure:
        action(*arguments, **options)
    return failure.value.code


def test_documents_come_back_byte_for_byte(db):
    members = [("_id", 1), ("z", Int64(1)), ("Max. Points", 1.0), ("a/b#c", [1, {"y": None}]), ("z", "again")]
    content = b"".join(bson.encode({name: value})[4:-1] for name, value in members)
    raw = struct.pack("<i", len(content) + 5) + content + b"\0"
    db.c.insert_one(RawBSONDocument(raw))
    assert db.get_collection("c", CodecOptions(RawBSONDocument)).find_one({"z": 1}).raw == raw


def test_documents_reach_16_mib_and_no_more(db):
    room = 16 * 2**20 - len(bson.encode({"_id": 0, "data": b""}))
    documents = [{"_id": number, "data": bytes([number]) * room} for number in range(4)]
    db.c.insert_many(documents)
    assert list(db.c.find()) == documents
    assert code_of(db.c.update_one, {"_id": 0}, {"$set": {"x": 1}}) == 10334
    reply = db.command("insert", "c", documents=[{"_id": 9, "data": bytes(room + 1)}])
    assert (reply["n"], reply["writeErrors"][0]["code"]) == (0, 10334)


def test_a_long_value_times_a_long_array_does_not_exhaust_memory(db):
    db.c.create_index([("text", 1), ("list", 1)])
    text, numbers = "x" * 5_000_000, list(range(100_000))
    assert code_of(db.c.insert_one, {"text": text, "list": numbers}) == 2
    db.c.insert_one({"_id": 1, "text": text, "list": 7})
    assert ids(db.c.find({"text": text, "list": {"$in": numbers}})) == [1]


def test_gridfs(db):
    bucket = gridfs.GridFSBucket(db, "Data-1")
    content = random.randbytes(20_000_000)
    large, empty = bucket.upload_from_stream("large", content), bucket.upload_from_stream("empty", b"")
    assert bucket.open_download_stream(large).read() == content
    assert bucket.open_download_stream(empty).read() == b""
    bucket.delete(large)
    assert db["Data-1.chunks"].count_documents({}) == 0


@pytest.mark.parametrize("ordered, stored", [(True, [1]), (False, [1, 4, 2])])
def test_a_refused_insert_leaves_no_trace(db, ordered, stored):
    db.c.create_index([("a", 1), ("b", -1)], unique=True)
    documents = [{"_id": 1, "a": 1}, {"_id": 2, "a": [0, 1.0]}, {"_id": 1.0}, {"_id": 4}, {"_id": 2, "a": 0}]
    with pytest.raises(BulkWriteError) as failure:
        db.c.insert_many(documents, ordered=ordered)
    errors = [(error["index"], error["code"]) for error in failure.value.details["writeErrors"]]
    assert errors == [(1, 11000), (2, 11000)][: 1 if ordered else 2]
    assert failure.value.details["nInserted"] == db.c.estimated_document_count() == len(stored)
    assert ids(db.c.find()) == stored


def test_an_id_with_a_dollar_prefixed_name_is_refused_at_any_depth_but_a_reference(db):
    # MongoDB's rule for stored documents: no "$"-prefixed field inside "_id" (code 52), but for a DBRef's members.
    refused = [{"$a": 1}, {"a": {"$b": 1}}, {"a": [0, {"$b": 1}]}, {"$id": 1, "$ref": "c"}, {"a": 1, "$ref": "c"}]
    for index, id_value in enumerate(refused):
        reply = db.command("insert", "c", documents=[{"_id": id_value, "n": index}])
        assert (reply["n"], reply["writeErrors"][0]["code"]) == (0, 52), id_value
        assert "_id fields may not contain '$'-prefixed fields" in reply["writeErrors"][0]["errmsg"]
        reply = db.command("update", "c", updates=[{"q": {"n": index}, "u": {"_id": id_value, "n": index}, "upsert": True}])
        assert reply["writeErrors"][0]["code"] == 52, id_value
    assert db.c.count_documents({}) == 0

    accepted = [DBRef("c", 1), DBRef("c", 2, "d"), {"a$": 1, "b": {"c$d": 2}}, {"a": "$x"}]
    db.command("insert", "c", documents=[{"_id": id_value} for id_value in accepted])
    assert ids(db.c.find()) == accepted


def insert_one_by_one(documents, ordered):
    """What a batch does by the rules for one document after another: the errors, and what is stored."""
    taken_ids, taken_names, errors, stored = set(), set(), [], []
    for index, document in enumerate(documents):
        if isinstance(document["_id"], list):
            errors.append((index, 53))
        elif isinstance(document["a"], list) and isinstance(document.get("b"), list):
            errors.append((index, 171))
        elif document["_id"] in taken_ids or document["name"] in taken_names:
            errors.append((index, 11000))
        else:
            taken_ids.add(document["_id"])
            taken_names.add(document["name"])
            stored.append(document)
            continue
        if ordered:
            break
    return errors, stored


@pytest.mark.parametrize("ordered, first_change", [(False, 0), (True, 0), (True, 300)])
def test_a_large_batch_stores_and_refuses_as_one_document_after_another(db, ordered, first_change):
    db.c.create_index("name", unique=True)
    db.c.create_index([("a", 1), ("b", 1)])
    documents = [{"_id": n, "name": f"n{n}", "a": n % 7} for n in range(700)]
    changes = {
        63: {"_id": 5},
        64: {"_id": [64]},
        65: {"name": "n1"},
        200: {"a": [1, 2], "b": [3, 4]},
        400: {"a": [0, 5]},
        256: {"name": "n10"},
        # The document before is refused for its name, and then its "_id" is free.
        300: {"name": "n2"},
        301: {"_id": 300},
        512: {"_id": 511},
        699: {"_id": 0},
    }
    for position, change in changes.items():
        if position >= first_change:
            documents[position] = documents[position] | change
    errors, stored = insert_one_by_one(documents, ordered)

    reply = db.command("insert", "c", documents=documents, ordered=ordered)
    assert [(error["index"], error["code"]) for error in reply["writeErrors"]] == errors
    assert reply["n"] == db.c.count_documents({}) == len(stored)
    assert list(db.c.find()) == stored
    # Elements of an array may meet the two ends apart, which the index must know of.
    values = {d["_id"]: d["a"] if isinstance(d["a"], list) else [d["a"]] for d in stored}
    between = [key for key, a in values.items() if any(x > 1 for x in a) and any(x < 3 for x in a)]
    assert ids(db.c.find({"a": {"$gt": 1, "$lt": 3}}).hint([("a", 1), ("b", 1)])) == between


def test_values_sort_by_type_then_exactly_by_value(db):
    ascending = [
        MinKey(), None, float("nan"), float("-inf"), Int64(-(2**63)), Int64(-(2**63) + 1), -1.5, 0, 5e-324, 1,
        2.0**53, Int64(2**53 + 1), 2.0**53 + 2, Int64(2**63 - 1), 2.0**63, "", "a", "a\0", "a\1", "ab", "ä",
        {}, {"b": 1}, {"b": 1, "c": 1}, {"a": "x"}, [[1]], [[1, 0]], Binary(b"z"), Binary(b"aa"), ObjectId(),
        False, True, datetime.datetime(1960, 1, 1), datetime.datetime(2020, 1, 1), Timestamp(1, 2),
        Timestamp(2, 1), MaxKey(),
    ]  # fmt: skip
    order = list(range(len(ascending)))
    db.c.insert_many({"_id": index, "v": ascending[index]} for index in random.Random(1).sample(order, len(order)))
    assert ids(db.c.find(sort=[("v", 1)])) == order
    assert ids(db.c.find(sort=[("v", -1)], skip=2, limit=3)) == order[-3:-6:-1]
    assert ids(db.c.find({"v": -0.0})) == [7]
    assert ids(db.c.find({"v": {"$gt": 2.0**53, "$lt": 2.0**53 + 2}})) == [11]
    assert sorted(ids(db.c.find({"v": {"$lt": -2}}))) == [3, 4, 5]


def test_matching_where_arrays_and_missing_members_meet(db):
    values = [None, [], [1, 5], [[1, 5]], [{"b": 1}, {"c": 2}], {"b": None}, "Text", True]
    db.c.insert_many([{"_id": index, "a": value} for index, value in enumerate(values)] + [{"_id": 8}])
    cases = [
        ({"a": None}, [0, 8]),
        ({"a": {"$eq": []}}, [1]),
        ({"a": {"$in": []}}, []),
        ({"a": [1, 5]}, [2, 3]),
        ({"a": 1}, [2]),
        ({"a.1": 5}, [2]),
        ({"a.b": None}, [0, 4, 5, 6, 7, 8]),
        ({"a.b": {"$exists": True}}, [4, 5]),
        ({"a": {"$gt": 2, "$lt": 4}}, [2]),
        ({"a": {"$elemMatch": {"$gt": 2, "$lt": 4}}}, []),
        ({"a": {"$elemMatch": {"$eq": [1, 5]}}}, [3]),
        ({"a": {"$elemMatch": {"b": 1, "c": 2}}}, []),
        ({"a": {"$elemMatch": {"b": {"$exists": False}, "c": 2}}}, [4]),
        ({"a": re.compile("^te")}, []),
        ({"a": {"$regex": "^te", "$options": "i"}}, [6]),
        ({"a": {"$in": [re.compile("XT$", re.I), True]}}, [6, 7]),
    ]
    for _ in ("scanned", "indexed"):
        for query, expected in cases:
            assert ids(db.c.find(query)) == expected, query
        db.c.create_index("a")
        db.c.create_index("a.b")


def test_projections(db):
    db.c.insert_one({"_id": 1, "a": [{"x": 1, "y": 2}, 3], "b": 2})
    cases = [
        ({"b": True, "a.x": 1}, {"_id": 1, "a": [{"x": 1}], "b": 2}),
        ({"b": 1, "_id": 0}, {"b": 2}),
        ({"a.x": False, "_id": 1}, {"_id": 1, "a": [{"y": 2}, 3], "b": 2}),
        ({"_id": 0, "a": 0}, {"b": 2}),
        ({"_id": 1}, {"_id": 1}),
    ]
    for projection, expected in cases:
        assert bson.encode(db.c.find_one({}, projection)) == bson.encode(expected), projection
    assert code_of(db.c.find_one, {}, {"a": 1, "b": 0}) == 2


def test_update_operators(db):
    start = {"a": [1, 2, {"k": 1, "l": 2}], "b": 1}
    cases = [
        ({"$set": {"a": 0, "c.d": 1}}, {"a": 0, "b": 1, "c": {"d": 1}}),
        ({"$set": {"a.2.k": 7, "a.4": 8}}, {"a": [1, 2, {"k": 7, "l": 2}, None, 8], "b": 1}),
        ({"$set": {"b": 1.0}}, {**start, "b": 1.0}),
        ({"$setOnInsert": {"b": 2, "c": 3}}, start),
        ({"$set": {"c": 1}, "$setOnInsert": {"c": 2}}, 40),
        ({"$set": {"b": 1}, "$pull": {"x.y": 1}}, start),
        ({"$push": {"a": [3], "c": 4}}, {"a": start["a"] + [[3]], "b": 1, "c": [4]}),
        ({"$pull": {"a": 2.0}}, {"a": [1, {"k": 1, "l": 2}], "b": 1}),
        ({"$pull": {"a": {"$gte": 1}}}, {"a": [{"k": 1, "l": 2}], "b": 1}),
        ({"$pull": {"a": {"k": 1}}}, {"a": [1, 2], "b": 1}),
        ({"$push": {"b": 1}}, 2),
        ({"$set": {"b.c": 1}}, 28),
        ({"$set": {"a.x": 1}}, 28),
        ({"$set": {"a.0": 1}, "$pull": {"a": 1}}, 40),
        ({"$set": {"_id": 2}}, 66),
    ]
    for update, expected in cases:
        db.c.replace_one({"_id": 1}, start, upsert=True)
        if isinstance(expected, int):
            assert code_of(db.c.update_one, {}, update) == expected, update
            expected = start
        else:
            assert db.c.update_one({}, update).modified_count == (expected is not start), update
        assert bson.encode(db.c.find_one()) == bson.encode({"_id": 1, **expected}), update


def test_upserts_and_batches_report_what_they_did(db):
    db.c.create_index("name", unique=True)
    result = db.c.with_options(write_concern=WriteConcern(j=True)).bulk_write(
        [
            UpdateOne({"_id": "schema"}, {"$set": {"version": 1}}, upsert=True),
            UpdateOne({"_id": "schema"}, {"$set": {"version": 2}}, upsert=True),
            UpdateOne({"$and": [{"name": {"$eq": "n"}}], "x.y": 1, "z": {"$gt": 1}}, {"$push": {"l": 1}}, upsert=True),
            DeleteOne({"name": "nobody"}),
            # Inserts once, as it would on any server: the second finds the first.
            UpdateOne({"kind": "once"}, {"$setOnInsert": {"_id": "first", "name": "once", "n": 1}}, upsert=True),
            UpdateOne({"kind": "once"}, {"$setOnInsert": {"_id": "second", "name": "once", "n": 2}}, upsert=True),
        ]
    )
    assert (result.matched_count, result.modified_count, result.deleted_count) == (2, 1, 0)
    assert list(db.c.find()) == [
        {"_id": "schema", "version": 2},
        {"_id": result.upserted_ids[2], "name": "n", "x": {"y": 1}, "l": [1]},
        {"_id": "first", "kind": "once", "name": "once", "n": 1},
    ]
    assert sorted(result.upserted_ids) == [0, 2, 4]
    with pytest.raises(DuplicateKeyError, match='name_1 dup key: { name: "n" }'):
        db.c.update_one({"_id": "schema"}, {"$set": {"name": "n"}})
    assert ids(db.c.find({"name": None})) == ["schema"]


def test_cursors(db):
    db.c.insert_many({"_id": -number} for number in range(250))
    assert ids(db.c.find(batch_size=7, skip=5, limit=200)) == [-number for number in range(5, 205)]
    assert ids(db.c.find(sort=[("$natural", -1)], batch_size=7)) == list(range(-249, 1))
    assert db.command("find", "c", batchSize=250)["cursor"]["id"] == 0

    killed, orphaned = (db.command("find", "c", batchSize=size)["cursor"]["id"] for size in (0, 1))
    assert db.command("killCursors", "c", cursors=[killed])["cursorsKilled"] == [killed]
    assert code_of(db.command, "getMore", killed, collection="c") == 43
    db.c.drop()
    db.c.insert_one({})
    assert code_of(db.command, "getMore", orphaned, collection="c") == 175


def test_counting_and_aggregation(db):
    db.c.insert_many({"_id": n, "kind": n % 2, "tags": [n % 3, "t"], "size": 2**30} for n in range(10))
    assert db.c.count_documents({"kind": 1}, skip=1, limit=3) == 3
    assert db.command("count", "c", query={"kind": 1}, skip=1) == {"n": 4, "ok": 1.0}
    assert db.c.distinct("tags", {"_id": {"$lt": 2}}) == [0, 1, "t"]

    grouping = {"$group": {"_id": "$kind", "n": {"$sum": 0.5}, "size": {"$sum": "$size"}}}
    db.copy.insert_one({"_id": "old"})
    db.copy.create_index("kind", unique=True)
    assert code_of(db.c.aggregate, [{"$out": "copy"}]) == 11000
    assert ids(db.copy.find()) == ["old"]
    db.c.aggregate([grouping, {"$match": {"_id": 1}}, {"$out": "copy"}])
    assert list(db.copy.find()) == [{"_id": 1, "n": 2.5, "size": 5 * 2**30}]
    db.c.aggregate([{"$skip": 8}, {"$out": "c"}])
    assert ids(db.c.find()) == [8, 9]


def test_collections_and_indexes(db):
    db.command("create", "a")
    assert code_of(db.command, "create", "a") == 48
    assert code_of(db.command, "listIndexes", "b") == 26
    db.b.insert_many([{"x": 1}, {"x": 1}])
    assert db.list_collection_names(filter={"name": "b"}) == ["b"]

    assert code_of(db.b.create_index, "x", unique=True) == 11000
    assert db.b.create_index("x") == db.b.create_index("x") == "x_1"
    assert code_of(db.b.create_index, "y", name="x_1") == 86
    assert code_of(db.b.create_index, "x", name="other") == 85
    assert list(db.b.index_information()) == ["_id_", "x_1"]
    assert len(list(db.b.find().hint([("x", 1)]))) == 2
    db.b.drop_index("x_1")
    assert code_of(list, db.b.find().hint([("x", 1)])) == 2
    assert code_of(db.b.drop_index, "_id_") == 72

    db.b.drop()
    db.command("drop", "b")
    assert db.list_collection_names() == ["a"]


def test_what_is_not_supported_is_refused_by_name(db):
    db.c.insert_one({"a": [1]})
    cases = {
        "mapReduce": lambda: db.command("mapReduce", "c"),
        "collation": lambda: db.c.find_one(collation={"locale": "de"}),
        "capped": lambda: db.create_collection("d", capped=True),
        "$size": lambda: db.missing.find_one({"$or": [{"a": {"$size": 1}}]}),
        "$where": lambda: db.c.delete_many({"$where": "true"}),
        "$slice": lambda: db.c.find_one({}, {"a": {"$slice": 1}}),
        "$inc": lambda: db.c.update_one({}, {"$inc": {"b": 1}}),
        "$each": lambda: db.c.update_one({}, {"$push": {"a": {"$each": [1]}}}),
        "a.$": lambda: db.c.update_one({"a": 1}, {"$set": {"a.$": 2}}),
        "$unwind": lambda: db.c.aggregate([{"$unwind": "$a"}]),
        "$avg": lambda: db.c.aggregate([{"$group": {"_id": 1, "x": {"$avg": "$a"}}}]),
        "sparse": lambda: db.c.create_index("a", sparse=True),
        "text": lambda: db.c.create_index([("a", "text")]),
    }
    for name, action in cases.items():
        with pytest.raises(OperationFailure, match=re.escape(name)):
            action()
