/*
 * Runs GetDP as a child process and sorts what it prints into progress and output.
 * GetdpCommandLine composes the command line, clears the progress left in the solver and calls
 * SolverProcessRunner, which starts the child, reads it to the end and then waits for its exit
 * code. In between, readProcessOutput joins the raw chunks into whole lines, and
 * processOutputChunk tries each line as a residual, then as a progress line, and takes the rest as
 * output. The SolverBase carries the shared state: output, exit code, first residual and the
 * progress reached.
 */
#include "GetdpRunnerService/Run/SolverProcessRunner.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/DynamicLibrary.h"
#include "GetdpRunnerService/Problem/SolverBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace bv::getdp {

namespace {

/// The folder that this service's library was loaded from, where a deployment may place its own GetDP.
std::filesystem::path deploymentFolder()
{
    // A static object lies in the image of the library itself, so its address leads to the file
    // that holds this code; an object on the stack would not.
    static const char marker = 0;
    return DynamicLibrary::getFileContaining(&marker).parent_path();
}

} // namespace

std::string CommandLine::text() const
{
    std::string text = program.string();
    for (const std::string& argument : arguments)
        text += " " + argument;
    return text;
}

std::optional<ProgressLine> parseProgressLine(std::string_view line)
{
    size_t position = 0;
    while (position < line.size() && std::isspace(static_cast<unsigned char>(line[position])))
        ++position;
    const size_t digits = position;
    int percentage = 0;
    // Nine digits at most keep the sum within an int. With a tenth digit the loop stops in front
    // of a digit instead of '%', and the line is refused below.
    while (position < line.size() && std::isdigit(static_cast<unsigned char>(line[position])) && position - digits < 9)
        percentage = percentage * 10 + (line[position++] - '0');
    if (position == digits || position >= line.size() || line[position] != '%')
        return std::nullopt;
    const size_t colon = line.find(':', position + 1);
    if (colon == std::string_view::npos)
        return std::nullopt;
    size_t start = colon + 1;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
        ++start;
    return ProgressLine{percentage, std::string(line.substr(start))};
}

std::optional<ResidualLine> parseResidualLine(std::string_view line)
{
    constexpr std::string_view info = "Info";
    if (line.starts_with(info)) {
        // The first colon ends the prefix: "Info    : N: 13149" leaves " N: 13149", which then
        // fails for want of a number.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        line.remove_prefix(colon + 1);
    }
    const auto skipBlanks = [&line] {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
    };
    skipBlanks();
    ResidualLine result;
    // from_chars skips no blanks, hence the skipBlanks before each number, and it reports a number
    // too large for its type as an error.
    const auto [afterIteration, iterationError] =
        std::from_chars(line.data(), line.data() + line.size(), result.iteration);
    if (iterationError != std::errc() || result.iteration < 0)
        return std::nullopt;
    line.remove_prefix(afterIteration - line.data());
    constexpr std::string_view marker = " KSP Residual norm ";
    if (!line.starts_with(marker))
        return std::nullopt;
    line.remove_prefix(marker.size());
    skipBlanks();
    const auto [afterResidual, residualError] =
        std::from_chars(line.data(), line.data() + line.size(), result.residual);
    // from_chars also reads "nan" and "inf", which would spoil the logarithm taken of the residual
    // later.
    if (residualError != std::errc() || !std::isfinite(result.residual) || result.residual < 0)
        return std::nullopt;
    line.remove_prefix(afterResidual - line.data());
    skipBlanks();
    // Blanks may follow the residual, but any other text makes this an ordinary line, which stays
    // in the output.
    return line.empty() ? std::optional(result) : std::nullopt;
}

std::filesystem::path findGetdp(const std::filesystem::path& deploymentFolder)
{
    if (!deploymentFolder.empty()) {
        const std::filesystem::path deployed = deploymentFolder / "getdp";
        std::error_code error;
        // symlink_status does not follow a link, so a link named getdp counts as deployed even
        // when its target is gone. A lookup that fails counts as absent and does not throw.
        if (std::filesystem::exists(std::filesystem::symlink_status(deployed, error)))
            return deployed;
    }
    return "getdp";
}

void GetdpCommandLine(SolverBase& solver, const std::string& resolution, const std::string& postOperation,
                      const std::filesystem::path& folder, components::UiComponent* ui)
{
    CommandLine commandLine{findGetdp(deploymentFolder()), {"model", "-solve", resolution, "-post", postOperation}};
    commandLine.arguments.insert(commandLine.arguments.end(), linearSolverOptions.begin(), linearSolverOptions.end());
    solver.initialResidual.reset();
    // Below 0, so that even a first 0 % counts as an advance and reaches the bar.
    solver.solveProgress = -1;
    if (!SolverProcessRunner(solver, commandLine, folder, ui))
        throw ProgramStartFailure(commandLine);
}

