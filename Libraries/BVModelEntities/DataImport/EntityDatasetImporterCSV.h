#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// How the dataset import service turns a project's CSV files into data sets.
class BV_MODEL_ENTITIES_EXPORT EntityDatasetImporterCSV : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityDatasetImporterCSV);

    enum class CSVSelectionFormat { All, Regex };
    enum class MetadataSelectionFormat { None, SameNameAsTable };
    enum class NamingFormat { TableName, Custom };

    explicit EntityDatasetImporterCSV(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                      ModelState* modelState = nullptr);

    /// Takes the container whose children are offered as classification schemas.
    void createProperties(const std::string& containerName, bv::UID containerID);
    /// Shows the pattern and the name base where they are needed.
    bool updateFromProperties() override;
    void addVisualizationNodes() override;
    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

    /// A text that names no format counts as the default.
    CSVSelectionFormat getCSVSelectionFormat() const;
    MetadataSelectionFormat getMetadataSelectionFormat() const;
    NamingFormat getNamingFormat() const;

    std::string getCSVSelectionFormatString() const;
    std::string getMetadataSelectionFormatString() const;
    std::string getNamingFormatString() const;

    std::string getCSVSelectionRegex() const;
    std::string getNamingBase() const;
    /// Empty when none is chosen.
    std::string getSelectedSeriesClassification() const;
    bool interruptAtWarnings() const;
};
