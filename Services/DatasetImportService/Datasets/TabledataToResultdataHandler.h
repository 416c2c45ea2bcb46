#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "DatasetImportService/Application/BusinessLogicHandler.h"
#include "DatasetImportService/Classification/ClassificationLevel.h"
#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include <list>
#include <map>
#include <string>

namespace bv {
class ApplicationBase;
}

namespace bv::datasetImport {

/// Turns the classified ranges that are still marked for import into series of the project's results: one series per
/// series classification, with one dataset per quantity, and the campaign's fields in the campaign metadata. The
/// ranges of a stored series lose their mark, so that the next run leaves them alone.
class TabledataToResultdataHandler : public BusinessLogicHandler {
public:
    /// Series name to its chain: series metadata, parameters, quantities.
    using SeriesLevels = std::map<std::string, ClassificationLevel>;

    explicit TabledataToResultdataHandler(ApplicationBase& application) : m_application(application) {}

    /// False when a series could not be made or stored; each failure has been shown as an "ERROR: " line.
    bool createDataSetFromRangeSelection();

    void collectRangeSelections(ClassificationLevel& campaign, SeriesLevels& series) const;
    void loadRequiredTables(std::list<std::string> required, TableValueExtractor::Tables& buffer) const;
    /// One value becomes a scalar, several an array; a field without values adds nothing.
    static void addFieldsToJsonObject(JsonValue& object, JsonAllocator& allocator,
                                      const TableValueExtractor::Fields& fields);
    /// Adds what the campaign's ranges found: a member of the same kind is replaced, so that a second run does not
    /// repeat the values of an array; one of another kind stays as it is.
    static void mergeCampaignFields(JsonDocument& campaign, const JsonDocument& fields);
    std::list<DatasetDescription> createDatasetDescriptions(const ClassificationLevel& chain,
                                                            TableValueExtractor::Tables& buffer,
                                                            TableValueExtractor::Fields& seriesFields) const;
    void unsetConsiderForImport(const ClassificationLevel& chain) const;
    /// The extender stores series only; the campaign's entity takes the merged fields here.
    void storeCampaignMetadata(const JsonDocument& metadata) const;

private:
    void show(const std::string& text) const;
    static std::list<std::string> requiredTables(const ClassificationLevel& chain, size_t levels);

    ApplicationBase& m_application;
};

} // namespace bv::datasetImport
