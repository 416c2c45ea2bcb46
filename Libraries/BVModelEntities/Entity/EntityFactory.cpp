/*
 * Keeps two separate tables of creators, one by class name and one by file extension, in one
 * object for the whole process. A lookup runs the creator found there, which yields an entity
 * without content. Restoring builds on this: the schema type in the stored document selects the
 * class, and the new entity then reads the rest of the document itself.
 */
#include "BVModelEntities/Entity/EntityFactory.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/DataBase.h"

EntityFactory& EntityFactory::instance()
{
    // Never destroyed: the code of a creator may have been unloaded by then.
    static auto* factory = new EntityFactory;
    return *factory;
}

bool EntityFactory::registerClass(const std::string& className, Creator creator)
{
    // An existing key leaves the stored creator untouched, where operator[] would replace it.
    return m_byClassName.try_emplace(className, std::move(creator)).second;
}

bool EntityFactory::registerClass(Extension extension, Creator creator)
{
    return m_byExtension.try_emplace(extension, std::move(creator)).second;
}

std::unique_ptr<EntityBase> EntityFactory::create(const std::string& className) const
{
    if (const auto found = m_byClassName.find(className); found != m_byClassName.end())
        return found->second();
    BV_LOG_WARNING("Unknown class name: \"" << className << "\"");
    return nullptr;
}

std::unique_ptr<EntityBase> EntityFactory::create(Extension extension) const
{
    const auto found = m_byExtension.find(extension);
    return found == m_byExtension.end() ? nullptr : found->second();
}

std::unique_ptr<EntityBase> EntityFactory::restore(bv::bson::View document, EntityBase* parent,
                                                   EntityObserver* observer, ModelState* modelState,
                                                   EntityMap& entityMap) const
{
    std::unique_ptr<EntityBase> entity = create(document[DataBase::schemaTypeKey].getString());
    // If reading throws, the unique_ptr deletes the half-read entity on the way out.
    if (entity)
        entity->restoreFromDataBase(parent, observer, modelState, document, entityMap);
    return entity;
}

std::unique_ptr<EntityBase> EntityFactory::restore(bv::bson::View document) const
{
    // The map lasts for this one call, so the caller gets the entity alone.
    EntityMap entityMap;
    return restore(document, nullptr, nullptr, nullptr, entityMap);
}

std::vector<std::string> EntityFactory::getClassNames() const
{
    std::vector<std::string> names;
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [name, creator] : m_byClassName)
        names.push_back(name);
    return names;
}
