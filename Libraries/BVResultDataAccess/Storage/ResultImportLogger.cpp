/*
 * Keeps log entries in the order they arrive, filters them by level when they are read back, and
 * estimates the memory they take.
 */
#include "BVResultDataAccess/Storage/ResultImportLogger.h"

void ResultImportLogger::log(std::string text, Verbosity verbosity)
{
    m_entries.emplace_back(verbosity, std::move(text));
}

std::string ResultImportLogger::getLog(Verbosity verbosity) const
{
    std::string lines;
    for (const auto& [level, text] : m_entries) {
        if (level >= verbosity)
            lines += text + '\n';
    }
    return lines;
}

uint64_t ResultImportLogger::getMemSize() const
{
    constexpr uint64_t ofLogger = 16;
    constexpr uint64_t perEntry = 56;
    // A text whose capacity is below this adds nothing beyond the fixed share of its entry.
    constexpr uint64_t shortestCountedText = 32;

    uint64_t size = ofLogger;
    for (const auto& [level, text] : m_entries)
        size += perEntry + (text.capacity() >= shortestCountedText ? text.capacity() : 0);
    return size;
}
