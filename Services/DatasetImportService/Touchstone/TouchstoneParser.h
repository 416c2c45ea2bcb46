#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Metadata/MetadataParameter.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "DatasetImportService/Touchstone/TouchstoneOptions.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bv::datasetImport {

/// Reads the text of a Touchstone file, version 1 or 2, as the format's standard describes it: the option line that
/// starts with "#", comments that start with "!", the keywords of version 2 in brackets, the network data (a frequency
/// followed by N x N value pairs, which may run over several lines) and the noise data after it.
///
/// Every number is read whole, and a line that the format does not allow ends the reading with the line's number. A
/// record begins on a line of its own, so that a port count that does not fit the data shows.
///
/// The pairs of a record fill the matrix row by row, except for two ports, whose version-1 records list N11, N21, N12,
/// N22; a version-2 file names the order of its two-port data.
class TouchstoneParser {
public:
    /// The file name is the one that the refusals name.
    explicit TouchstoneParser(std::string fileName);

    const std::string& getFileName() const { return m_fileName; }

    /// Throws at the first line that cannot be read; what was read before stays available. A version-2 file states
    /// its port count, which the given count must equal.
    void analyse(std::string text, int32_t numberOfPorts);

    /// The count that a version-2 file states with [Number of Ports], or, for version 1, the count that its first
    /// record implies. Empty when the text tells none.
    static std::optional<int32_t> findNumberOfPorts(const std::string& text);

    const TouchstoneOptions& getOptions() const { return m_options; }
    const MetadataParameter& getFrequencies() const { return m_frequencies; }
    /// Null once it has been taken.
    const QuantityDescriptionMatrix* getQuantity() const { return m_quantity.get(); }
    std::unique_ptr<QuantityDescriptionMatrix> takeQuantity() { return std::move(m_quantity); }
    /// The reference impedance of each port, where a version-2 file lists them with [Reference]; else empty.
    const std::vector<double>& getReferences() const { return m_references; }
    /// The frequencies of the noise parameters after the network data.
    size_t getNumberOfNoiseFrequencies() const { return m_noiseFrequencies; }
    /// 1 for the first version of the format, else the version that the file states.
    double getVersion() const { return m_version; }

    /// Cuts the line at its first "!".
    static void removeComment(std::string& line);
    /// Line feeds, tabs and the other control characters separate entries as blanks do.
    static void removeControlCharacters(std::string& line);

private:
    enum class Section { Header, Network, Noise, Information, End };

    void processLine(std::string line);
    void processOptionLine(std::string line);
    void processKeywordLine(std::string line);
    void processDataLine(std::string line);
    void processNoiseNumbers(const std::vector<std::string>& entries);
    void addReferences(const std::vector<std::string>& entries);
    void addNumber(double number);
    void startMatrix();
    /// The (row, column) of the k-th pair of a record.
    std::pair<uint32_t, uint32_t> place(uint32_t pair) const;
    uint32_t pairsPerRecord() const;
    void finish();
    [[noreturn]] void fail(const std::string& text) const;
    /// Refuses an entry of the current line: "\"0,5\" in line 2 is no number; write 0.5."
    [[noreturn]] void refuseEntry(const std::string& entry, const std::string& reason) const;
    double readNumber(const std::string& entry) const;

    std::string m_fileName;
    TouchstoneOptions m_options;
    int32_t m_numberOfPorts = 0;
    GenericDataStructMatrix m_matrix;
    bool m_frequencyExpected = true;
    uint32_t m_pairIndex = 0;
    std::unique_ptr<QuantityDescriptionMatrix> m_quantity;
    MetadataParameter m_frequencies;
    std::optional<double> m_firstOfPair;

    size_t m_lineNumber = 0;
    double m_version = 1;
    Section m_section = Section::Header;
    bool m_optionLineSeen = false;
    bool m_firstOrderIs12 = false;
    bool m_orderStated = false;
    std::set<std::string> m_keywordsSeen;
    enum class MatrixFormat { Full, Lower, Upper } m_matrixFormat = MatrixFormat::Full;
    std::optional<int64_t> m_statedFrequencies;
    std::optional<int64_t> m_statedNoiseFrequencies;
    std::vector<double> m_references;
    bool m_referencesPending = false;
    size_t m_noiseFrequencies = 0;
    std::vector<double> m_noiseRecord;
    double m_lastNoiseFrequency = 0;
};

/// Reads a whole number as std::stoi does, with its texts: "invalid stoi argument", "stoi argument out of range".
int32_t readLeadingInteger(std::string_view text);
/// Reads a number in the "C" locale that fills the whole text. Throws std::invalid_argument ("invalid stod
/// argument") when the text is no number or holds more than one, and std::out_of_range ("stod argument out of
/// range") beyond the range of a double.
double readWholeDouble(std::string_view text);

} // namespace bv::datasetImport
