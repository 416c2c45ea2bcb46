/*
 * Starts GetDP as a child process and follows its output line by line. SolverProcessRunner passes
 * each line to parseProgressLine: progress lines go to the progress display, the others are
 * collected for the message window and the outcome. The program may come from findGetdp, which
 * prefers a deployed copy. The UI pointer may be null; the output is collected all the same.
 */
#include "GetdpRunnerService/Run/SolverProcess.h"

#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <cctype>
#include <system_error>
#include <unistd.h>

namespace bv::getdp {

// "  42% : Solving" gives 42 and "Solving"; what stands between the percent sign and the colon is
// ignored. The number is not limited to 100.
std::optional<ProgressLine> parseProgressLine(std::string_view line)
{
    size_t position = 0;
    while (position < line.size() && std::isspace(static_cast<unsigned char>(line[position])))
        ++position;
    const size_t digits = position;
    int percentage = 0;
    // Nine digits at most keep the value within an int; a tenth digit then stands where '%' is
    // expected, and the line counts as ordinary output.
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

std::filesystem::path findGetdp(const std::filesystem::path& deploymentFolder)
{
    if (!deploymentFolder.empty()) {
        const std::filesystem::path deployed = deploymentFolder / "getdp";
        std::error_code error;
        // symlink_status does not follow links, so a dangling link still counts as deployed and is
        // returned, rather than passed over for the bare name.
        if (std::filesystem::exists(std::filesystem::symlink_status(deployed, error)))
            return deployed;
    }
    return "getdp";
}

SolverOutcome SolverProcessRunner(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::string& resolution, const std::string& postOperation, components::UiComponent* ui)
{
    ProcessOptions options;
    options.program = program;
    options.arguments = {"model", "-solve", resolution, "-post", postOperation};
    options.workingFolder = folder;
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;

    SolverOutcome outcome;
    // Composed before the start, so that a failed start can still report it. The arguments are
    // joined by plain blanks, without quoting.
    outcome.commandLine = program.string();
    for (const std::string& argument : options.arguments)
        outcome.commandLine += " " + argument;

    ChildProcess process;
    try {
        process = ChildProcess::start(options);
    } catch (const std::system_error&) {
        return outcome;
    }
    outcome.started = true;

    // Lines are shown in batches, so that a long run does not send one message per line.
    std::string pending;
    std::string lastProgressText;
    const auto flush = [&] {
        if (ui && !pending.empty())
            ui->displayMessage(pending);
        // Output is kept here and not per line, so whatever is still pending is missing from the
        // outcome until the next flush.
        outcome.output += pending;
        pending.clear();
    };
    while (std::optional<std::string> line = process.readLine()) {
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        if (const std::optional<ProgressLine> progress = parseProgressLine(*line); progress) {
            if (ui) {
                // The text is sent only when it changes, the percentage with every progress line.
                if (progress->message != lastProgressText)
                    ui->setProgressInformation(progress->message, false);
                ui->setProgress(progress->percentage);
            }
            lastProgressText = progress->message;
            // Progress lines do not enter the outcome's output.
            continue;
        }
        pending += *line + "\n";
        if (pending.size() >= 4096)
            flush();
    }
    // Passes on the last batch, which is usually below the 4096 bytes that trigger a flush in the
    // loop.
    flush();
    outcome.exitCode = process.wait();
    return outcome;
}

} // namespace bv::getdp
