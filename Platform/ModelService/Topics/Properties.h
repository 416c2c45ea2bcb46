#pragma once

#include "ModelService/Topics/Parameters.h"

namespace bv::modelService {

/// The property grid: fills it for the selection, applies its edits, and tells the services that own the entities.
class Properties : public Topic {
public:
    explicit Properties(Model& model);

    /// Has the grid filled anew at the end of the request.
    void refreshGrid() { m_isGridStale = true; }

    /// For expressions that a service has rewritten without evaluating them. A faulty one is reported, and no value
    /// changes then.
    void followExpressions(const Parameters::Expressions& expressions);

    /// Stores the entities and sends each service that has registered for their properties one event. Once all have
    /// answered, what they have left unsaved is saved with this change, as one version.
    void announce(const std::vector<UID>& ids, bool itemsVisible, const std::string& description);

    void treeLoaded() override { selectionChanged(); }
    void selectionChanged() override;
    void selectedEntitiesChanged() override { refreshGrid(); }
    void requestFinished() override;

private:
    /// The entities that the grid stands for: folders, and the parts of an entity that is selected, are not among them.
    static Entities filter(const Entities& entities);
    Entities readTargets(const Request& request) const;
    EntityProperties readEdits(const Request& request, EntityProperties::LoadFromConfigMode mode) const;

    void apply(const Request& request);
    void applyActions(const Entities& targets, const EntityProperties& actions);
    /// Sets the edits on the targets and the twins' values, or throws a Refusal and changes nothing.
    void takeOrRefuse(const Entities& targets, const EntityProperties* edits, const Parameters::Values& values);
    Parameters::Values evaluateEdits(const Entities& targets, const EntityProperties& edits) const;
    /// Lets the entities, and those whose twins have taken new values, react. Returns those that have changed.
    std::vector<UID> update(Entities edited, const Parameters::Values& values);

    void preview(const Request& request);
    void clearPreview();
    void deleteProperty(const Request& request);
    /// False, and nothing is saved, when none of the entities has an owner in the session.
    bool tellOwners(const std::vector<UID>& ids, bool itemsVisible, const std::string& description);
    JsonDocument createEvent(const Entities& entities, bool itemsVisible) const;

    bool m_isGridStale = false;
    /// Copies of entities with edits that are not applied yet. The grid shows them in place of their originals.
    std::map<UID, std::unique_ptr<EntityBase>> m_previews;
};

} // namespace bv::modelService
