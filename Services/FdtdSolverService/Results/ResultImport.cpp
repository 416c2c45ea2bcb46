/*
 * Turns the files of a finished solver run into stored results. importResults drives it: curves
 * and far fields are gathered in two ResultManager objects, and collectFieldDumps groups the field
 * files of each run into FieldPiece entries. leaveOutUnsound drops the pieces that cannot be
 * stored, and storeFieldDump writes the others as data, result and visualisation entities. The
 * curve and far-field series are added to the model last, in one step. The time step width must be
 * set before any time dump is stored, because the step times are computed from it.
 */
#include "FdtdSolverService/Results/ResultImport.h"

#include "BVCore/Math/PulseSpectrum.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Results/EntityResultVtkComplex.h"
#include "BVModelEntities/Results/EntityResultVtkTime.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVResultDataAccess/Metadata/DatasetFolder.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Files/ConfinedFiles.h"
#include "FdtdSolverService/Results/FieldFileCheck.h"
#include "FdtdSolverService/Results/OutputReaders.h"
#include "FdtdSolverService/Results/ResultManager.h"
#include "FdtdSolverService/Run/DumpSettings.h"
#include "FdtdSolverService/Run/PropertyReading.h"
#include "FdtdSolverService/Script/ScriptText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace bv::fdtd {

namespace {

constexpr EntityCallbackBase::CallbackFlags dumpCallbacks = EntityCallbackBase::ownerCallbacks;

/// The series of the curves and of the far fields.
std::array<std::string, 2> nameSeries(const EntityBase& solver)
{
    // importResults creates its series under these names and listReplaced reports the same names
    // for replacement. Building them anywhere else could leave an old series beside the new one.
    return {solver.getNameOnly() + " - 1D", solver.getNameOnly() + " - Farfields"};
}

std::string lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Makes a dump name match literally inside a regular expression: "E+1" becomes "e\+1". The name is
// lowered here because both match functions also lower the file name, which makes the comparison
// independent of case.
std::string escapedPattern(const std::string& name)
{
    static const std::regex special(R"([.^$|()\\[*+?{\]])");
    return std::regex_replace(lowered(name), special, R"(\$&)");
}

/// The regular files of a folder sorted by name, since directory listings come in no particular order.
/// The regular files of a run folder below the working folder; neither the folder nor a file may be a link, which the
/// script that openEMS ran could have left there.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& root, const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (!ConfinedFiles::isFolder(root, folder))
        return files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        // symlink_status looks at the entry itself, whereas status would follow a link and report
        // the type of its target.
        if (entry.symlink_status().type() == std::filesystem::file_type::regular)
            files.push_back(entry.path());
    }
    // The order matters beyond tidiness: storeTimeDomainResult writes the steps in the order of
    // this list. With step numbers padded by zeros, as in "E1_0000000200.vtr", the order of names
    // is the order of time.
    std::ranges::sort(files);
    return files;
}

components::ModelComponent& modelOf(ApplicationBase& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    return *model;
}

// Stores the bytes as they come, including the zero byte that readFileContent appended. The entity
// is in the data base before the result that refers to it is built, and the caller owns the
// returned object.
std::unique_ptr<EntityBinaryData> storeBytes(components::ModelComponent& model, const std::vector<char>& bytes)
{
    auto entity = std::make_unique<EntityBinaryData>(model.createEntityUID(), nullptr, nullptr, nullptr);
    entity->setData(bytes);
    entity->storeToDataBase();
    return entity;
}

/// The first RangeMax attribute of a VTK file, or 0.
double readRangeMax(const std::vector<char>& bytes)
{
    static constexpr std::string_view attribute = "RangeMax=\"";
    // The last byte is the zero that readFileContent adds, so it is left out of the search. The
    // test for empty bytes keeps size() - 1 from wrapping around.
    const std::string_view text(bytes.data(), bytes.empty() ? 0 : bytes.size() - 1);
    const size_t start = text.find(attribute);
    if (start == std::string_view::npos)
        return 0;
    const size_t begin = start + attribute.size();
    const size_t end = text.find('"', begin);
    if (end == std::string_view::npos)
        return 0;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The whole text between the quotes must be a number; anything else counts as no range, just
    // like a missing attribute.
    return error == std::errc() && stop == text.data() + end ? value : 0;
}

/// Collects the documents of many time steps and writes them in bounded batches, and the rest when it ends.
class QueuedWrites {
public:
    // The switch belongs to the one DataBase instance and not to this object. Two of these alive
    // at once would disturb each other, since the first to end turns the queue off for both; that
    // is also why copying is disabled. The destructor does its part when an exception leaves the
    // scope, too.
    QueuedWrites() { DataBase::instance().setWritingQueueEnabled(true); }
    ~QueuedWrites() { DataBase::instance().setWritingQueueEnabled(false); }
    QueuedWrites(const QueuedWrites&) = delete;
    QueuedWrites& operator=(const QueuedWrites&) = delete;

