#pragma once

#include "BVCore/Json/JsonDocument.h"

#include <array>
#include <list>
#include <string>

enum class PythonHeaderEntryType { Property, Port, Event, Unsupported };

/// Reads what a script declares in the comments at its head, in lines such as
///
///     #@port: {"name": "Voltage", "type": "in"}
///
/// The header ends at the first line that is neither empty nor starts with "#".
class BV_CORE_EXPORT PythonHeaderAnalyser {
public:
    struct ExtractedEntry {
        /// Counted from 1.
        int32_t lineNumber = 0;
        /// An object whose member names are normalised.
        bv::JsonDocument details;
    };

    /// False when a line was not understood; the report says which. Entries add to those of earlier calls.
    bool analysePythonScript(std::string_view script);

    /// In the order of their lines.
    const std::list<ExtractedEntry>& getEntriesOfType(PythonHeaderEntryType type) const
    {
        return getLines(type).entries;
    }
    /// The numbers of the lines of that type whose details could not be read, and that therefore gave no entry.
    const std::list<int32_t>& getUnreadableLines(PythonHeaderEntryType type) const { return getLines(type).unreadable; }
    const std::string& getAnalysisReport() const { return m_report; }

    /// The form in which words of a header are compared: lower case, without blanks and control characters.
    static std::string normalise(std::string_view word);

private:
    struct Lines {
        std::list<ExtractedEntry> entries;
        std::list<int32_t> unreadable;
    };

    const Lines& getLines(PythonHeaderEntryType type) const { return m_lines.at(static_cast<size_t>(type)); }
    void readEntry(std::string_view line, int32_t lineNumber);

    std::array<Lines, static_cast<size_t>(PythonHeaderEntryType::Unsupported) + 1> m_lines;
    std::string m_report;
};
