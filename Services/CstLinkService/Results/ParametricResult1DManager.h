#pragma once

#include "BVResultDataAccess/Datasets/DatasetDescription.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "CstLinkService/Results/Result1DData.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

class MetadataParameter;
class MetadataQuantity;
class MetadataSeries;

namespace bv {
class ApplicationBase;
}

namespace bv::cstLink {

class InfoFileManager;

/// Stores the 1D results of one upload as a series "Dataset/CST Imported Results" with a dataset per result file and
/// run, and the plots and curves below "1D Results" that show them: a plot per result folder, a curve per file.
class ParametricResult1DManager : public BusinessLogicHandler {
public:
    /// A run's file, by the run's ID and the file's name.
    using FileKey = std::pair<int32_t, std::string>;

    explicit ParametricResult1DManager(ApplicationBase& application);

    /// Deletes the series, its metadata and "1D Results" of earlier uploads.
    void removeResults() const;
    void extractDatasets(const Result1DData& data);
    /// With `append`, the earlier plots and curves stay, and new curves of a name already taken get a number. Returns
    /// the files whose datasets could not be stored.
    std::set<FileKey> storeDataInResultCollection(bool append);
    /// The hashes of what was stored, so that the connector sends again what was not.
    static void updateInformation(const Result1DData& data, const std::set<FileKey>& failed, InfoFileManager& record);

    /// "Frequency / GHz" is ("Frequency", "GHz"); a label without "/" has no unit.
    static std::pair<std::string, std::string> splitLabel(const std::string& label);
    /// The unit in which a curve's values are stored, and the factor that takes them there from the file's.
    struct ValueUnit {
        std::string name;
        double factor = 1;
        bool operator==(const ValueUnit&) const = default;
    };
    /// The unit of a curve's values from its y label ("Z1,1 / Ohm" gives "Ohm"), none where the label names none. The
    /// store holds complex numbers in ohms and siemens only: a complex curve in "kOhm" is stored in ohms, and one in
    /// another unit without one.
    static ValueUnit valueUnit(const std::string& label, bool isComplex);
    /// A series' quantities by name and its parameters by ID, for the x axes of all plots of one upload.
    struct SeriesIndex {
        explicit SeriesIndex(const MetadataSeries& series);
        std::map<std::string, const MetadataQuantity*> quantities;
        /// The parameter's position in the series, and the parameter.
        std::map<uint64_t, std::pair<size_t, const MetadataParameter*>> parameters;
    };
    /// The first parameter of the series, "Frequency" or "Time", on which the quantity depends; empty for none.
    static std::string getXAxisParameter(const SeriesIndex& series, const std::string& quantityName);
    static std::string findParentPlot(const std::string& path, const std::set<std::string>& plots);

    const std::list<DatasetDescription>& getDatasets() const { return m_datasets; }

private:
    void createDatasetDescriptions(const std::string& folder, const Result1DRunData& run, int32_t runID);

    ApplicationBase& m_application;
    std::list<DatasetDescription> m_datasets;
    /// Parallel to the datasets.
    std::vector<FileKey> m_origins;
};

} // namespace bv::cstLink
