#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bv::components {
class UiComponent;
}

namespace bv::getdp {

/// A line such as " 50% : Solving", which GetDP prints for its progress bar.
struct ProgressLine {
    int percentage = 0;
    std::string message;
};
std::optional<ProgressLine> parseProgressLine(std::string_view line);

/// What a GetDP run printed and how it ended.
struct SolverOutcome {
    std::string commandLine;
    bool started = false;
    int exitCode = 0;
    /// Everything but the progress lines, each followed by LF.
    std::string output;
};

/// "getdp" in the deployment folder, else the one on PATH.
std::filesystem::path findGetdp(const std::filesystem::path& deploymentFolder);

/// Runs GetDP on model.pro in the folder with the resolution and post-operation, and waits for its end. What it
/// prints goes to the client's output as it comes, and its progress lines move the progress bar.
SolverOutcome SolverProcessRunner(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::string& resolution, const std::string& postOperation, components::UiComponent* ui);

} // namespace bv::getdp
