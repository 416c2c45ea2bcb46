#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Properties/EntityPropertiesBase.h"

#include <vector>

/// A reference to one entity, chosen among those below a container.
///
/// Both are kept by ID and by full name. Given a root, whichever still resolves repairs the other, so the reference
/// survives a change of name as well as a re-creation under the same name.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesEntityList
    : public EntityPropertiesKind<EntityPropertiesEntityList, EntityPropertiesBase::ENTITYLIST> {
public:
    static constexpr char specialType[] = "EntityList";
    /// The grid property's additional data with the references, as JSON. A client that picks another entry sets
    /// "ValueID" in it to 0, so that the picked name decides.
    static constexpr char entityDataKey[] = "EntityData";

    static std::string typeString() { return "entitylist"; }

    /// Appends a property to the set. A default of the project's template replaces the value's name.
    static EntityPropertiesEntityList* createProperty(const std::string& group, const std::string& name,
                                                      const std::string& containerName, bv::UID containerID,
                                                      const std::string& valueName, bv::UID valueID,
                                                      const std::string& defaultCategory, EntityProperties& properties);

    EntityPropertiesEntityList() = default;
    EntityPropertiesEntityList(std::string name, std::string containerName, bv::UID containerID, std::string valueName,
                               bv::UID valueID);

    const std::string& getEntityContainerName() const { return m_containerName; }
    void setEntityContainerName(const std::string& name) { assignAndMark(m_containerName, name); }
    bv::UID getEntityContainerID() const { return m_containerID; }
    void setEntityContainerID(bv::UID id) { assignAndMark(m_containerID, id); }

    /// A new name holds only if the ID is set too, or reset: an ID that resolves restores its entity's name.
    const std::string& getValueName() const { return m_valueName; }
    void setValueName(const std::string& name) { assignAndMark(m_valueName, name); }
    bv::UID getValueID() const { return m_valueID; }
    void setValueID(bv::UID id) { assignAndMark(m_valueID, id); }

    /// The class name of the entities to offer; empty for all.
    const std::string& getFilter() const { return m_offer.filter; }
    EntityPropertiesEntityList& setFilter(std::string className);
    /// Whether the container itself is offered.
    bool getIncludeRoot() const { return m_offer.includeRoot; }
    EntityPropertiesEntityList& setIncludeRoot(bool includeRoot);
    bool getRecursive() const { return m_offer.recursive; }
    EntityPropertiesEntityList& setRecursive(bool recursive);

    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

protected:
    /// Repairs both references. Returns the container, or null when it is not in the tree.
    const EntityContainer* updateValueAndContainer(const EntityTreeIndex& root);
    /// The container by its ID, or else by its name; null without a tree.
    const EntityContainer* findContainer(const EntityTreeIndex& root) const;

    /// The members of the grid's entity data that both kinds of list have.
    bv::JsonDocument createEntityData() const;
    void readContainer(const bv::ConstJsonObject& object);

private:
    friend struct bv::json::FieldTable<EntityPropertiesEntityList>;

    struct Offer {
        std::string filter;
        bool includeRoot = false;
        bool recursive = false;

        bool operator==(const Offer&) const = default;
    };
    friend struct bv::json::FieldTable<Offer>;

    std::vector<std::string> listOptions(const EntityContainer* container) const;
    void appendItemToList(const EntityBase& entity, std::vector<std::string>& names) const;

    std::string m_containerName;
    bv::UID m_containerID = 0;
    std::string m_valueName;
    bv::UID m_valueID = 0;
    Offer m_offer;
};