    void written(size_t bytes)
    {
        m_pending += bytes;
        // The limit is tested after adding, so a batch can exceed 64 MiB by part of one document.
        // With steps of 40 MiB the count reaches 40, then 80, and every second step causes a
        // flush.
        if (m_pending >= batchBytes) {
            DataBase::instance().flushWritingQueue();
            m_pending = 0;
        }
    }

private:
    static constexpr size_t batchBytes = 64 << 20;
    size_t m_pending = 0;
};

} // namespace

// The dump lists hold unique_ptr elements, which cannot be copied, so the members can only refer
// to the caller's vectors. Those must outlive this object.
ResultImport::ResultImport(ApplicationBase& application, const EntityBase& solver, const SimulationSetup& setup,
                           const std::vector<std::unique_ptr<EntityBase>>& fieldDumps,
                           const std::vector<std::unique_ptr<EntityBase>>& farfieldDumps)
    : m_application(application), m_solver(solver), m_setup(setup), m_fieldDumps(fieldDumps),
      m_farfieldDumps(farfieldDumps)
{}

// Joins the driven ports with "+" and adds an amplitude only when it differs from 1: ports 1 at
// 1.0 and 2 at 0.5 give " (1+2(0.5))". A port listed with amplitude 0 is shown as well. The
// leading blank lets callers append the label directly to a name.
std::string ResultImport::makeRunLabel(const Excitation& run)
{
    std::string text;
    for (const auto& [port, amplitude] : run) {
        text += (text.empty() ? "" : "+") + std::to_string(port);
        if (!(amplitude == 1.0))
            text += "(" + scriptText::shortNumber(amplitude) + ")";
    }
    return " (" + text + ")";
}

double ResultImport::requireTimestepWidth(const std::string& output)
{
    const double width = outputReaders::getTimestepWidth(output);
    // getTimestepWidth answers 0 when the output names no time step, and it can pass on a word
    // such as "inf". Both end here, since the times of all steps are multiples of this width.
    if (!std::isfinite(width) || width <= 0)
        throw std::runtime_error("Unable to determine time step width.");
    return width;
}

