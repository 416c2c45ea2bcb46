#pragma once

#include <complex>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bv::fdtd::outputReaders {

/// The time step that openEMS prints ("FDTD timestep is: 1.9e-12 s; ..."), in seconds; 0 where there is none.
double getTimestepWidth(const std::string& output);

/// The factor of a ".norm" file: magnitude and phase in radians. Throws std::runtime_error naming the file.
std::complex<double> readNormalizationFactor(const std::filesystem::path& path);

/// The file's bytes followed by one zero byte; empty when it cannot be read.
std::vector<char> readFileContent(const std::filesystem::path& path);

/// "Efield(f=2.4)" for ".../Efield_f=2.4e9_abs.vtr" in gigahertz; empty for any other name.
std::string getFrequencyLabel(const std::filesystem::path& path, double frequencyScale);

/// Removes each value that lies within the tolerances of the last kept one. Returns how many it removed.
size_t removeCloseFrequencies(std::set<double>& values, double relative, double absolute);

/// The numbers of a line of text in the "C" locale; false when a word is no number.
bool readNumbers(const std::string& line, std::vector<double>& numbers);

} // namespace bv::fdtd::outputReaders
