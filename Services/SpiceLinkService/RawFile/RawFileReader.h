#pragma once

#include "SpiceLinkService/RawFile/RawDataset.h"

#include <complex>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bv::spiceLink {

/// What the header of a RAW file says.
struct RawHeader {
    /// Trimmed; a key written twice keeps the later value.
    std::map<std::string, std::string> entries;
    std::vector<RawVariable> variables;
    /// "No. Variables", or the length of the list when that is 0.
    uint64_t variableCount = 0;
    uint64_t pointCount = 0;
    bool binary = false;
    std::string flags;
    /// "Binary:" or "Values:".
    std::string marker;
};

/// How the binary values of one point lie in the payload.
struct BinaryLayout {
    /// The scale of every point is an 8-byte double whatever the width of the others.
    bool timeAsDouble = false;
    /// 4 or 8.
    uint64_t valueBytes = 8;
    /// The values per point that the payload's size supports.
    uint64_t variableCount = 0;
};

enum class RawTextEncoding { Narrow, Utf16LittleEndian, Utf16BigEndian };

struct Utf16HeaderScan {
    /// The lines before the marker, in UTF-8, each ended by one "\n".
    std::string headerText;
    /// Of the first byte behind the marker line.
    uint64_t dataOffset = 0;
    bool binary = false;
};

/// Reads the RAW result files that LTspice and ngspice write: a text header in 8-bit text or UTF-16 (either order,
/// with or without byte-order mark), then the points as binary numbers or as text, real or complex. After an 8-bit
/// header every binary value is an 8-byte double; after a UTF-16 one the widths follow from the payload's size.
///
/// Every failure throws, and no partly read table is returned. The counts of the header are checked against the size
/// of the file before anything is allocated from them.
class RawFileReader {
public:
    static RawDataset read(std::string_view bytes);

    static RawTextEncoding detectEncoding(std::string_view bytes);
    static Utf16HeaderScan scanUtf16Header(std::string_view bytes, RawTextEncoding encoding, uint64_t start);
    /// Leaves the position just behind the marker line.
    static RawHeader parseHeader(std::string_view text, size_t& position);
    static std::optional<BinaryLayout> inferBinaryLayout(uint64_t payloadSize, uint64_t variableCount,
                                                         uint64_t pointCount, bool complex, bool preferFloat);
    static void readBinaryValues(std::string_view payload, RawDataset& dataset, const BinaryLayout& layout);
    /// From the position behind the marker line. A value that cannot be read is refused by its variable, point and
    /// line, counted from `firstLine` + 1 at the start of the text.
    static void readAsciiValues(std::string_view text, size_t position, RawDataset& dataset, uint64_t firstLine = 0);

    /// The whole text as one finite number, ended by any commas or semicolons. One comma between digits, in a text
    /// without a full stop, is a decimal comma. Throws std::runtime_error saying why it is no number.
    static double parseReal(std::string_view text);
    /// "re,im", with or without parentheses, each part read whole and finite.
    static std::complex<double> parseComplex(std::string_view text);
    /// Each unit on its own, so the halves of a surrogate pair become two sequences.
    static void appendUtf8(std::string& text, char16_t unit);

    /// UTF-16 text as UTF-8, with its line ends turned into "\n" and code units 0 dropped.
    static std::string decodeUtf16(std::string_view bytes, RawTextEncoding encoding);

private:
    /// `written` is the text as the file has it, when it differs from `text`.
    static double readFinite(std::string_view text, std::string_view written = {});
    static RawDataset setUp(const RawHeader& header);
    static RawDataset readTable(std::string_view bytes);
    /// Throws std::runtime_error for a value that is not a finite number, which no result may hold.
    static void requireFinite(const RawDataset& dataset);
};

} // namespace bv::spiceLink
