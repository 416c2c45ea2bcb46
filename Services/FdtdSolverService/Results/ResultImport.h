#pragma once

#include "FdtdSolverService/Script/SimulationSetup.h"

#include <array>
#include <complex>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

class EntityBase;
class EntityVis2D3D;

namespace bv {
class ApplicationBase;
}

namespace bv::fdtd {

class ResultManager;

/// Turns what a successful run left in its working folder into results: curves over time and frequency, S-parameters,
/// far fields and field dumps. The new entities are queued with the model component, for the run to commit.
class ResultImport {
public:
    ResultImport(ApplicationBase& application, const EntityBase& solver, const SimulationSetup& setup,
                 const std::vector<std::unique_ptr<EntityBase>>& fieldDumps,
                 const std::vector<std::unique_ptr<EntityBase>>& farfieldDumps);

    /// Throws std::runtime_error "Unable to determine time step width." when the output names no time step, and
    /// before anything is stored when a result cannot be stored whole. Returns the warnings of points left out, and of
    /// field dumps left out since a file of theirs is unreadable or holds a value that is not finite.
    std::vector<std::string> importResults(const std::string& output);

    /// What the results of a run take the place of in the model: the solver's results folder and its two series.
    static std::list<std::string> listReplaced(const EntityBase& solver);

    /// " (1+2(0.5))": the run's ports in ascending order, with their amplitudes where those are not 1.
    static std::string makeRunLabel(const Excitation& run);
    /// The time step that openEMS reported, in seconds. Throws when there is none, or when it is not a finite positive
    /// number: the times of the field steps are counted in it.
    static double requireTimestepWidth(const std::string& output);

    /// The extent of a VTK rectilinear grid file's whole grid, in points per axis.
    static bool readVtrExtent(const std::vector<char>& bytes, int& nx, int& ny, int& nz);

    /// The lower-cased file names that belong to a dump: frequency-domain magnitudes or time-domain steps.
    static bool matchesFrequencyDomainFile(const std::string& dumpName, const std::string& fileName);
    static bool matchesTimeDomainFile(const std::string& dumpName, const std::string& fileName);

    /// Throws when a far-field dump of the set-up asks for a frequency that the pulse of the run in `runFolder`, below
    /// the working folder, does not carry: scaled to 1 W of incident power, its far field there would be noise made
    /// large. The rule is that of the field dumps.
    static void requireFarfieldsCarried(const SimulationSetup& setup, const std::string& runFolder,
                                        const std::string& runLabel);

private:
    /// The files of one result of a field dump: the magnitudes and phases of one frequency, or every step of a time
    /// dump. `shownName` is the name of its view in the tree.
    struct FieldPiece {
        const EntityBase* dump = nullptr;
        std::string dumpName, shownName, quantity, unit, runLabel;
        bool isFrequencyDomain = false;
        std::vector<std::filesystem::path> files;
    };
    /// The pieces of a run's field dumps. A frequency-domain piece at a frequency that the run's pulse does not carry
    /// is left out, with a warning in `warnings`.
    std::vector<FieldPiece> collectFieldDumps(const std::string& runFolder, const std::string& runLabel,
                                              std::vector<std::string>& warnings) const;
    /// The exciting signal of a run, as openEMS wrote it ("et": time in seconds, value).
    struct ExcitingSignal {
        std::vector<double> times, values;
        /// Whether the signal's spectrum at `frequency` in hertz stands out of what its cut-off ends leave.
        bool carriesPulseAt(double frequency) const;
    };
    /// Throws when the solver wrote fewer of a dump's fields in a run than it asks for.
    void requireDumpWritten(const EntityBase& dump, const std::string& dumpName, bool isFrequencyDomain,
                            size_t written, const std::string& runLabel) const;
    ExcitingSignal readExcitationSignal(const std::string& runFolder) const;
    static ExcitingSignal readExcitationSignal(const SimulationSetup& setup, const std::string& runFolder);
    /// Leaves out each piece with a file that cannot be stored whole (unreadable, or a value that is not finite).
    /// Returns a warning for each, naming it.
    std::vector<std::string> leaveOutUnsound(std::vector<FieldPiece>& pieces) const;
    void storeFieldDump(const FieldPiece& piece);
    void storeFrequencyDomainResult(const std::filesystem::path& magnitude, const std::filesystem::path& phase,
                                    const std::filesystem::path& normalisation, const std::string& quantity,
                                    const std::string& runLabel, const std::string& unit, const EntityBase& dump);
    void storeTimeDomainResult(const std::vector<std::filesystem::path>& files, const std::string& dumpName,
                               const std::string& quantity, const std::string& runLabel, const std::string& unit,
                               const EntityBase& dump);
    /// The settings that every volume view of a dump shares: its name below the solver's 3D results, its result, and
    /// the plane of a dump that is one cell thick (`extent` counts the nodes along x, y and z).
    void describeVolume(EntityVis2D3D& visualisation, const std::string& label, const EntityBase& result,
                        const std::string& unit, const std::array<int, 3>& extent, const EntityBase& dump) const;
    void setVisualizationPlane(const std::array<int, 3>& extent, EntityVis2D3D& visualisation,
                               const EntityBase& dump) const;

    ApplicationBase& m_application;
    const EntityBase& m_solver;
    const SimulationSetup& m_setup;
    const std::vector<std::unique_ptr<EntityBase>>& m_fieldDumps;
    const std::vector<std::unique_ptr<EntityBase>>& m_farfieldDumps;
    double m_timestepWidth = 0;
};

} // namespace bv::fdtd
