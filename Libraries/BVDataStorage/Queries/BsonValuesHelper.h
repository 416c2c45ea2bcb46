#pragma once

#include "BVDataStorage/Bson/Value.h"

namespace DataStorageAPI {

/// Makes BSON values of a stated type, for filters, and reads them back. Reading throws as bv::bson::Element does.
class BsonValuesHelper {
public:
    using Element = bv::bson::Element;
    using Value = bv::bson::Value;

    static Value getBoolValue(bool value) { return value; }
    static Value getDoubleValue(double value) { return value; }
    static Value getInt32BsonValue(int32_t value) { return value; }
    static Value getInt64BsonValue(int64_t value) { return value; }
    static Value getUInt64BsonValue(uint64_t value) { return value; }
    /// Throws unless the text is 24 hexadecimal digits.
    static Value getOIdValue(std::string_view text) { return bv::bson::ObjectId(text); }

    static bool getBoolFromBsonValue(const Element& value) { return value.getBool(); }
    static double getDoubleFromBsonValue(const Element& value) { return value.getDouble(); }
    static int32_t getInt32FromBsonValue(const Element& value) { return value.getInt32(); }
    static int64_t getInt64FromBsonValue(const Element& value) { return value.getInt64(); }
    static uint64_t getUInt64FromBsonValue(const Element& value) { return value.getUInt64(); }
    static std::string getOIdFromBsonValue(const Element& value) { return value.getObjectId().toString(); }
    /// Up to the first zero byte.
    static std::string getStringFromBsonValue(const Element& value) { return value.getStringView().data(); }
};

} // namespace DataStorageAPI
