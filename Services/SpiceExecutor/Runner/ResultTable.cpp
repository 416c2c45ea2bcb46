#include "SpiceExecutor/Runner/ResultTable.h"

#include <string_view>

namespace bv::spice {

namespace {

// Vectors that carry no result of their own: the connection of a voltage meter, and the current through the helper
// source "ediff<n>_nodes" with which ngspice measures the voltage between two nodes of a probe.
bool isHelperVector(const std::string& name)
{
    if (name == "voltagemeterconnection")
        return true;
    constexpr std::string_view prefix = "ediff", suffix = "_nodes#branch";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view number(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

void ResultTable::announce(const std::vector<std::string>& names)
{
    const std::lock_guard lock(m_mutex);
    m_columns.clear();
    for (const std::string& name : names) {
        if (isHelperVector(name)) {
            m_columns.push_back(nullptr);
            continue;
        }
        std::vector<double>& column = m_vectors[name];
        column.clear();
        m_columns.push_back(&column);
    }
}

void ResultTable::append(const std::vector<double>& values)
{
    const std::lock_guard lock(m_mutex);
    const size_t count = std::min(values.size(), m_columns.size());
    for (size_t index = 0; index < count; ++index) {
        if (m_columns[index])
            m_columns[index]->push_back(values[index]);
    }
}

void ResultTable::clear()
{
    const std::lock_guard lock(m_mutex);
    m_columns.clear();
    m_vectors.clear();
}

VectorTable ResultTable::copy() const
{
    const std::lock_guard lock(m_mutex);
    return m_vectors;
}

bool ResultTable::empty() const
{
    const std::lock_guard lock(m_mutex);
    return m_vectors.empty();
}

} // namespace bv::spice
