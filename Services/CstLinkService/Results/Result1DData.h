#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv::cstLink {

/// One exported curve: a title, the labels of both axes and the points. A point without x value has none in `x`.
struct Result1DFileData {
    std::string hash;
    std::string title, xLabel, yLabel;
    /// One value per data line.
    std::vector<double> x;
    /// Empty when no line had a part of that kind; else one value per line, 0 where a line had none.
    std::vector<double> real, imaginary;

    /// Every data line is a point "(x, y)" of finite numbers, and the count line says how many there are. Anything
    /// else throws std::runtime_error naming the line, and leaves the vectors empty.
    void read(std::string_view text);
};

/// One parametric run: its result files by name ("\" turned into "/") and the values of its parameters.
struct Result1DRunData {
    std::string metaHash;
    std::map<std::string, Result1DFileData> files;
    std::map<std::string, double> parameters;

    /// Reads one run record at the position, and returns the run's ID.
    int32_t read(std::string_view data, size_t& position);
    void readParameters(std::string_view text);

    /// The folders below "1D Results/" or "Tasks/" that hold files, each once, by name.
    std::vector<std::string> getResultFolders() const;
    /// The files that lie directly in the folder.
    std::vector<std::string> getFilesInFolder(const std::string& folder) const;

    static uint64_t readUInt64(std::string_view data, size_t& position);
    static std::string readString(std::string_view data, size_t& position);
};

/// The 1D results that the connector uploads: a count of runs, then the runs, all integers little-endian. Every
/// read is bounded by the data, so a truncated or absurd upload throws std::runtime_error and gives no runs.
struct Result1DData {
    std::map<int32_t, Result1DRunData> runs;

    void read(std::string_view data);
};

/// The number at the start of the text as a decimal floating-point value, 0 when it has none.
double leadingNumber(std::string_view text);

/// The finite decimal number that the text is as a whole, around white space and an optional "+"; none otherwise.
std::optional<double> readConnectorNumber(std::string_view text);

/// The line of a text from the connector that begins at `position`, and moves `position` past it: without its "\n",
/// a trailing NUL and a trailing "\r", since the connector runs on Windows and may end its lines with "\r\n". Empty
/// past the end.
std::string_view nextConnectorLine(std::string_view text, size_t& position);

} // namespace bv::cstLink
