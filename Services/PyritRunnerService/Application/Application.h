#pragma once

#include "BVScriptHostLink/Service/ScriptRunnerApplication.h"

#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EntityBase;

namespace bv::pyrit {

/// Runs the Python scripts of the selected Pyrit solvers in ScriptHost, one after the other on a thread of their own,
/// and stores each script's output and the fields of the "result.vtu" that it writes.
class Application : public scripthost::ScriptRunnerApplication {
public:
    Application();
    ~Application() override;

    /// One solver's run, on the caller's thread.
    void runSingleSolver(const EntityInformation& solver, EntityBase& entity);

    /// The six fields of the result mesh: four scalars, then two vectors.
    static const std::vector<std::pair<std::string, bool>>& getResultQuantities();

private:
    void createSolver();
    void runSolver();
    std::optional<std::string> readScript(const EntityBase& solver);
    /// Takes the file, and hands it back unchanged.
    void addResult(const std::string& quantity, bool isVector, std::vector<char>& file, const EntityBase& solver);
};

} // namespace bv::pyrit
