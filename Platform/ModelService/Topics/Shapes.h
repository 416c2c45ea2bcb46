#pragma once

#include "ModelService/Core/Model.h"

class EntityCoordinateSystem;
class EntityGeometry;

namespace bv::modelService {

/// The model's side of solid modelling: operations with the bodies that they consume, rebuilt shapes, groups, and the
/// active coordinate system.
class Shapes : public Topic {
public:
    explicit Shapes(Model& model);

    /// 0 for an entity that is no body.
    UID getBrepVersion(const EntityBase& entity) const;

    void treeLoaded() override;
    void entityPlaced(EntityBase& entity) override;
    void entityGone(UID id) override;
    void propertiesEdited(EntityBase& entity) override;
    void selectionChanged() override;
    void requestFinishing() override;
    void serviceConnected(const std::string& name) override;

private:
    void addOperation(const Request& request);
    void updateShape(const Request& request);
    JsonDocument findDependentOperations(const Request& request) const;
    JsonDocument getBodiesForMeshing() const;
    JsonDocument isAnyConsumed(const Request& request) const;

    void announceActiveSystem();
    void announceGroup(const EntityBase* group);

    /// The local coordinate system that is active, and the group that new shapes go into; 0 for none.
    UID m_activeSystem = 0;
    UID m_group = 0;
    bool m_hasLostActiveSystem = false;
};

} // namespace bv::modelService
