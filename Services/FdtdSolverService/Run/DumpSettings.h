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

/// The values of "Frequencies", a comma-separated list, in the model's unit; empty for an empty text. The list is
/// read whole: a piece that is not one number above 0, or a comma that may be a decimal comma ("1,5e9"), throws
/// std::runtime_error naming the property and the dump.
std::vector<double> readFrequencies(const EntityBase& dump);

/// The frequencies of readFrequencies taken from the model's unit, `frequencyScale` hertz, to hertz. Throws
/// std::runtime_error naming the property where one of them becomes too large for a number.
std::vector<double> readFrequenciesInHertz(const EntityBase& dump, double frequencyScale);
/// The same, in the model's unit, as the texts of the values that the far-field table holds once its frequencies in
/// hertz (the model unit times `frequencyScale`) are read back in the model's unit. Their results are looked up by
/// these texts, which must therefore match the stored values exactly.
std::vector<std::string> getDumpFrequencyList(const EntityBase& dump, double frequencyScale);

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
