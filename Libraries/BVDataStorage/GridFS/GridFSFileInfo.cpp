#include "BVDataStorage/GridFS/GridFSFileInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GridFSFileInfo::setFileCompressed(uint64_t uncompressedSize)
{
    m_compressed = true;
    m_uncompressedSize = uncompressedSize;
}

void GridFSFileInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Collection", m_collectionName)
        .add("ID", m_documentId)
        .add("IsCompressed", m_compressed)
        .add("UncompressedSize", m_uncompressedSize);
}

void GridFSFileInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Collection", m_collectionName)
        .read("ID", m_documentId)
        .read("IsCompressed", m_compressed)
        .read("UncompressedSize", m_uncompressedSize);
}

} // namespace bv
