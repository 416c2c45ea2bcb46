#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv {
class ChildProcess;
}

namespace bv::components {
class UiComponent;
}

namespace bv::getdp {

class SolverBase;

/// A line such as " 50% : Solving", which GetDP prints for its progress bar.
struct ProgressLine {
    int percentage = 0;
    std::string message;
};

/// A solver program and its arguments; `text` is the command line as the user reads it.
struct CommandLine {
    std::filesystem::path program;
    std::vector<std::string> arguments;

    std::string text() const;
};

/// The solver program could not be started.
class ProgramStartFailure : public std::runtime_error {
public:
    explicit ProgramStartFailure(const CommandLine& commandLine)
        : std::runtime_error("Unable to start " + commandLine.text()), m_commandLine(commandLine.text())
    {}
    const std::string& getCommandLine() const { return m_commandLine; }

private:
    std::string m_commandLine;
};

/// "getdp" in the deployment folder, else the one on PATH.
std::filesystem::path findGetdp(const std::filesystem::path& deploymentFolder);

/// Runs GetDP on model.pro in the folder with the resolution and post-operation ("model -solve <resolution> -post
/// <post-operation>", then the linear solver's options), until it ends. Throws ProgramStartFailure when it cannot be
/// started.
void GetdpCommandLine(SolverBase& solver, const std::string& resolution, const std::string& postOperation,
                      const std::filesystem::path& folder, components::UiComponent* ui);

/// Starts the program with the folder as current directory and one pipe for both its streams, reads what it prints
/// until it ends and keeps its exit code in the solver. False when it could not be started.
bool SolverProcessRunner(SolverBase& solver, const CommandLine& commandLine, const std::filesystem::path& folder,
                         components::UiComponent* ui);

/// Hands the program's output to `processOutputChunk` as whole lines; a line that a read splits waits for its end.
void readProcessOutput(SolverBase& solver, const ChildProcess& process, components::UiComponent* ui);

/// CR LF and a lone CR become LF.
void normalizeLineEnds(std::string& chunk);

std::optional<ProgressLine> parseProgressLine(std::string_view line);

/// One iteration of the iterative linear solve: a line such as "  12 KSP Residual norm 3.52e-04", which the solver
/// library prints and GetDP repeats after "Info    :".
struct ResidualLine {
    int iteration = 0;
    double residual = 0;
};
std::optional<ResidualLine> parseResidualLine(std::string_view line);

/// The linear solver's options. Conjugate gradients with an incomplete Cholesky preconditioner solve the symmetric
/// positive definite system of electrostatics in time that grows about linearly with its unknowns, where the direct
/// solver's grows with their square; the relative residual of 1e-10 keeps the potential within 1e-6 of the direct
/// solve's. The monitor prints the residuals from which progress is shown.
inline const std::vector<std::string> linearSolverOptions = {"-ksp_type", "cg",    "-pc_type",    "icc",
                                                             "-ksp_rtol", "1e-10", "-ksp_monitor"};
/// The decades by which the residual falls in a complete solve.
inline constexpr double linearSolverDecades = 10;

/// Progress lines move the progress bar (its text only when it changes), and so do the linear solver's residuals,
/// measured in decades of their fall; the other lines, each followed by LF, are shown as one output message and kept
/// in the solver's output.
void processOutputChunk(SolverBase& solver, std::string_view chunk, components::UiComponent* ui,
                        std::string& lastProgressText);

} // namespace bv::getdp