std::vector<std::string> ResultImport::importResults(const std::string& output)
{
    m_timestepWidth = requireTimestepWidth(output);

    const SimulationSetup::Units& units = m_setup.units;
    const std::string resultsFolder = m_solver.getName() + "/Results";
    const auto [curveSeries, farfieldSeries] = nameSeries(m_solver);
    ResultManager curves(m_application, m_setup.workingFolder, curveSeries, resultsFolder);
    ResultManager farfields(m_application, m_setup.workingFolder, farfieldSeries, resultsFolder);

    // A set merges port numbers that occur in more than one list, so no curve is requested twice,
    // and it fixes an ascending order for the curves.
    std::set<int> ports;
    for (const auto& port : m_setup.waveguidePorts)
        ports.insert(port.number);
    for (const auto& port : m_setup.lumpedPorts)
        ports.insert(port.number);
    for (const auto& port : m_setup.microstripPorts)
        ports.insert(port.number);

    std::vector<std::string> runLabels, runFolders;
    int index = 1;
    for (const Excitation& run : m_setup.excitations) {
        const std::string label = makeRunLabel(run);
        // Folders are numbered from 1 in the order of the excitations: the first run is read from
        // "run_1/", the second from "run_2/". Labels and folders are pushed together in each pass,
        // so the same index later finds both.
        const std::string folder = "run_" + std::to_string(index++) + "/";
        runFolders.push_back(folder);
        // The excitation curves are the pulse itself, a pure number of peak 1 that scales every source's amplitude.
        curves.addCurveFromFile("Excitation/E-Field" + label, folder + "et", "", "Time", units.timeUnit, units.time,
                                -1);
        curves.addCurveFromFile("Excitation/H-Field" + label, folder + "ht", "", "Time", units.timeUnit, units.time,
                                -1);
        for (const int port : ports) {
            const std::string number = std::to_string(port);
            curves.addCurveFromFile("Ports/Currents/I" + number + label, folder + "port_i_" + number, "A", "Time",
                                    units.timeUnit, units.time, 1);
            curves.addCurveFromFile("Ports/Voltages/V" + number + label, folder + "port_u_" + number, "V", "Time",
                                    units.timeUnit, units.time, 1);
        }
        // This throws and ends the import when the pulse carries nothing at a requested far-field
        // frequency. Field dumps are treated more mildly: collectFieldDumps leaves out the single
        // frequency and adds a warning.
        requireFarfieldsCarried(m_setup, folder, label);
        farfields.importFarfieldFile(m_setup.workingFolder / folder / "farfields.txt", units.frequencyUnit,
                                     units.frequency, label);
        runLabels.push_back(label);
    }
    for (const int port : ports) {
        const std::string number = std::to_string(port);
        // The script writes impedances in ohms, whatever unit the project types them in.
        curves.addCurveFromFile("Ports/Impedances/Z" + number, "port_z_" + number, "Ohm", "Frequency",
                                units.frequencyUnit, units.frequency, -1, "the current of port " + number + " is zero");
    }
    // A lumped port of 0 ohm is a short: no wave is defined against it, so it has no S-parameters of its own, while
    // those of the other ports are taken with it shorted.
    std::set<int> shorts;
    std::vector<std::string> shortWarnings;
    for (const SimulationSetup::LumpedPort& port : m_setup.lumpedPorts) {
        if (port.impedance != 0.0)
            continue;
        shorts.insert(port.number);
        const std::string number = std::to_string(port.number);
        const std::string why = " has the \"Impedance\" 0 " + units.resistanceUnit +
                                ", which makes it a short, against which no wave is defined: it has no S-parameters, "
                                "and those of the other ports are taken with port ";
        shortWarnings.push_back("WARNING: " + port.name + why + number + " shorted.");
    }
    // S-parameters need exactly one driven port, and each input is taken once. With runs driving
    // port 1, port 1 at amplitude 2, and ports 1 and 2 together, only the first yields curves. The
    // file names carry no run folder, so a second run with the same input would add the same files
    // again.
    std::set<int> handled;
    for (const Excitation& run : m_setup.excitations) {
        const auto active = std::ranges::count_if(run, [](const auto& entry) { return entry.second != 0.0; });
        if (active != 1)
            continue;
        // The count above is exactly 1, so the search finds an entry and may be dereferenced.
        const int input = std::ranges::find_if(run, [](const auto& entry) { return entry.second != 0.0; })->first;
        if (!handled.insert(input).second)
            continue;
        for (const int output : ports) {
            if (shorts.contains(output))
                continue;
            // The output port comes first: "2,1" is the wave leaving port 2 with port 1 driven.
            const std::string name = std::to_string(output) + "," + std::to_string(input);
            curves.addCurveFromFile("S-Parameter/S" + name, "s" + name, "", "Frequency", units.frequencyUnit,
                                    units.frequency, -1,
                                    "the incident wave of port " + std::to_string(input) + " is zero");
        }
    }
    // Everything read is checked before the first result is written, so that a failed run stores nothing.
    if (curves.getDatasets().empty())
        throw std::runtime_error("The solver wrote no port signals or curves");
    curves.checkStorable();
    farfields.checkStorable();
    std::vector<FieldPiece> fields;
    std::vector<std::string> warnings;
    // The pieces of all runs are gathered before any is stored, so a dump that lacks its files in
    // the last run still stops the import before the first run's fields are written. It also lets
    // leaveOutUnsound check all files in a single forked copy.
    for (size_t run = 0; run < runFolders.size(); ++run) {
        std::vector<FieldPiece> pieces = collectFieldDumps(runFolders[run], runLabels[run], warnings);
        std::ranges::move(pieces, std::back_inserter(fields));
    }
    std::ranges::move(leaveOutUnsound(fields), std::back_inserter(warnings));
    for (const FieldPiece& field : fields)
        storeFieldDump(field);
    // The series of the run before give way only in the change that adds the new ones with everything else of the run,
    // once all their points are written.
    const std::unique_ptr<ResultCollectionExtender> collection = ResultManager::beginSeries(m_application);
    curves.storeCurves({}, {}, {}, {}, "", *collection);

    const auto& lines = m_setup.lines;
    ResultManager::Structure structure;
    // The centre is halfway between the first and last mesh line of each axis, and the diagonal
    // spans the same box: sides of 3, 4 and 12 give 13. Each of the three line lists must have at
    // least one entry, since front() and back() are undefined on an empty one.
    structure.x = (lines[0].front() + lines[0].back()) / 2;
    structure.y = (lines[1].front() + lines[1].back()) / 2;
    structure.z = (lines[2].front() + lines[2].back()) / 2;
    structure.diagonal = std::hypot(lines[0].back() - lines[0].front(), lines[1].back() - lines[1].front(),
                                    lines[2].back() - lines[2].front());
    std::vector<const EntityBase*> dumps;
    std::map<std::string, std::vector<std::string>> dumpFrequencies;
    for (const std::unique_ptr<EntityBase>& dump : m_farfieldDumps) {
        dumps.push_back(dump.get());
        // The lists are keyed by the full entity name, so the keys belong to the same entities as
        // the pointers in `dumps`.
        dumpFrequencies[dump->getName()] = dumpSettings::getDumpFrequencyList(*dump, units.frequency);
    }
    farfields.storeCurves(runLabels, dumps, dumpFrequencies, structure, units.frequencyUnit, *collection);
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    model->addNewSeriesEntities(collection->storeSeriesEntities());
    // Warnings are returned and not thrown: the results they concern are missing or limited, but
    // the rest of the run has been stored by now.
    warnings.insert(warnings.end(), shortWarnings.begin(), shortWarnings.end());
    warnings.insert(warnings.end(), curves.getWarnings().begin(), curves.getWarnings().end());
    warnings.insert(warnings.end(), farfields.getWarnings().begin(), farfields.getWarnings().end());
    return warnings;
}

