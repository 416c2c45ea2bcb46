#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace bv::spice {

/// The vectors of a run by name, each with its values in the order of the simulation points.
using VectorTable = std::map<std::string, std::vector<double>>;

/// The vectors that ngspice records, filled on the runner's thread and read when the run has ended.
///
/// ngspice announces the vectors of an analysis once and then sends each point with its values in the announced order,
/// so the names are resolved once per analysis and the points go by position.
class ResultTable {
public:
    /// The names of an analysis in ngspice's order. Their entries start again empty; others keep their values.
    void announce(const std::vector<std::string>& names);
    /// One value per announced vector, in the same order. Values beyond the announced ones are left out.
    void append(const std::vector<double>& values);
    void clear();

    VectorTable copy() const;
    bool empty() const;

private:
    mutable std::mutex m_mutex;
    VectorTable m_vectors;
    /// Per announced position, its entry, or null for a vector that is not recorded.
    std::vector<std::vector<double>*> m_columns;
};

} // namespace bv::spice
