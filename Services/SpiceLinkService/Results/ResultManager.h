#pragma once

#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "SpiceLinkService/RawFile/RawDataset.h"
#include "SpiceLinkService/Results/StepParameters.h"

#include <list>
#include <optional>
#include <string>
#include <vector>

class MetadataSeries;

namespace bv {
class ApplicationBase;
}

namespace bv::spiceLink {

/// Turns the RAW file of a committed LTspice project into results: one series "Dataset/LTSpice Imported Results" with
/// a dataset per variable and step, and the plots "1D Results/Voltages" and "1D Results/Currents" with a curve per
/// voltage and current. Each import replaces the results of the one before.
///
///     ResultManager results(application);
///     results.importResults("C:\\work\\filter.asc");  // reads Files/filter.raw and the steps of Files/filter.log
class ResultManager : public BusinessLogicHandler {
public:
    static constexpr char seriesName[] = "LTSpice Imported Results";

    explicit ResultManager(ApplicationBase& application);

    /// The RAW file and the log are read before anything is removed, so a file that cannot be read throws and leaves
    /// the earlier results in place. A project without RAW file loses its earlier results.
    void importResults(const std::string& simpleFileName);
    /// Whether the import got as far as removing the results of the one before, so that a failure after that point
    /// leaves the project without results rather than with the old ones.
    bool hasRemovedPreviousResults() const { return m_removedPreviousResults; }

    /// All steps' datasets, step after step. Throws when the points do not split into the steps.
    static std::list<DatasetDescription> buildDatasets(const RawDataset& dataset, std::vector<StepValues> steps);
    static std::string unitForVariableType(const std::string& type);
    /// The series' first parameter named "frequency" or "time" on which the quantity depends; empty for none.
    static std::string findXAxisParameter(const MetadataSeries& series, const std::string& quantityName);

private:
    void deletePreviousResults();
    /// Empty when the model has no file entity of that name, or it holds no data.
    std::optional<std::vector<char>> readFile(const std::string& name) const;
    /// Throws std::runtime_error that names the file before the reader's reason.
    static RawDataset readRawFile(const std::string& name, const std::vector<char>& bytes);
    void storeCurves(std::list<DatasetDescription>& datasets);

    ApplicationBase& m_application;
    bool m_removedPreviousResults = false;
};

} // namespace bv::spiceLink