std::list<std::string> ResultImport::listReplaced(const EntityBase& solver)
{
    // The first entry is the folder below the solver that holds the curves' and 3D results'
    // entities; the two series lie apart from it in the dataset folder and must be named
    // separately.
    std::list<std::string> names{solver.getName() + "/Results"};
    for (const std::string& series : nameSeries(solver))
        names.push_back(std::string(datasetFolder) + "/" + series);
    return names;
}

// The part between the dump name and "_abs.vtr" may not contain "_". So "E1_f=2.4e9_abs.vtr"
// belongs to dump "E1", while "E_2_f=1e9_abs.vtr" is not claimed by a dump named "E", whose name
// is only a prefix of it.
bool ResultImport::matchesFrequencyDomainFile(const std::string& dumpName, const std::string& fileName)
{
    return std::regex_match(lowered(fileName), std::regex("^" + escapedPattern(dumpName) + R"(_[^_]+_abs\.vtr$)"));
}

// Only digits may stand between the last "_" and ".vtr", so "E1_0000000200.vtr" matches dump "E1"
// and the "_abs" and "_arg" files of a frequency dump do not.
bool ResultImport::matchesTimeDomainFile(const std::string& dumpName, const std::string& fileName)
{
    return std::regex_match(lowered(fileName), std::regex("^" + escapedPattern(dumpName) + R"(_\d+\.vtr$)"));
}

std::vector<ResultImport::FieldPiece> ResultImport::collectFieldDumps(const std::string& runFolder,
                                                                      const std::string& runLabel,
                                                                      std::vector<std::string>& warnings) const
{
    std::vector<FieldPiece> pieces;
    const std::vector<std::filesystem::path> files =
        listFiles(m_setup.workingFolder, m_setup.workingFolder / runFolder);
    // The signal depends on the run alone, so it is read once and used for every dump and
    // frequency of this folder.
    const ExcitingSignal excitation = readExcitationSignal(runFolder);
    for (const std::unique_ptr<EntityBase>& dump : m_fieldDumps) {
        FieldPiece piece;
        piece.dump = dump.get();
        piece.dumpName = dumpSettings::getDumpName(*dump, m_solver.getName());
        piece.runLabel = runLabel;
        dumpSettings::getDumpQuantity(dump->getProperties(), piece.quantity, piece.unit);
        piece.isFrequencyDomain = dumpSettings::isFrequencyDomainDump(dump->getProperties());
        size_t written = 0;
        if (piece.isFrequencyDomain) {
            // One result for each frequency, from its magnitudes and phases.
            for (const std::filesystem::path& file : files) {
                if (!matchesFrequencyDomainFile(piece.dumpName, file.filename().string()))
                    continue;
                const std::string path = file.string();
                // Eight is the length of "_abs.vtr", which the match above guarantees at the end.
                // The rest is the common stem of the magnitude and phase files.
                const std::string base = path.substr(0, path.size() - 8);
                const std::filesystem::path magnitude = base + "_abs.vtr", phase = base + "_arg.vtr";
                const std::string label = outputReaders::getFrequencyLabel(magnitude, m_setup.units.frequency);
                if (!label.empty() && std::filesystem::exists(magnitude) && std::filesystem::exists(phase)) {
                    // Counted before the pulse is examined: a field that is left out with a
                    // warning was still written by the solver, and requireDumpWritten must not
                    // report it as missing.
                    ++written;
                    // The piece filled in above serves as a template. Each frequency gets its own
                    // copy with its own name and pair of files, so one can be dropped without the
                    // others.
                    FieldPiece frequency = piece;
                    frequency.shownName = label + runLabel;
                    // Normalised to the power that the pulse carries at the frequency, a field where it carries
                    // none would be noise made large.
                    const double hertz = outputReaders::getDumpFrequency(magnitude).value_or(0);
                    if (!excitation.carriesPulseAt(hertz)) {
                        warnings.push_back("WARNING: The field \"" + frequency.shownName +
                                           "\" is not stored: it is undefined at " +
                                           NumberText::toText(hertz / m_setup.units.frequency) + " " +
                                           m_setup.units.frequencyUnit + PulseSpectrum::whyUndefined + ".");
                        continue;
                    }
                    frequency.files = {magnitude, phase};
                    pieces.push_back(std::move(frequency));
                }
            }
        } else {
            for (const std::filesystem::path& file : files) {
                if (matchesTimeDomainFile(piece.dumpName, file.filename().string()))
                    piece.files.push_back(file);
            }
            piece.shownName = piece.dumpName + runLabel;
            // The count has to be taken before the piece is moved into the list, because the move
            // empties its file list.
            written = piece.files.size();
            if (!piece.files.empty())
                pieces.push_back(std::move(piece));
        }
        requireDumpWritten(*dump, piece.dumpName, piece.isFrequencyDomain, written, runLabel);
    }
    return pieces;
}

