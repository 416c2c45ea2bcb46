#pragma once

#include "ModelService/Core/Model.h"

#include "BVModelEntities/Entity/EntityInformation.h"

namespace bv::modelService {

/// What the user has selected. The services hear of it, and again when a selected entity gets another version.
class Selection : public Topic {
public:
    explicit Selection(Model& model);

    /// In the order of selection, without those that have left the model.
    Entities get() const;
    /// Without those whose ancestor is selected too.
    Entities getTopmost() const;

    void requestFinished() override;
    void serviceConnected(const std::string& name) override;

private:
    void set(const Request& request);
    JsonDocument createEvent() const;

    std::vector<UID> m_ids;
    std::vector<EntityInformation> m_announced;
    /// Of the tree, when the selected entities were last compared with those announced.
    std::optional<uint64_t> m_checkedRevision;
};

} // namespace bv::modelService
