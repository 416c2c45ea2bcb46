#pragma once

#include "VisualDataService/Drivers/VtkDriver.h"

namespace bv::visual {

/// The driver of visualisations that no other draws: their scene is an empty switch, so that the request completes
/// as any other.
class VtkDriverGeneric : public VtkDriver {
public:
    void setProperties(EntityBase*) override {}
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;
};

} // namespace bv::visual
