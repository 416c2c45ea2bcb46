#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <utility>

/// A buffer of any size: the raw content behind files, meshes and results.
class BV_MODEL_ENTITIES_EXPORT EntityBinaryData : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityBinaryData);
    using DataEntity::DataEntity;

    /// A longer buffer goes to a GridFS file of its own.
    static constexpr size_t maxInlineSize = 16'776'216;

    /// The bytes of a document that is stored in the given project. Throws unless all of them can be read.
    static std::vector<char> readData(bv::bson::View document, const std::string& collectionName);

    const std::vector<char>& getData() const { return m_data; }
    void setData(std::vector<char> data);
    void setData(const char* data, size_t size) { setData({data, data + size}); }
    /// Frees the memory without marking the entity modified.
    void clearData() { m_data = std::vector<char>(); }
    /// Hands over the bytes once they are stored, leaving none, and unlike `clearData` without a change to store.
    std::vector<char> takeStoredData() { return std::exchange(m_data, {}); }

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    std::vector<char> m_data;
};