void ResultImport::requireDumpWritten(const EntityBase& dump, const std::string& dumpName, bool isFrequencyDomain,
                                      size_t written, const std::string& runLabel) const
{
    // A dump that the solver left without its files would be missing from the results without a word.
    const auto setup = std::ranges::find(m_setup.fieldDumps, dumpName, &SimulationSetup::FieldDump::name);
    // A frequency dump without an entry in the setup has no known number of frequencies. It falls
    // through to the test for time dumps, where a single written field is enough.
    if (isFrequencyDomain && setup != m_setup.fieldDumps.end()) {
        // The solver names a field's files by its frequency in hertz with six decimals, so frequencies that differ
        // by less share their files.
        std::set<std::string> names;
        for (const double hertz : setup->frequencies) {
            // Comparing the formatted names counts files and not requests: 100.0000001 and
            // 100.0000002 both become "100.000000" and ask for one file. The largest double needs
            // 309 digits before the point, so 400 characters are enough.
            char name[400];
            const std::to_chars_result end = std::to_chars(name, name + sizeof name, hertz, std::chars_format::fixed, 6);
            names.emplace(name, end.ptr);
        }
        const size_t asked = names.size();
        if (written < asked)
            throw std::runtime_error("the solver wrote the field of " + dump.getName() + " in the run" + runLabel +
                                     " at " + std::to_string(written) + " of its " + std::to_string(asked) +
                                     " frequencies");
    } else if (written == 0) {
        throw std::runtime_error("the solver wrote no field of " + dump.getName() + " in the run" + runLabel);
    }
}

void ResultImport::requireFarfieldsCarried(const SimulationSetup& setup, const std::string& runFolder,
                                           const std::string& runLabel)
{
    // Without far-field dumps there is nothing to judge, and the signal file need not be read.
    if (setup.farfieldDumps.empty())
        return;
    const ExcitingSignal excitation = readExcitationSignal(setup, runFolder);
    for (const SimulationSetup::FarfieldDump& dump : setup.farfieldDumps) {
        for (const double hertz : dump.frequencies) {
            // Dump frequencies are in hertz and are divided by the project's unit for the message,
            // so 2.4e9 appears as 2.4 with gigahertz. The band limits fmin and fmax are printed
            // without conversion.
            if (!excitation.carriesPulseAt(hertz))
                throw std::runtime_error("the far field of " + dump.name + runLabel + " is undefined at " +
                                         NumberText::toText(hertz / setup.units.frequency) + " " +
                                         setup.units.frequencyUnit + PulseSpectrum::whyUndefined +
                                         "; ask it for frequencies in the band from " +
                                         NumberText::toText(setup.solver.fmin) + " to " +
                                         NumberText::toText(setup.solver.fmax) + " " + setup.units.frequencyUnit);
        }
    }
}

ResultImport::ExcitingSignal ResultImport::readExcitationSignal(const std::string& runFolder) const
{
    return readExcitationSignal(m_setup, runFolder);
}

ResultImport::ExcitingSignal ResultImport::readExcitationSignal(const SimulationSetup& setup,
                                                                const std::string& runFolder)
{
    // The two lists of the signal must stay equally long, since carriesPulseAt reads both with one
    // index. Only the real part of each value is kept. An unreadable file raises no error here;
    // the caller decides from the empty signal.
    ExcitingSignal signal;
    std::vector<std::complex<double>> values;
    bool isComplex = false;
    if (ResultManager::readCurveFile(setup.workingFolder / runFolder / "et", -1, signal.times, values, isComplex,
                                     setup.workingFolder)) {
        for (const std::complex<double>& value : values)
            signal.values.push_back(value.real());
    }
    return signal;
}

