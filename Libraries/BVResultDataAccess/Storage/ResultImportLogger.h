#pragma once

#include "BVResultDataAccess/Export.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ResultImportLoggerVerbosity { DEBUG = 0, INFO = 1 };

/// Collects what was done while results were stored, for the service to show to the user.
class BV_RESULT_DATA_ACCESS_EXPORT ResultImportLogger {
public:
    using Verbosity = ResultImportLoggerVerbosity;

    void log(std::string text, Verbosity verbosity = Verbosity::INFO);
    void logD(std::string text) { log(std::move(text), Verbosity::DEBUG); }

    /// One line for each entry of that level or above.
    std::string getLog(Verbosity verbosity) const;
    void clearLog() { m_entries.clear(); }

    /// An estimate in bytes.
    uint64_t getMemSize() const;

private:
    std::vector<std::pair<Verbosity, std::string>> m_entries;
};
