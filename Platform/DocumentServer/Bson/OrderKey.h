#pragma once

#include "DocumentServer/Bson/Document.h"

// Order keys are byte strings that compare as their values do. Filters, sorting and indexes all compare through them,
// so they cannot disagree. No key is the beginning of another, which lets keys be joined. Indexes store them: a change
// to their form is a change to the data format.

namespace bv::docserver {

/// A key's first byte: the order of types. Ranges such as "$lt" match only values of their operand's rank.
enum class Rank : char {
    MinKey = 1,
    EmptyArrayField,
    Null,
    NotANumber,
    Number,
    String,
    Document,
    Array,
    Binary,
    ObjectId,
    Boolean,
    Date,
    Timestamp,
    Regex,
    Pointer,
    Code,
    CodeWithScope,
    MaxKey
};

/// A missing value ranks as null.
Rank rankOf(const Value& value);

/// Equal numbers have the same key whatever their types. Refuses 128-bit decimals.
void appendKey(std::string& key, const Value& value);
std::string keyOf(const Value& value);

/// Appends the lowest bytes of a number, highest first.
void appendBigEndian(std::string& key, uint64_t number, int size);

} // namespace bv::docserver
