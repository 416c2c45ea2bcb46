/*
 * Keeps a byte buffer in the entity's own document or, above maxInlineSize, in a GridFS file whose
 * id the document holds. Loading goes through the static readData, which accepts either form and
 * checks the length against the stored one. Saving and loading take the collection name from
 * DataBase, so a file is looked up where it was put.
 */
#include "BVModelEntities/General/EntityBinaryData.h"

#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Storage/DataBase.h"

BV_REGISTER_ENTITY(EntityBinaryData);

void EntityBinaryData::setData(std::vector<char> data)
{
    m_data = std::move(data);
    setModified();
}

void EntityBinaryData::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    const bv::bson::Binary bytes(reinterpret_cast<const uint8_t*>(m_data.data()), m_data.size());
    storage.append("size", bytes.size());
    // Exactly 16776216 bytes still go inline, and one more goes to GridFS. Either "data" or "file"
    // is written, which is how readData tells the forms apart.
    if (bytes.size() <= maxInlineSize) {
        storage.append("data", bytes);
        return;
    }
    const bv::bson::ObjectId file = DataStorageAPI::DocumentAPI::InsertBinaryDataUsingGridFs(
        bytes.data(), bytes.size(), DataBase::instance().getCollectionName(), DataStorageAPI::c_projectsDatabase);
    storage.append("file", file.toString());
}

void EntityBinaryData::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    m_data = readData(document, DataBase::instance().getCollectionName());
}

std::vector<char> EntityBinaryData::readData(bv::bson::View document, const std::string& collectionName)
{
    // Declared outside the branch so that downloaded bytes last until they are copied into the
    // result.
    std::vector<uint8_t> downloaded;
    const bv::bson::Element file = document["file"];
    if (file) {
        downloaded = DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(
            bv::bson::ObjectId(file.getStringView()), collectionName, DataStorageAPI::c_projectsDatabase);
    }
    const bv::bson::Binary bytes = file ? bv::bson::Binary(downloaded) : document["data"].getBinary();

    // Without a stored "size" the length is compared with itself and passes.
    if (const size_t size = document["size"].getOr(bytes.size()); size != bytes.size()) {
        throw bv::bson::Exception("The binary data has " + std::to_string(bytes.size()) + " bytes instead of " +
                                  std::to_string(size));
    }
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    return {first, first + bytes.size()};
}
