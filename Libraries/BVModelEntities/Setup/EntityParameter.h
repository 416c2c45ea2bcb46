#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <map>
#include <string>

/// A named value of the model. It knows which properties of other entities use it, so that they can follow a change.
class BV_MODEL_ENTITIES_EXPORT EntityParameter : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityParameter);

    /// The property keys of each dependent entity. Every flag is true.
    using Dependencies = std::map<bv::UID, std::map<std::string, bool>>;

    explicit EntityParameter(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                             ModelState* modelState = nullptr);

    void createProperties();
    bool updateFromProperties() override;

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    void addVisualizationItem(bool isHidden);

    /// The expression as the user has entered it. Setting it does not evaluate it.
    std::string getValue() const;
    void setValue(const std::string& expression);
    /// What the expression was last evaluated to.
    double getNumericValue() const;

    void addDependency(bv::UID entityID, const std::string& propertyName, const std::string& propertyGroup);
    void addDependencyByIndex(bv::UID entityID, const std::string& propertyKey);
    void removeDependency(bv::UID entityID);
    void removeDependency(bv::UID entityID, const std::string& propertyName, const std::string& propertyGroup);
    void removeAllDependencies();
    bool hasDependency(bv::UID entityID) const { return m_dependencies.contains(entityID); }
    /// A copy, so that callers can change the dependencies while they walk them.
    Dependencies getDependencies() const { return m_dependencies; }

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    Dependencies m_dependencies;
};
