#pragma once

#include "FdtdSolverService/Script/SimulationSetup.h"

#include <optional>
#include <string>
#include <vector>

class EntityBase;
class EntityProperties;

namespace bv::fdtd {

/// What the field and far-field dumps of a solver ask of a run, read from their properties.
namespace dumpSettings {

/// The openEMS code of a field dump's "Type"; nothing for an unknown type.
std::optional<int> getDumpTypeCode(const EntityProperties& dump);
bool isFrequencyDomainDump(const EntityProperties& dump);

/// The values of "Frequencies", a comma-separated list, as written. An empty piece or one with anything but blanks
/// after its number ends the list and empties it; a piece without a number throws std::invalid_argument.
std::vector<double> readFrequencies(const EntityProperties& dump);
/// The same, in the model's unit, as the texts of the values that the far-field table holds once its frequencies in
/// hertz (the model unit times `frequencyScale`) are read back in the model's unit. Their results are looked up by
/// these texts, which must therefore match the stored values exactly.
std::vector<std::string> getDumpFrequencyList(const EntityProperties& dump, double frequencyScale);

/// The steps of "Index based" sub-sampling.
std::optional<std::array<int, 3>> getDumpSubSampling(const EntityProperties& dump);
/// The resolutions of "Resolution based" sub-sampling, in model length units.
std::optional<std::array<double, 3>> getDumpResolution(const EntityProperties& dump);

/// The dump's box: the mesh without its last line in each axis for cell interpolation, clipped to the subrange.
std::pair<std::array<double, 3>, std::array<double, 3>>
getDumpBox(const EntityProperties& dump, const std::array<std::vector<double>, 3>& lines, int dumpMode);

/// The dump's name in the solver's "Field Dumps" folder. It names the dump's files, so a name that cannot stay a
/// plain file name throws std::runtime_error.
std::string getDumpName(const EntityBase& dump, const std::string& solverName);

/// The angles of a cut, or of the full range for the other angle.
std::vector<double> getFarfieldPhiList(const EntityProperties& dump);
std::vector<double> getFarfieldThetaList(const EntityProperties& dump);

/// The quantity and unit of a field dump's type: "E-Field" and "V/m", and so on. False for an unknown type.
bool getDumpQuantity(const EntityProperties& dump, std::string& quantity, std::string& unit);

/// The field dump as the script writes it. Throws std::runtime_error for an unknown type or a frequency-domain dump
/// without frequencies.
SimulationSetup::FieldDump makeFieldDump(const EntityBase& dump, const std::string& solverName,
                                         const std::array<std::vector<double>, 3>& lines, double frequencyScale);
/// Throws std::runtime_error for a dump without frequencies, which the far-field evaluation could not serve.
SimulationSetup::FarfieldDump makeFarfieldDump(const EntityBase& dump, double frequencyScale);

} // namespace dumpSettings

} // namespace bv::fdtd
