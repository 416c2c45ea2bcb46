#pragma once

#include <complex>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bv::fdtd::outputReaders {

/// The time step that openEMS prints ("FDTD timestep is: 1.9e-12 s; ..."), in seconds; 0 where there is none.
double getTimestepWidth(const std::string& output);

// The files of a run lie below its working folder, `root`, where the script that openEMS ran could have put links or
// FIFOs in their place: they are read only as regular files below it (ConfinedFiles). Without a root, that is the
// file's own folder.

/// The text of a file that openEMS wrote; nothing when it cannot be read so.
std::optional<std::string> readRunFile(const std::filesystem::path& path, const std::filesystem::path& root = {});

/// The factor of a ".norm" file: magnitude and phase in radians. Throws std::runtime_error naming the file.
std::complex<double> readNormalizationFactor(const std::filesystem::path& path, const std::filesystem::path& root = {});

/// The file's bytes followed by one zero byte; empty when it cannot be read.
std::vector<char> readFileContent(const std::filesystem::path& path, const std::filesystem::path& root = {});

/// 2.4e9 for ".../Efield_f=2.4e9_abs.vtr"; nothing for any other name.
std::optional<double> getDumpFrequency(const std::filesystem::path& path);

/// "Efield(f=2.4)" for ".../Efield_f=2.4e9_abs.vtr" in gigahertz; empty for any other name.
std::string getFrequencyLabel(const std::filesystem::path& path, double frequencyScale);

/// Removes each value that lies within the tolerances of the last kept one. Returns how many it removed.
size_t removeCloseFrequencies(std::set<double>& values, double relative, double absolute);

/// The numbers of a line of text in the "C" locale; false when a word is no number.
bool readNumbers(const std::string& line, std::vector<double>& numbers);

} // namespace bv::fdtd::outputReaders
