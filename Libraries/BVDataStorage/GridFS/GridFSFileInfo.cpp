/*
 * Writes a reference to a GridFS file as JSON and reads it back, both through one table of fields,
 * so the two directions cannot differ in their keys.
 */
#include "BVDataStorage/GridFS/GridFSFileInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GridFSFileInfo::setFileCompressed(uint64_t uncompressedSize)
{
    m_compressed = true;
    m_uncompressedSize = uncompressedSize;
}

// Must stand before the two functions that use it, as a specialization has to be declared before
// its first use.
template <>
struct json::FieldTable<GridFSFileInfo> {
    static constexpr std::tuple fields{Field{"Collection", &GridFSFileInfo::m_collectionName},
                                       Field{"ID", &GridFSFileInfo::m_documentId},
                                       Field{"IsCompressed", &GridFSFileInfo::m_compressed},
                                       Field{"UncompressedSize", &GridFSFileInfo::m_uncompressedSize}};
};

void GridFSFileInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GridFSFileInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
