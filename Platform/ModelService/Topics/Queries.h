#pragma once

#include "ModelService/Core/Model.h"

#include "BVModelEntities/Entity/EntityInformation.h"

namespace bv::modelService {

/// What services ask about the entities. Answers keep the order of the question, and leave out what is unknown.
class Queries : public Topic {
public:
    explicit Queries(Model& model);

    /// The four parallel lists in which entities are reported.
    static JsonDocument describe(const std::vector<EntityInformation>& entities);
    static JsonDocument describe(const Entities& entities);
    /// Whether the entity is of the class, or is a kind of it that services count as one. All match the empty name.
    static bool isOfClass(const EntityBase& entity, const std::string& className);

private:
    JsonDocument getByName(const Request& request) const;
    JsonDocument getByID(const Request& request) const;
    JsonDocument getChildrenByName(const Request& request) const;
    JsonDocument getChildrenByID(const Request& request) const;
    JsonDocument getSelected(const Request& request) const;
    JsonDocument getPropertiesByName(const Request& request) const;
    JsonDocument getPropertiesByID(const Request& request) const;
    JsonDocument getFolderItems(const Request& request) const;
    JsonDocument getFolderIDs(const Request& request) const;
    std::string getVersion() const { return m_model.state().getModelStateVersion(); }
    JsonDocument getVisualizationModelID() const;

    JsonDocument describeProperties(EntityBase* entity, const Request& request) const;
    Entities getFolderContent(const Request& request) const;
};

} // namespace bv::modelService
