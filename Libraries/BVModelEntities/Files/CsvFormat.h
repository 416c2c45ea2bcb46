#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVModelEntities/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Converts between delimited text and a table, so that every table reads back as it was written.
///
/// Nothing is split inside double quotes. They are removed, as in RFC 4180, from a field that needs them: an empty one,
/// or one that holds a delimiter, a line break or a quote. Around any other text they belong to the cell.
struct BV_MODEL_ENTITIES_EXPORT CsvFormat {
    /// A line feed also stands for a carriage return with a line feed.
    std::string rowDelimiter = "\n";
    std::string columnDelimiter = ";";
    char decimalPoint = '.';
    /// Whether backslash sequences in the cells stand for their characters.
    bool evaluateEscapes = false;

    /// A table of strings with at least one column. Empty rows are dropped and short ones padded.
    GenericDataStructMatrix parse(std::string_view text) const;
    /// Has no delimiter at its end.
    std::string write(const GenericDataStructMatrix& table) const;

    /// The column delimiter that the first line of a table uses, as the user types it: of ";", "," and "\t" (a tab),
    /// the one that the line holds most often outside quotes, and ";" on a tie or when it holds none.
    static std::string guessColumnDelimiter(std::string_view text);

    bool operator==(const CsvFormat&) const = default;

private:
    size_t getRowEndLength(std::string_view rest) const;
    bool holdsDelimiter(std::string_view text) const;
    std::string decodeField(std::string_view field) const;
    std::string encodeField(std::string cell) const;
    std::string toCellText(const Variable& value) const;
};

} // namespace bv
