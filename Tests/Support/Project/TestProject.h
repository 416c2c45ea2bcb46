#pragma once

#include "BVDataStorage/Mongo/Collection.h"
#include "BVModelEntities/State/ModelState.h"
#include "Support/Project/RecordingObserver.h"

namespace bv::test {

/// A new project in TestDatabase::shared(), which DataBase works on from then on. It has its "Model" document and a
/// writable model state without versions. Use it as a local that outlives the entities, or as a base of a fixture:
///
///     TestProject project;
///     auto scene = project.create<EntityGraphicsScene>("Circuits/Filter");
///     scene->setGraphicsPickerKey("Key");
///     EXPECT_EQ(project.storeAndReload(*scene)->getGraphicsPickerKey(), "Key");
class TestProject {
public:
    TestProject();

    /// With a new ID, this project's observer and model state, and no parent.
    template <class T>
    std::unique_ptr<T> create(const std::string& name = {})
    {
        auto entity = std::make_unique<T>(EntityBase::createEntityUID(), nullptr, &observer, &modelState);
        entity->setName(name);
        return entity;
    }

    /// A new object from the entity's stored version, with this project's observer and model state. Throws when it
    /// cannot be read.
    template <class T>
    std::unique_ptr<T> reload(const T& entity)
    {
        return entityCast<T>(restore(getDocument(entity)));
    }

    template <class T>
    std::unique_ptr<T> storeAndReload(T& entity)
    {
        static_cast<EntityBase&>(entity).storeToDataBase();
        return reload(entity);
    }

    /// A new object from any document, such as a damaged one.
    std::unique_ptr<EntityBase> restore(bson::View document);

    /// The entity's stored version. Throws when there is none.
    bson::Document getDocument(const EntityBase& entity) const;
    /// Applies an update such as {"$set": ...} to it.
    void updateDocument(const EntityBase& entity, bson::View update) const;
    /// The document without one member.
    static bson::Document without(bson::View document, std::string_view key);

    const std::string collectionName;
    const mongo::Collection collection;
    RecordingObserver observer;
    ModelState modelState;
};

} // namespace bv::test
