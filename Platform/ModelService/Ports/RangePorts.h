#pragma once

#include "ModelService/Core/Model.h"

class EntityRangePort;

namespace bv::modelService {

/// Gives lumped and microstrip ports their shapes, at first and whenever their numbers or directions change.
class RangePorts : public Topic {
public:
    using Topic::Topic;

    void treeLoaded() override;
    void entityPlaced(EntityBase& entity) override;
    void entityGone(UID id) override { m_settings.erase(id); }
    void requestFinishing() override;

private:
    using Settings = std::pair<std::vector<double>, std::vector<std::string>>;

    static Settings readSettings(EntityRangePort& port);
    void reshape(EntityRangePort& port);

    /// For each port, those that its shape was made with.
    std::map<UID, Settings> m_settings;
};

} // namespace bv::modelService
