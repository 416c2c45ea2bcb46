/*
 * Converts object IDs between raw bytes, text and libbson's structure, which std::bit_cast can
 * copy because both sides hold the same 12 bytes.
 */
#include "BVDataStorage/Bson/Types.h"

#include <bson/bson.h>

#include <algorithm>
#include <bit>

namespace bv::bson {

ObjectId::ObjectId(std::string_view text)
{
    if (text.size() != 2 * m_bytes.size() || !bson_oid_is_valid(text.data(), text.size()))
        throw Exception("\"" + std::string(text) + "\" is not an object ID");

    bson_oid_t id;
    // The library reads up to a terminating zero, which a string_view need not have, hence the
    // copy.
    bson_oid_init_from_string(&id, std::string(text).c_str());
    m_bytes = std::bit_cast<Bytes>(id);
}

ObjectId ObjectId::generate()
{
    bson_oid_t id;
    bson_oid_init(&id, nullptr);
    return ObjectId(std::bit_cast<Bytes>(id));
}

std::string ObjectId::toString() const
{
    const auto id = std::bit_cast<bson_oid_t>(m_bytes);
    char text[25];
    bson_oid_to_string(&id, text);
    return text;
}

} // namespace bv::bson
