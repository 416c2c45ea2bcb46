#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Metadata/MetadataParameter.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "DatasetImportService/Touchstone/TouchstoneOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bv::datasetImport {

/// Reads the text of a Touchstone file in its version-1 layout: an option line that starts with "#", comment lines
/// that start with "!", and records of a frequency followed by N x N value pairs, which may run over several lines.
/// Keyword lines of the later layout ("[...]") are accepted and change nothing. The number of ports comes from the
/// user, not from the file.
///
/// The pairs of a record fill the matrix row by row, except for two ports, whose records list N11, N21, N12, N22,
/// that is column by column.
class TouchstoneParser {
public:
    explicit TouchstoneParser(const std::string& fileName);

    /// Throws at the first line that cannot be read; what was read before stays available.
    void analyse(std::string text, int32_t numberOfPorts);

    const TouchstoneOptions& getOptions() const { return m_options; }
    const MetadataParameter& getFrequencies() const { return m_frequencies; }
    /// Null once it has been taken.
    const QuantityDescriptionMatrix* getQuantity() const { return m_quantity.get(); }
    std::unique_ptr<QuantityDescriptionMatrix> takeQuantity() { return std::move(m_quantity); }

    /// Cuts the line at its first "!".
    static void removeComment(std::string& line);
    /// Line feeds, tabs and the other control characters separate entries as blanks do.
    static void removeControlCharacters(std::string& line);

private:
    void processLine(std::string line);
    void processOptionLine(std::string line);
    void processKeywordLine(const std::string& line);
    void processDataLine(std::string line);
    void addNumber(double number);
    void advanceEntryPointer();

    TouchstoneOptions m_options;
    int32_t m_numberOfPorts = 0;
    GenericDataStructMatrix m_matrix;
    bool m_frequencyExpected = true;
    MatrixEntryPointer m_entry;
    std::unique_ptr<QuantityDescriptionMatrix> m_quantity;
    MetadataParameter m_frequencies;
    std::optional<double> m_firstOfPair;
};

/// Reads a whole number as std::stoi does, with its texts: "invalid stoi argument", "stoi argument out of range".
int32_t readLeadingInteger(std::string_view text);
/// Reads a number as std::stod does, in the "C" locale, with its texts: "invalid stod argument" and "stod argument out
/// of range". What follows the number is ignored.
double readLeadingDouble(std::string_view text);

} // namespace bv::datasetImport
