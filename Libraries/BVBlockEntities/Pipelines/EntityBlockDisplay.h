/*
 * Declares the end of a pipeline with one input and no output; its settings are kept as
 * properties, so createProperties must run before the getters can find them.
 */
#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"

/// Shows the data that reach it, their metadata, or both.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockDisplay : public bv::EntityBlockPipelineBase {
public:
    BV_ENTITY_CLASS(EntityBlockDisplay);
    explicit EntityBlockDisplay(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                ModelState* modelState = nullptr);

    // Static, because the constructor needs it before the base class exists.
    static std::string getIconName() { return "Monitor.svg"; }
    static bv::Connector getConnectorInput() { return {bv::ConnectorType::In, "Input"}; }

    std::string getDescription() const;
    bool showData() const;
    bool showMetadata() const;

    void createProperties() override;
};
