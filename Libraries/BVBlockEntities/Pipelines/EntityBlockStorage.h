#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"

/// How a parameter of the stored data is described.
struct ParameterProperties {
    bool constantForDataset = false;
    std::string name;
    std::string unit;
};

/// How a quantity of the stored data is described.
struct QuantityProperties {
    std::string name;
    std::string unit;
    std::string dataType;
};

/// The sink of a pipeline: stores what reaches its inputs as results of the project, and can plot them.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockStorage : public bv::EntityBlockPipelineBase {
public:
    static constexpr int maxInputs = 40;

    BV_ENTITY_CLASS(EntityBlockStorage);
    explicit EntityBlockStorage(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                ModelState* modelState = nullptr);

    static std::string getIconName() { return "Database_store.svg"; }
    static std::string getSeriesConnectorName() { return "SeriesMetadata"; }

    uint32_t getNumberOfInputs() const;
    /// In alphabetical order, so "Input10" comes before "Input2".
    std::list<std::string> getInputNames() const;
    bool getCreatePlot() const;
    std::string getPlotName() const;

    /// Also creates the first input.
    void createProperties() override;
    void createParameterProperties(const std::string& group);
    bool updateFromProperties() override;

private:
    void createConnectors();
};
