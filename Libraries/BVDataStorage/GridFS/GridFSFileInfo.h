#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVDataStorage/Export.h"

#include <string>

namespace bv {

/// Names a GridFS file in a message.
class BV_DATA_STORAGE_EXPORT GridFSFileInfo : public Serializable {
public:
    GridFSFileInfo() = default;
    explicit GridFSFileInfo(const ConstJsonObject& object) { setFromJsonObject(object); }

    /// The bucket, which is named after the project's collection.
    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string name) { m_collectionName = std::move(name); }

    /// The file's object ID as text.
    const std::string& getDocumentId() const { return m_documentId; }
    void setDocumentId(std::string id) { m_documentId = std::move(id); }

    bool isFileCompressed() const { return m_compressed; }
    uint64_t getUncompressedSize() const { return m_uncompressedSize; }
    void setFileCompressed(uint64_t uncompressedSize);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<GridFSFileInfo>;

    std::string m_collectionName;
    std::string m_documentId;
    bool m_compressed = false;
    uint64_t m_uncompressedSize = 0;
};

} // namespace bv