bool ResultImport::ExcitingSignal::carriesPulseAt(double frequency) const
{
    // Without the signal there is nothing to judge by; the field is kept as before.
    if (times.empty())
        return true;
    // The field solver's Gaussian pulse starts and ends at exp(-9) of its peak.
    PulseSpectrum spectrum(std::exp(-9.0));
    // Every sample enters with the phase that the frequency has reached at its time. At 1e9 Hz and
    // 0.25e-9 s that is a quarter turn, pi / 2. The times therefore have to be in seconds when the
    // frequency is in hertz.
    for (size_t sample = 0; sample < times.size(); ++sample)
        spectrum.addAtPhase(values[sample], 2 * std::numbers::pi * frequency * times[sample]);
    return spectrum.carriesPulse();
}

std::vector<std::string> ResultImport::leaveOutUnsound(std::vector<FieldPiece>& pieces) const
{
    // The files of all pieces are laid out in one list, and the reasons come back in the same
    // order. The loop below walks through the pieces again with `next` as its place in that list,
    // so neither the pieces nor their files may be reordered in between.
    std::vector<std::filesystem::path> files;
    for (const FieldPiece& piece : pieces)
        files.insert(files.end(), piece.files.begin(), piece.files.end());
    const std::vector<std::string> reasons = checkFieldFiles(files, m_setup.workingFolder);

    // A time dump with one step that cannot be stored is left out whole, since a series with holes would show a
    // field that was never computed.
    std::vector<std::string> warnings;
    std::vector<FieldPiece> sound;
    size_t next = 0;
    for (FieldPiece& piece : pieces) {
        std::string why;
        for (const std::filesystem::path& file : piece.files) {
            // The index must advance for every file, even after a reason is found; leaving the
            // loop early would give the next piece the wrong reasons. With pieces of 2 and 3
            // files, the first reads entries 0 and 1 and the second entries 2 to 4.
            const std::string& reason = reasons[next++];
            if (why.empty() && !reason.empty())
                why = file.filename().string() + ": " + reason;
        }
        if (why.empty())
            sound.push_back(std::move(piece));
        else
            warnings.push_back("WARNING: The field \"" + piece.shownName + "\" is not stored, since its file " + why +
                               ".");
    }
    pieces = std::move(sound);
    return warnings;
}

void ResultImport::storeFieldDump(const FieldPiece& piece)
{
    if (piece.isFrequencyDomain) {
        // collectFieldDumps puts the magnitude file first and the phase file second. Cutting
        // "_abs.vtr" from the first gives the factor's name: "Efield_f=2.4e9_abs.vtr" leads to
        // "Efield_f=2.4e9.norm".
        const std::string path = piece.files.front().string();
        storeFrequencyDomainResult(piece.files[0], piece.files[1], path.substr(0, path.size() - 8) + ".norm",
                                   piece.quantity, piece.runLabel, piece.unit, *piece.dump);
    } else {
        storeTimeDomainResult(piece.files, piece.dumpName, piece.quantity, piece.runLabel, piece.unit, *piece.dump);
    }
}

