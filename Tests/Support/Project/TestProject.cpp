/*
 * Sets up a project collection on the shared test server and gives tests access to the stored
 * documents. Construction connects the DataBase singleton, points it at a new collection and
 * inserts the model document. Entities are then stored through that singleton, read back with
 * getDocument and turned into objects by restore. As the singleton works on one collection at a
 * time, creating another TestProject redirects getDocument of the earlier one.
 */
#include "Support/Project/TestProject.h"

#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "Support/Database/TestDatabase.h"

namespace bv::test {

namespace {

mongo::Collection openProjectCollection(const std::string& name)
{
    // A generator hands out nothing in its first second, which can pass while the server starts.
    static UniqueUIDGenerator generator(1, 1);
    // A generator that is already set stays in use. The one here is static, because the pointer
    // handed over must remain valid for later projects too.
    if (!EntityBase::getUidGenerator())
        EntityBase::setUidGenerator(&generator);

    DataBase& dataBase = DataBase::instance();
    dataBase.setUserCredentials(TestDatabase::adminUser, TestDatabase::adminPassword);
    if (!dataBase.initializeConnection(TestDatabase::shared().getAddress()))
        throw std::runtime_error("The test database cannot be reached");
    // The name has to be set before the index is created and the collection fetched, as both
    // concern the current collection.
    dataBase.setCollectionName(name);
    dataBase.createIndexIfNecessary();
    return dataBase.getCollection();
}

} // namespace

// The generated ID keeps projects on the shared server apart. The name is declared before the
// collection, so it is ready when the collection is opened.
TestProject::TestProject()
    : collectionName("project-" + bson::ObjectId::generate().toString()),
      collection(openProjectCollection(collectionName)), modelState(1, 1)
{
    using namespace stateDocuments;
    collection.insertOne(bson::document(SchemaType, ModelType, ModelSchemaVersion, CurrentModelSchema,
                                        DataStorageAPI::c_entityIdKey, UID{1}, Version, UID{1}, ActiveBranch, "",
                                        ActiveVersion, "", DataStorageAPI::c_insertTypeKey, 1));
}

std::unique_ptr<EntityBase> TestProject::restore(bson::View document)
{
    // Needed for this one call only; the caller gets just the entity.
    EntityMap entityMap;
    auto entity = EntityFactory::instance().restore(document, nullptr, &observer, &modelState, entityMap);
    if (!entity)
        throw std::runtime_error("The document's class is not registered");
    return entity;
}

bson::Document TestProject::getDocument(const EntityBase& entity) const
{
    const auto document = DataBase::instance().getDocument(entity.getEntityID(), entity.getEntityStorageVersion());
    if (!document)
        throw std::runtime_error("The " + entity.getClassName() + " is not stored");
    return *document;
}

void TestProject::updateDocument(const EntityBase& entity, bson::View update) const
{
    // ID and version together select one stored version, so other versions of the entity stay as
    // they are.
    const bson::Document filter = bson::document(DataStorageAPI::c_entityIdKey, entity.getEntityID(),
                                                 DataStorageAPI::c_versionKey, entity.getEntityStorageVersion());
    // Counts matches rather than changes, so an update that sets a value already present does not
    // throw.
    if (collection.updateOne(filter, update).matched != 1)
        throw std::runtime_error("The " + entity.getClassName() + " is not stored");
}

// Compares top-level keys only and keeps the order of the rest: {a: 1, b: 2} without "a" is {b:
// 2}. A key that does not occur gives a full copy.
bson::Document TestProject::without(bson::View document, std::string_view key)
{
    bson::Builder rest;
    for (const bson::Element& member : document) {
        if (member.getKey() != key)
            rest.append(member);
    }
    return rest.extract();
}

} // namespace bv::test
