#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVModelEntities/DataImport/EntityDatasetImporterCSV.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "DatasetImportService/Classification/ClassificationLevel.h"

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bv {
class ApplicationBase;
class NewModelStateInfo;
} // namespace bv

namespace bv::datasetImport {

/// The CSV refinement engine: turns the CSV files of a project into series of its results in one run, by the
/// classification that the selected importer names, or by the column and row definitions of each file's metadata
/// file. Each file that is stored is marked as refined, so that the next run leaves it alone.
class CSVSchemaImporter {
public:
    using Files = std::list<std::unique_ptr<EntityFileCSV>>;
    using MetadataFiles = std::map<std::string, std::shared_ptr<EntityFileText>>;

    explicit CSVSchemaImporter(ApplicationBase& application) : m_application(application) {}

    /// One run for the single importer among the selected entities. Reports through user logs and the client's output.
    void execute(const std::list<EntityInformation>& selection);

    static std::unique_ptr<EntityDatasetImporterCSV>
    findSelectedImporter(const std::list<EntityInformation>& selection);
    Files findCSVFiles(const EntityDatasetImporterCSV& importer) const;
    MetadataFiles findMetadataFiles(const Files& files, const EntityDatasetImporterCSV& importer) const;
    static std::optional<JsonDocument> createSeriesMetadata(const EntityDatasetImporterCSV& importer,
                                                            const MetadataFiles& metadataFiles,
                                                            const EntityFileCSV& file);

    /// Fills the definitions from the reserved members of the document. Indices beyond the table's `columns` and
    /// `rows` define nothing, so that a range such as 0-4294967295 costs no more than the table has.
    static void readDefinitions(const JsonDocument& document, TableDefinitions& definitions, uint32_t rows,
                                uint32_t columns);
    /// Removes the reserved members, in any letter case.
    static void removeDefinitions(JsonDocument& document);
    /// Adds range selections, which live only in the run, for the definitions classified as parameter or quantity.
    void addDefinitionRanges(const std::map<uint32_t, IndexDefinition>& definitions, bool columns,
                             const EntityFileCSV& file, uint32_t rows, uint32_t columnCount,
                             ClassificationLevel& parameters, ClassificationLevel& quantities) const;

    /// The series-metadata level of a chain of three: series metadata, parameters, quantities.
    ClassificationLevel loadClassification(const std::string& classificationName) const;
    /// The table is the file's, read once for the run.
    static std::list<DatasetDescription> createDatasetDescriptions(const ClassificationLevel& chain,
                                                                   EntityFileCSV& file,
                                                                   const GenericDataStructMatrix& table,
                                                                   const TableDefinitions& definitions);
    static std::string createSeriesName(const std::string& fileName, const std::list<std::string>& takenNames,
                                        const EntityDatasetImporterCSV& importer);
    /// "Voltage [V]" is "Voltage" in "V"; a name without brackets has no unit.
    static std::pair<std::string, std::string> extractUnitFromName(const std::string& name);

private:
    struct Run;

    void run(Run& run, const std::list<EntityInformation>& selection);
    void refineFiles(Run& run);
    /// Hands the files stored since the last hand-over, and their series, to the model service.
    void handOver(Run& run, const std::string& description, bool askForBranch, bool saveModel) const;
    void writeRefinementReport(const EntityDatasetImporterCSV& importer, NewModelStateInfo& state) const;
    void report(const std::string& text, int flag) const;

    ApplicationBase& m_application;
};

} // namespace bv::datasetImport