void ResultImport::storeFrequencyDomainResult(const std::filesystem::path& magnitude,
                                              const std::filesystem::path& phase,
                                              const std::filesystem::path& normalisation, const std::string& quantity,
                                              const std::string& runLabel, const std::string& unit,
                                              const EntityBase& dump)
{
    const std::string label = outputReaders::getFrequencyLabel(magnitude, m_setup.units.frequency);
    if (label.empty())
        return;
    // Read before anything of this field is stored, so a missing or malformed factor throws
    // without leaving its magnitude or phase data behind.
    const std::complex<double> factor = outputReaders::readNormalizationFactor(normalisation, m_setup.workingFolder);
    components::ModelComponent& model = modelOf(m_application);

    // The sizes stay 0 when the extent cannot be read. setVisualizationPlane then sees no axis of
    // size 1 and leaves the plane alone.
    int nx = 0, ny = 0, nz = 0;
    std::unique_ptr<EntityBinaryData> magnitudes;
    {
        // The inner block frees these bytes before the phase file is read, so the two raw buffers
        // are not held at once.
        const std::vector<char> bytes = outputReaders::readFileContent(magnitude, m_setup.workingFolder);
        readVtrExtent(bytes, nx, ny, nz);
        magnitudes = storeBytes(model, bytes);
    }
    std::unique_ptr<EntityBinaryData> phases =
        storeBytes(model, outputReaders::readFileContent(phase, m_setup.workingFolder));
    // The IDs are noted now because setComplexData takes over both entities, and the pointers are
    // null after the move.
    const std::pair<UID, UID> magnitudeID{magnitudes->getEntityID(), magnitudes->getEntityStorageVersion()};
    const std::pair<UID, UID> phaseID{phases->getEntityID(), phases->getEntityStorageVersion()};

    EntityResultVtkComplex result(model.createEntityUID(), nullptr, nullptr, nullptr);
    result.setComplexData(quantity, EntityResultVtkComplex::VectorMagnitudePhase, std::move(magnitudes),
                          std::move(phases));
    // openEMS writes its grids in metres.
    result.setScaleFactor(1 / m_setup.units.length);
    result.setNormalizationFactor(factor);
    result.storeToDataBase();

    EntityVisVtkVectorVolumeComplex visualisation(model.createEntityUID(), nullptr, nullptr, nullptr);
    // The result is stored before this call because the visualisation records its ID and storage
    // version as its source.
    describeVolume(visualisation, label + runLabel, result, unit, {nx, ny, nz}, dump);
    visualisation.storeToDataBase();

    model.addNewTopologyEntity(visualisation.getEntityID(), visualisation.getEntityStorageVersion(), false);
    // The entities form a chain: magnitude and phase data are registered under the result, and the
    // result under the visualisation.
    model.addNewDataEntity(magnitudeID.first, magnitudeID.second, result.getEntityID());
    model.addNewDataEntity(phaseID.first, phaseID.second, result.getEntityID());
    model.addNewDataEntity(result.getEntityID(), result.getEntityStorageVersion(), visualisation.getEntityID());
}

void ResultImport::storeTimeDomainResult(const std::vector<std::filesystem::path>& files, const std::string& dumpName,
                                         const std::string& quantity, const std::string& runLabel,
                                         const std::string& unit, const EntityBase& dump)
{
    components::ModelComponent& model = modelOf(m_application);
    EntityVersions steps;
    std::list<double> times;
    double largest = 0;
    int nx = 0, ny = 0, nz = 0;
    // Lives until the function returns, so the result and the visualisation are written while the
    // queue is still enabled, and not only the steps.
    QueuedWrites queue;
    for (const std::filesystem::path& file : files) {
        // The step index follows the last "_": "E1_0000000200.vtr".
        const std::string name = file.filename().string();
        double time = 0;
        const size_t suffix = name.rfind(".vtr");
        const size_t underscore = suffix == std::string::npos ? std::string::npos : name.rfind('_', suffix);
        if (underscore != std::string::npos) {
            int step = 0;
            const auto [end, error] = std::from_chars(name.data() + underscore + 1, name.data() + suffix, step);
            if (error == std::errc::result_out_of_range)
                throw std::out_of_range("stoi argument out of range");
            // The step number times the step width gives seconds, which are then converted to the
            // project's unit: step 200 at 1.9e-12 s is 3.8e-10 s, or 0.38 in nanoseconds. A name
            // without ".vtr" or "_" keeps the time 0.
            time = step * m_timestepWidth / m_setup.units.time;
        }
        const std::vector<char> bytes = outputReaders::readFileContent(file, m_setup.workingFolder);
        // Collects the largest range maximum over all steps, so that one range serves the whole
        // series. Maxima of 2, 5 and 3 give a range from -5 to 5 below.
        largest = std::max(largest, std::abs(readRangeMax(bytes)));
        int x = 0, y = 0, z = 0;
        // A file whose extent cannot be read does not change the sizes, so the last readable one
        // decides them.
        if (readVtrExtent(bytes, x, y, z))
            std::tie(nx, ny, nz) = std::tie(x, y, z);
        const std::unique_ptr<EntityBinaryData> data = storeBytes(model, bytes);
        steps.emplace_back(data->getEntityID(), data->getEntityStorageVersion());
        // Each pass adds one entry to `steps` and one to `times`; setTimeData receives them as
        // matching lists.
        times.push_back(time);
        queue.written(bytes.size());
    }

    EntityResultVtkTime result(model.createEntityUID(), nullptr, nullptr, nullptr);
    result.setTimeData(quantity, steps, times);
    result.setScaleFactor(1 / m_setup.units.length);
    result.storeToDataBase();

    EntityVisVtkVectorVolumeTime visualisation(model.createEntityUID(), nullptr, nullptr, nullptr);
    describeVolume(visualisation, dumpName + runLabel, result, unit, {nx, ny, nz}, dump);
    visualisation.setTimeList(times);
    visualisation.setGlobalRange(-largest, largest);
    visualisation.storeToDataBase();

    model.addNewTopologyEntity(visualisation.getEntityID(), visualisation.getEntityStorageVersion(), false);
    for (const auto& [id, version] : steps)
        model.addNewDataEntity(id, version, result.getEntityID());
    model.addNewDataEntity(result.getEntityID(), result.getEntityStorageVersion(), visualisation.getEntityID());
}

