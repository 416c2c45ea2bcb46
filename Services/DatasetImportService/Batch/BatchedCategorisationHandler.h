#pragma once

#include "BVCore/Types/UID.h"
#include "DatasetImportService/Application/BusinessLogicHandler.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class EntityTableSelectedRanges;

namespace bv {
class ApplicationBase;
class PythonServiceInterface;
} // namespace bv

namespace bv::datasetImport {

/// Hands out the names of new series: the base, then the base with "_1", "_2" and so on, skipping taken names.
struct SeriesNameGenerator {
    std::list<std::string> takenNames;
    std::string nameBase;

    std::string nextName(const std::string& folder);
};

/// Repeats classified series: each repetition copies the template series with their ranges, and Python scripts of the
/// script host service then move the copied ranges; the copies become the templates of the next repetition.
class BatchedCategorisationHandler : public BusinessLogicHandler {
public:
    /// The script that moves one new range, by its name.
    struct BatchRunCall {
        std::string scriptName;
        std::string rangeName;
    };
    using Calls = std::map<uint32_t, std::list<BatchRunCall>>;
    using Ranges = std::list<std::shared_ptr<EntityTableSelectedRanges>>;

    explicit BatchedCategorisationHandler(ApplicationBase& application);
    ~BatchedCategorisationHandler() override;

    /// The name of a copy of the range in the new series: what follows the range's own series (its third level) moved
    /// below `seriesName`, as ".../C/S/Parameterset/R" becomes seriesName + "/Parameterset/R".
    static std::string nameInSeries(const std::string& rangeName, const std::string& seriesName);

    void addBatchImporter() const;
    /// A whole batch run for the batch importer among the selected entities. Every failure ends the run, is logged and
    /// shown, and releases the client's lock.
    void createNewScriptDescribedMSMD(const UIDList& selectedEntities);

private:
    void run(const UIDList& selectedEntities);
    void prepareBatchRun();
    Ranges collectBatchSelections() const;
    std::map<std::string, UID> getPythonScriptIDs() const;
    std::map<std::string, UID> getCsvFileIDs() const;
    void runBatchImport(bool lastRun, const std::map<std::string, UID>& csvFiles,
                        const std::map<std::string, UID>& scripts);
    Calls copySeries(const std::map<std::string, Ranges>& series, bool lastRun,
                     const std::map<std::string, UID>& csvFiles, const std::map<std::string, UID>& scripts);

    ApplicationBase& m_application;
    std::unique_ptr<PythonServiceInterface> m_pythonInterface;
    std::string m_seriesFolder;
    UID m_scriptFolderID = UID(-1);
    SeriesNameGenerator m_nameGenerator;
    Ranges m_batchSelections;
};

} // namespace bv::datasetImport
