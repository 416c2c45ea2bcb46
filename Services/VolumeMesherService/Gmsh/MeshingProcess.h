#pragma once

#include <stdexcept>
#include <string>
#include <vector>

/// gmsh meshes in a copy of the service's process: a crash or an exception that gmsh cannot contain ends that copy,
/// and the run reports it, while the service and the session go on. The copy starts with the service's gmsh model,
/// options and size fields, meshes, and sends back its log lines while it works and then the nodes and elements of
/// every entity, which replace the mesh of the service's model. Node and element tags stay as gmsh gave them. The copy
/// runs under the bounds of a run (ForkedWork): one that reaches them ends with GmshCrash("gmsh needed more memory
/// than a run may hold, ... (BRAVINE_RUN_MEMORY_MIB)"), or the same of processor time.
namespace bv::tetMesher::gmsh {

/// A copy that ended without a mesh: gmsh crashed, reached a bound of a run, was ended, or could not be started. Its
/// text is a clause without a full stop, which the run's message goes on with the step that failed.
class GmshCrash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Ends the copy that meshes now, and every later one at once, with GmshCrash("gmsh was stopped ..."): for a service
/// that shuts down.
void cancelRuns();

/// Reads a mesh file that came from outside in a copy, under the same bounds, and writes gmsh's own form of it
/// (format 4.1, every element, nodes and elements numbered from 1) to `checkedPath`, which this process then opens
/// in its stead: a file whose numbers make gmsh's reader crash, or take memory or time without end, ends only the
/// copy. Throws GmshCrash for such an end, and std::runtime_error with gmsh's reason for a file that gmsh refuses.
void rewriteInCopy(const std::string& path, const std::string& checkedPath);

/// The lines that the copies logged since the logger started; `getLog` gives them after the service's own lines.
void appendRelayedLines(std::vector<std::string>& lines);
void clearRelayedLines();

/// The lines of this process's own gmsh logger only.
std::vector<std::string> getOwnLog();

} // namespace bv::tetMesher::gmsh
