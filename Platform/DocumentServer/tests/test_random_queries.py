"""Random documents and filters: indexes never change a result, and an independent matcher agrees."""

import random

import mongomock
import pytest
from bson import Int64

INDEXES = [[("a", 1)], [("b", -1), ("k", 1)], [("k", 1), ("a.x", 1)], [("a.0", 1)], [("n", 1)], [("k", 1), ("n", 1)]]
PATHS = ["a", "b", "k", "n", "_id", "a.x", "a.0", "b.1", "b.x"]


class Generator(random.Random):
    """When `tame`, it keeps to what mongomock gets right: that takes True for 1, and has rules of its own for null
    and for arrays in arrays."""

    tame = False

    def scalar(self):
        number = self.randint(-2, 4)
        values = [number, number, Int64(number), float(number), number + 0.5, self.choice(["", "a", "ab", "b"])]
        return self.choice(values if self.tame else values + [None, number > 0, float("nan")])

    def value(self, depth=0):
        kind = self.random() if depth < 2 else 1
        if kind < 0.25 and not (self.tame and depth > 0):
            return [self.value(depth + 1) for _ in range(self.randint(0, 3))]
        if kind < 0.4:
            return {name: self.value(depth + 1) for name in "xy" if self.random() < 0.7}
        return self.scalar()

    def document(self, number):
        members = {"a": self.value(), "b": self.value(), "k": self.scalar()}
        return {"_id": number, "n": -number, **{name: v for name, v in members.items() if self.random() < 0.85}}

    def condition(self):
        operand = self.scalar if self.tame else self.value
        operator = self.choice(["$eq", "$eq", "$ne", "$in", "$nin", "$exists", "$elemMatch", "range", "range"])
        if operator == "range":
            return {name: operand() for name in self.sample(["$lt", "$lte", "$gt", "$gte"], 1 if self.tame else 2)}
        if operator in ("$in", "$nin"):
            return {operator: [operand() for _ in range(self.randint(0, 3))]}
        if operator == "$elemMatch":
            return {operator: self.choice([{"$gte": self.scalar()}, {"x": self.scalar()}])}
        return {operator: self.tame or self.random() < 0.5} if operator == "$exists" else {operator: operand()}

    def query(self, depth=0):
        query = {self.choice(PATHS): self.choice([self.condition, self.scalar])() for _ in range(self.randint(1, 2))}
        if depth < 2 and self.random() < 0.4:
            branches = {self.choice(["$or", "$or", "$and"]): [self.query(depth + 1) for _ in range(self.randint(1, 3))]}
            return branches if self.random() < 0.7 else {**query, **branches}
        return query

    def sort(self):
        paths = self.sample(["a", "k", "n", "_id"], self.randint(0, 2))
        return [(path, self.choice([1, -1])) for path in paths] or None


def ids(cursor):
    return [document["_id"] for document in cursor]


@pytest.mark.parametrize("seed", range(3))
def test_indexes_never_change_a_result(db, seed):
    generator = Generator(seed)
    documents = [generator.document(number) for number in generator.sample(range(-20, 100), 120)]
    for keys in INDEXES[::2]:
        db.indexed.create_index(keys, unique=keys[-1][0] == "n")
    db.plain.insert_many(documents)
    db.indexed.insert_many(documents)
    for keys in INDEXES[1::2]:
        db.indexed.create_index(keys, unique=keys[-1][0] == "n")

    found = 0
    for step in range(500):
        query = generator.query()
        options = {"sort": generator.sort(), "limit": generator.choice([0, 0, 5]), "projection": ["_id"]}
        expected = ids(db.plain.find(query, **options).hint([("$natural", 1)]))
        assert ids(db.indexed.find(query, **options)) == expected, (query, options)
        found += bool(expected)

        if step % 10 == 0:
            change = {"$set": {generator.choice("ab"): generator.value()}}
            for collection in (db.plain, db.indexed):
                collection.update_one(query, change)
                collection.delete_one({"_id": step // 10})
    assert found > 100, "too few queries match anything for the comparison to mean much"


@pytest.mark.parametrize("seed", range(3))
def test_an_independent_matcher_agrees(db, seed):
    generator = Generator(seed)
    generator.tame = True
    documents = [generator.document(number) for number in range(60)]
    reference = mongomock.MongoClient().db.c
    reference.insert_many(documents)
    db.c.insert_many(documents)
    for keys in INDEXES:
        db.c.create_index(keys)

    for _ in range(400):
        query = generator.query()
        assert ids(db.c.find(query, ["_id"])) == ids(reference.find(query, ["_id"])), query
