#pragma once

#include "BVGui/Types/FileExtension.h"
#include "BVModelEntities/Entity/EntityBase.h"

/// Makes empty entities by class name or by file extension. Libraries fill it while they load; after that it is only
/// read, so it needs no lock.
class BV_MODEL_ENTITIES_EXPORT EntityFactory {
public:
    using Creator = std::function<std::unique_ptr<EntityBase>()>;
    using Extension = bv::FileExtension::DefaultFileExtension;

    static EntityFactory& instance();

    /// False when the key is taken: the first registration stays.
    bool registerClass(const std::string& className, Creator creator);
    bool registerClass(Extension extension, Creator creator);

    /// Null, with a warning, for an unknown name.
    std::unique_ptr<EntityBase> create(const std::string& className) const;
    /// Null for an extension that no class handles.
    std::unique_ptr<EntityBase> create(Extension extension) const;

    /// The entity that a stored document describes; null for an unknown class. Throws for a damaged document.
    std::unique_ptr<EntityBase> restore(bv::bson::View document, EntityBase* parent, EntityObserver* observer,
                                        ModelState* modelState, EntityMap& entityMap) const;
    /// The same without a model.
    std::unique_ptr<EntityBase> restore(bv::bson::View document) const;

    /// In alphabetical order.
    std::vector<std::string> getClassNames() const;

private:
    EntityFactory() = default;
    ~EntityFactory() = default;

    std::map<std::string, Creator> m_byClassName;
    std::map<Extension, Creator> m_byExtension;
};

/// A static object of this type registers T while its library loads.
template <class T>
class EntityFactoryRegistrar {
public:
    explicit EntityFactoryRegistrar(const std::string& className)
    {
        EntityFactory::instance().registerClass(className, &create);
    }

    explicit EntityFactoryRegistrar(std::initializer_list<EntityFactory::Extension> extensions)
    {
        for (const EntityFactory::Extension extension : extensions)
            EntityFactory::instance().registerClass(extension, &create);
    }

private:
    static std::unique_ptr<EntityBase> create() { return std::make_unique<T>(0, nullptr, nullptr, nullptr); }
};

/// Registers a class under its own name. Put it into the class's source file, inside its namespace.
#define BV_REGISTER_ENTITY(Class)                                                                                      \
    static_assert(std::is_same_v<decltype(&Class::getClassName), std::string (Class::*)() const>,                      \
                  "Without BV_ENTITY_CLASS, the class would take the name of its base");                               \
    static const EntityFactoryRegistrar<Class> registrarOf##Class(Class::className())