// Finds the number of grid points along each axis from the WholeExtent attribute. The outputs are
// assigned only after every check has passed, so on false the caller's values are untouched.
bool ResultImport::readVtrExtent(const std::vector<char>& bytes, int& nx, int& ny, int& nz)
{
    if (bytes.size() < 16)
        return false;
    const std::string_view text(bytes.data(), bytes.size());
    const size_t grid = text.find("<RectilinearGrid");
    if (grid == std::string_view::npos)
        return false;
    const size_t close = text.find('>', grid);
    const size_t extent = text.find("WholeExtent", grid);
    // The attribute has to lie inside the opening tag; one found after its ">" belongs to another
    // element.
    if (close == std::string_view::npos || extent == std::string_view::npos || close < extent)
        return false;
    const size_t open = text.find('"', extent);
    const size_t end = open == std::string_view::npos ? open : text.find('"', open + 1);
    if (end == std::string_view::npos || end > close)
        return false;
    std::istringstream numbers(std::string(text.substr(open + 1, end - open - 1)));
    std::array<int, 6> values{};
    for (int& value : values) {
        if (!(numbers >> value))
            return false;
    }
    // The extent gives the first and last index of each axis, both included. "0 10 0 0 0 4"
    // therefore means 11, 1 and 5 points, and an axis with equal bounds is a flat one of size 1. A
    // last index below the first is refused.
    if (values[1] < values[0] || values[3] < values[2] || values[5] < values[4])
        return false;
    nx = values[1] - values[0] + 1;
    ny = values[3] - values[2] + 1;
    nz = values[5] - values[4] + 1;
    return true;
}

void ResultImport::describeVolume(EntityVis2D3D& visualisation, const std::string& label, const EntityBase& result,
                                  const std::string& unit, const std::array<int, 3>& extent,
                                  const EntityBase& dump) const
{
    visualisation.setName(m_solver.getName() + "/Results/3D Results/" + label);
    visualisation.setResultType(EntityResultBase::VtkVolume);
    visualisation.setTreeItemEditable(true);
    visualisation.setInitiallyHidden(true);
    visualisation.registerCallbacks(dumpCallbacks, "VisualDataService");
    // The properties have to exist before the next call, because setVisualizationPlane looks them
    // up by name and returns without effect when they are missing.
    visualisation.createProperties();
    setVisualizationPlane(extent, visualisation, dump);
    visualisation.setSource(result.getEntityID(), result.getEntityStorageVersion());
    visualisation.setUnit(unit);
}

void ResultImport::setVisualizationPlane(const std::array<int, 3>& extent, EntityVis2D3D& visualisation,
                                         const EntityBase& dump) const
{
    const auto [nx, ny, nz] = extent;
    // Only a flat dump has a fixed plane. For a real volume the normal and centre stay free for
    // the user to choose.
    if (nx != 1 && ny != 1 && nz != 1)
        return;
    // When several axes have size 1, Z is preferred, then Y, then X. An extent of 11, 1 and 5
    // gives axis 1, so the normal becomes "Y".
    const int axis = nz == 1 ? 2 : ny == 1 ? 1 : 0;
    static const char* const letters[] = {"X", "Y", "Z"};
    static const char* const bounds[3][2] = {{"Xmin", "Xmax"}, {"Ymin", "Ymax"}, {"Zmin", "Zmax"}};
    const EntityProperties& range = dump.getProperties();
    auto* normal = visualisation.getProperties().getProperty<EntityPropertiesSelection>("Normal");
    auto* centre =
        visualisation.getProperties().getProperty<EntityPropertiesDouble>(std::string("Center ") + letters[axis]);
    if (!normal || !centre)
        return;
    normal->setValue(letters[axis]);
    normal->setReadOnly(true);
    // The plane lies midway between the dump's bounds on that axis: Zmin 2 and Zmax 4 give 3.
    // Normal and centre are then locked, since the data has no other plane along this axis to
    // show.
    centre->setValue((valueOr<EntityPropertiesDouble>(range, bounds[axis][0], 0.0) +
                      valueOr<EntityPropertiesDouble>(range, bounds[axis][1], 0.0)) /
                     2);
    centre->setReadOnly(true);
}

} // namespace bv::fdtd
