#pragma once

#include "BVResultDataAccess/Datasets/DatasetDescription.h"

#include <complex>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityBase;

namespace bv {
class ApplicationBase;
namespace components {
class ModelComponent;
}
} // namespace bv

class ResultCollectionExtender;
class MetadataSeries;

namespace bv::fdtd {

/// The datasets of one result series of a run, stored together with the plots and curves that show them.
///
///     ResultManager curves(application, folder, "OpenEMS1 - 1D", "Solvers/OpenEMS1/Results");
///     curves.addCurveFromFile("Ports/Voltages/V1 (1)", "run_1/port_u_1", "V", "Time", "ns", 1e-9, 1);
///     curves.checkStorable();
///     const auto collection = ResultManager::beginSeries(application);
///     curves.storeCurves({}, {}, {}, {0, 0, 0}, "", *collection);
///     model.addNewSeriesEntities(collection->storeSeriesEntities());
class ResultManager {
public:
    struct Structure {
        double x = 0, y = 0, z = 0, diagonal = 0;
    };

    ResultManager(ApplicationBase& application, std::filesystem::path workingFolder, std::string seriesName,
                  std::string resultsFolder);
    ~ResultManager();

    /// Reads a file of lines "x value [imaginary]" (column -1), or "x v1 v2 ..." taking the column'th value. A missing
    /// file adds nothing; a damaged one throws std::runtime_error naming it. With `undefinedWhere` empty, a value that
    /// is not a finite number throws too. Otherwise the curve is a quotient whose divisor can vanish, said by
    /// `undefinedWhere` ("the current of port 2 is zero"): those points are left out, and a warning names them.
    /// `unit` is the SI unit of the values as the file holds them, of both parts of a complex one; empty for a ratio.
    void addCurveFromFile(const std::string& quantityName, const std::string& relativePath, const std::string& unit,
                          const std::string& xName, const std::string& xUnit, double xScale, int column,
                          const std::string& undefinedWhere = {});

    /// The three far-field datasets of one run's table. Throws std::runtime_error for a damaged table.
    void importFarfieldFile(const std::filesystem::path& path, const std::string& frequencyUnit, double frequencyScale,
                            const std::string& runLabel);

    /// The extender that the series of one run are built in, and that adds them to the model together.
    static std::unique_ptr<ResultCollectionExtender> beginSeries(ApplicationBase& application);

    /// Writes the series' points, stores its plots and curves and the far-field results of the dumps, and queues
    /// them. The series of the run before, of the same name, gives way to it (also when this run has no datasets);
    /// the series reaches the model only when the caller stores the collection's changes.
    void storeCurves(const std::vector<std::string>& runLabels, const std::vector<const EntityBase*>& farfieldDumps,
                     const std::map<std::string, std::vector<std::string>>& dumpFrequencies, const Structure& structure,
                     const std::string& frequencyUnit, ResultCollectionExtender& collection);

    /// Throws std::runtime_error naming the first dataset that cannot be stored whole, before anything is written.
    void checkStorable() const;

    const std::list<DatasetDescription>& getDatasets() const { return m_datasets; }

    /// The "WARNING: " lines of the points and curves left out, one for each curve.
    const std::vector<std::string>& getWarnings() const { return m_warnings; }

    /// Reads a 1D result file as outputReaders::readRunFile reads it; false when it cannot be read. The values are
    /// complex where a line had an imaginary part.
    static bool readCurveFile(const std::filesystem::path& path, int column, std::vector<double>& x,
                              std::vector<std::complex<double>>& values, bool& isComplex,
                              const std::filesystem::path& root = {});

    /// Removes the points whose abscissa or value is not a finite number and returns the abscissae removed.
    static std::vector<double> leaveOutUndefined(std::vector<double>& x, std::vector<std::complex<double>>& values);

    /// The warning for the points left out of a curve of `total` points, at the abscissae `leftOut`.
    static std::string describeLeftOut(const std::string& quantityName, const std::string& undefinedWhere,
                                       const std::string& xName, const std::string& xUnit,
                                       const std::vector<double>& leftOut, size_t total);

private:
    std::shared_ptr<ParameterDescription> makeParameter(const std::string& name, const std::string& unit,
                                                        const std::vector<double>& values) const;
    DatasetDescription::Parameters modelParameters() const;
    const MetadataQuantity* findQuantity(const std::string& name) const;
    void createFarfieldResults(const std::vector<std::string>& runLabels,
                               const std::vector<const EntityBase*>& farfieldDumps,
                               const std::map<std::string, std::vector<std::string>>& dumpFrequencies,
                               const MetadataSeries& series, ResultCollectionExtender& collection,
                               const Structure& structure, const std::string& frequencyUnit);
    void store(EntityBase& entity);

    ApplicationBase& m_application;
    components::ModelComponent& m_model;
    std::filesystem::path m_workingFolder;
    std::string m_seriesName;
    std::string m_resultsFolder;
    std::map<std::string, double> m_parameters;
    std::list<DatasetDescription> m_datasets;
    std::map<std::string, std::string> m_curveGroups;
    std::vector<std::string> m_warnings;
};

} // namespace bv::fdtd
