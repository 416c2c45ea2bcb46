/*
 * Declares the end of a pipeline with one input, whose settings name the target file and its
 * format; they are kept as properties, so createProperties must run before the getters can find
 * them.
 */
#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"

/// Writes the data that reach it to a file of the project.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockFileWriter : public bv::EntityBlockPipelineBase {
public:
    BV_ENTITY_CLASS(EntityBlockFileWriter);
    explicit EntityBlockFileWriter(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                   ModelState* modelState = nullptr);

    static std::string getIconName() { return "TextFile.svg"; }
    // Static, because the constructor passes it on before the base class exists.
    static bv::Connector getConnectorInput() { return {bv::ConnectorType::In, "Input"}; }
    static std::string getFileModeAppend() { return "Append"; }
    static std::string getFileModeOverride() { return "Override"; }

    std::string getHeadline() const;
    std::string getFileName() const;
    /// "txt", "json" or "csv".
    std::string getFileType() const;

    void createProperties() override;
};
