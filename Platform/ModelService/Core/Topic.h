#pragma once

#include "BVCore/Types/UID.h"

#include <string>
#include <vector>

class EntityBase;

namespace bv::components {
class UiComponent;
}

namespace bv::modelService {

class Model;

using Entities = std::vector<EntityBase*>;

/// One area of the service's work. Its constructor registers its actions and buttons; Application lists the topics.
/// Handlers and hooks run under the model's lock.
class Topic {
public:
    explicit Topic(Model& model) : m_model(model) {}
    virtual ~Topic() = default;

    Topic(const Topic&) = delete;
    Topic& operator=(const Topic&) = delete;

    /// The whole tree is new, so no pointer to an entity is valid any more. `entityPlaced` is not called for it.
    virtual void treeLoaded() {}
    /// The entity is new in the tree, has replaced another version of itself, or has a new name.
    virtual void entityPlaced(EntityBase& /*entity*/) {}
    /// Called while the tree is being changed: take note, and act in `requestFinishing`.
    virtual void entityGone(UID /*id*/) {}

    /// The user's edits are in the entity's properties, and are still marked there.
    virtual void propertiesEdited(EntityBase& /*entity*/) {}

    /// Both throw a Refusal to keep the user from it. The list includes all descendants.
    virtual void checkDeletion(const Entities& /*entities*/) {}
    virtual void checkRenaming(EntityBase& /*entity*/, const std::string& /*newName*/) {}

    /// Before the changes of a request are stored. Called at least once per request, so it must be cheap when idle.
    virtual void requestFinishing() {}
    /// After they are stored and the client has been told about them. The same holds.
    virtual void requestFinished() {}

    virtual void versionAdded() {}
    virtual void selectionChanged() {}
    /// The same entities are selected, but one of them has changed or is gone.
    virtual void selectedEntitiesChanged() {}

    /// The place to add to the tool bar.
    virtual void clientConnected(components::UiComponent& /*ui*/) {}
    /// The client has made its views, and has got the tree.
    virtual void projectShown() {}
    virtual void serviceConnected(const std::string& /*name*/) {}

protected:
    Model& m_model;
};

} // namespace bv::modelService
