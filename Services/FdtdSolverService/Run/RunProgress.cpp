/*
 * Turns the text that openEMS prints into a percentage that only grows within a run. Each piece
 * goes from observe to the parser, whose last level is measured against the end criterion. The
 * parser and the maximum are shared between threads under one mutex. Calling begin clears both but
 * keeps the criterion.
 */
#include "FdtdSolverService/Run/RunProgress.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace bv::fdtd {

namespace {

const std::regex& energyRecord()
{
    static const std::regex pattern(
        R"(Energy:\s*~?[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?\s*\(\s*([+-]?)\s*((?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)\s*dB\s*\))");
    return pattern;
}

std::optional<double> toDouble(const std::string& text)
{
    // strtod follows the thread's locale, where a decimal comma would end "17.45" at 17, so the C
    // locale is set just for this call.
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const locale_t previous = uselocale(classic);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    const bool good = errno != ERANGE && end == text.c_str() + text.size();
    uselocale(previous);
    return good ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void OpenEmsProgressParser::reset()
{
    m_buffer.clear();
    m_lastEnergyDb.reset();
}

void OpenEmsProgressParser::processOutput(const std::string& text)
{
    m_buffer += text;
    for (std::sregex_iterator match(m_buffer.begin(), m_buffer.end(), energyRecord()), end; match != end; ++match) {
        if (const std::optional<double> level = toDouble((*match)[1].str() + (*match)[2].str()))
            m_lastEnergyDb = level;
    }
    if (m_buffer.size() <= 6)
        return;
    // An unfinished record is kept whole; otherwise 6 characters stay, the longest possible
    // beginning of a split "Energy:".
    const size_t last = m_buffer.rfind("Energy:");
    if (last != std::string::npos && m_buffer.find(')', last) == std::string::npos)
        m_buffer.erase(0, last);
    else
        m_buffer.erase(0, m_buffer.size() - 6);
}

std::optional<int> RunProgress::progressFor(double levelDb, double endDb)
{
    if (!std::isfinite(endDb) || endDb == 0)
        return std::nullopt;
    // For -17.45 dB and an end of -50 dB the share is 65.1, cut to 65, which gives 35.
    const double share = (endDb - levelDb) * 100.0 / endDb;
    const int progress = 100 - static_cast<int>(std::trunc(share));
    return std::min(progress, 100);
}

void RunProgress::begin()
{
    const std::lock_guard lock(m_mutex);
    m_parser.reset();
    m_maxProgress = 0;
}

void RunProgress::setEndCriterion(double level)
{
    const std::lock_guard lock(m_mutex);
    m_endCriterionDb = 10 * std::log10(level);
}

void RunProgress::observe(const std::string& text)
{
    std::optional<int> report;
    {
        const std::lock_guard lock(m_mutex);
        m_parser.processOutput(text);
        const std::optional<double> level = m_parser.getLastEnergyDb();
        if (!level)
            return;
        const std::optional<int> progress = progressFor(*level, m_endCriterionDb);
        if (progress && *progress > m_maxProgress) {
            m_maxProgress = *progress;
            report = progress;
        }
    }
    // Called after the lock is released, so a slow or re-entrant receiver cannot block the other
    // thread.
    if (report && m_report)
        m_report(*report);
}

} // namespace bv::fdtd