bool SolverProcessRunner(SolverBase& solver, const CommandLine& commandLine, const std::filesystem::path& folder,
                         components::UiComponent* ui)
{
    ProcessOptions options;
    options.program = commandLine.program;
    options.arguments = commandLine.arguments;
    options.workingFolder = folder;
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    ChildProcess process;
    try {
        // The problem is generated, but it carries the user's expressions and reads the files that he names.
        scripthost::Sandbox::confineSolver(options, {});
        process = scripthost::Sandbox::start(options);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("GetDP cannot be started: " << error.what());
        return false;
    }
    // The output is read to its end before the wait: a child that fills the pipe blocks until
    // someone reads, and waiting first could then last forever.
    readProcessOutput(solver, process, ui);
    solver.exitCode = process.wait();
    // A run that ends with an error code was still started, so the result stays true; the caller
    // learns of the failure from exitCode and endDescription.
    if (solver.exitCode != 0)
        solver.endDescription = scripthost::Sandbox::describeEndOf(process, solver.exitCode);
    return true;
}

void readProcessOutput(SolverBase& solver, const ChildProcess& process, components::UiComponent* ui)
{
    std::string lastProgressText;
    // Text with LF line ends whose last line has not ended yet.
    std::string pending;
    bool endedWithCarriageReturn = false;
    while (std::optional<std::string> chunk = process.readChunk()) {
        // The LF of a CR LF that the read split belongs to the line that the CR ended.
        if (endedWithCarriageReturn && chunk->front() == '\n')
            chunk->erase(0, 1);
        if (chunk->empty())
            continue;
        // Taken before the line ends are normalized, since afterwards the CR is an LF and can no
        // longer be told apart.
        endedWithCarriageReturn = chunk->back() == '\r';
        normalizeLineEnds(*chunk);
        pending += *chunk;
        // After "one\ntw" the line "one" goes on and "tw" stays in `pending` for the next chunk.
        const size_t end = pending.find_last_of('\n');
        if (end == std::string::npos)
            continue;
        processOutputChunk(solver, std::string_view(pending).substr(0, end + 1), ui, lastProgressText);
        pending.erase(0, end + 1);
    }
    // The program may end without a last line end; what is left is then a line too.
    if (!pending.empty())
        processOutputChunk(solver, pending, ui, lastProgressText);
}

void normalizeLineEnds(std::string& chunk)
{
    std::string normal;
    normal.reserve(chunk.size());
    for (size_t index = 0; index < chunk.size(); ++index) {
        if (chunk[index] != '\r') {
            normal += chunk[index];
            continue;
        }
        normal += '\n';
        if (index + 1 < chunk.size() && chunk[index + 1] == '\n')
            ++index;
    }
    chunk = std::move(normal);
}

void processOutputChunk(SolverBase& solver, std::string_view chunk, components::UiComponent* ui,
                        std::string& lastProgressText)
{
    std::string shown;
    size_t start = 0;
    while (start < chunk.size()) {
        // Without a further LF, find gives npos, and the minimum makes the line end with the
        // chunk.
        const size_t end = std::min(chunk.find('\n', start), chunk.size());
        const std::string_view line = chunk.substr(start, end - start);
        start = end + 1;
        if (const std::optional<ResidualLine> iteration = parseResidualLine(line)) {
            // Iteration 0 begins a new solve, so the fall is measured afresh and the bar may go
            // back. A first residual of another number serves as the start as well.
            if (iteration->iteration == 0 || !solver.initialResidual) {
                solver.initialResidual = iteration->residual;
                solver.solveProgress = -1;
            }
            // The fall of the residual in decades, against the fall at which the solve ends.
            const double fallen = iteration->residual > 0 && *solver.initialResidual > 0
                                      ? std::log10(*solver.initialResidual / iteration->residual)
                                      : 0.0;
            // From 10 to 1e-4 the residual falls 5 decades, which is 50 % of 10. A residual above
            // the first one gives a negative fall, which the clamp turns into 0.
            const int percentage = static_cast<int>(std::clamp(100.0 * fallen / linearSolverDecades, 0.0, 100.0));
            // Every iteration is printed twice and a solve takes hundreds: each message to the client costs a request.
            constexpr char solving[] = "Solving the linear system";
            if (ui && lastProgressText != solving)
                ui->setProgressInformation(solving, false);
            if (ui && percentage > solver.solveProgress)
                ui->setProgress(percentage);
            solver.solveProgress = std::max(solver.solveProgress, percentage);
            lastProgressText = solving;
            continue;
        }
        if (const std::optional<ProgressLine> progress = parseProgressLine(line)) {
            if (ui) {
                if (progress->message != lastProgressText)
                    ui->setProgressInformation(progress->message, false);
                ui->setProgress(progress->percentage);
            }
            lastProgressText = progress->message;
            continue;
        }
        shown.append(line).append("\n");
    }
    // A chunk of progress lines alone has nothing to show.
    if (ui && !shown.empty())
        ui->displayMessage(shown);
    solver.output << shown;
}

} // namespace bv::getdp
