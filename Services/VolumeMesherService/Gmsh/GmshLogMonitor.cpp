/*
 * Runs one polling thread per meshing phase and evaluates the phase's whole log when it ends. A
 * start call begins gmsh's logger and launches the surface or the volume loop, which wakes each
 * second, looks at the lines it has not yet seen and moves the progress bar. The stop call clears
 * m_running under the mutex, wakes and joins the thread, and only then reads the log for the
 * summary, which also records the invalid surfaces. Each start needs its stop before the next one,
 * because assigning to a std::thread that is still joinable ends the program.
 */
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"

#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace bv::tetMesher {

namespace {

bool startsWith(const std::string& line, std::string_view prefix)
{
    return line.starts_with(prefix);
}

/// In the summaries, a prefix counts only when the line holds more than it.
bool beginsWithPrefix(const std::string& line, std::string_view prefix)
{
    return line.size() > prefix.size() && line.starts_with(prefix);
}

// Reads the number at the start of the text and ignores what follows: " 12 (Line)" gives 12. Text
// without a number, or with one too large, gives 0, because from_chars then leaves the value
// alone.
int64_t leadingInteger(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Works as leadingInteger does, for decimals: " 4.2 (x)" gives 4.2, and text without a number
// gives 0.
double leadingNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// A surface tag that the log names; one that is no 32-bit integer fails the run.
int surfaceTag(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        throw std::runtime_error("gmsh named an invalid surface: " + std::string(text));
    return value;
}

} // namespace

// Covers a phase that was never stopped, for example when an exception left the run. Destroying a
// joinable thread would end the program, so it is told to finish and joined; no summary is shown.
GmshLogMonitor::~GmshLogMonitor()
{
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_running = false;
        }
        m_stopped.notify_all();
        m_thread.join();
        // An exception that left the destructor would end the program as well.
        try {
            gmsh::stopLogger();
        } catch (...) {
        }
    }
}

// Without an application or a client the text is dropped. The polling thread calls this too,
// through echo.
void GmshLogMonitor::display(const std::string& text) const
{
    if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
        ui->displayMessage(text);
}

void GmshLogMonitor::start(bool verbose, bool volume)
{
    m_verbose = verbose;
    showSummary = true;
    gmsh::startLogger();
    // The counts are the totals that surfaceProgress divides by, taken before the thread starts.
    // The volume loop has no use for them.
    const size_t curves = volume ? 0 : gmsh::getEntities(1).size();
    const size_t surfaces = volume ? 0 : gmsh::getEntities(2).size();
    {
        // This has to be set before the thread exists, or its first waitForPoll would see a
        // finished phase and leave at once.
        const std::lock_guard lock(m_mutex);
        m_running = true;
    }
    if (volume)
        m_thread = std::thread([this, verbose] { volumeProgressLoop(verbose); });
    else
        m_thread = std::thread([this, verbose, curves, surfaces] { surfaceProgressLoop(verbose, curves, surfaces); });
}

std::vector<std::string> GmshLogMonitor::stop()
{
    {
        // Changing the flag under the mutex means the thread cannot test it, miss the notification
        // and then sleep on.
        const std::lock_guard lock(m_mutex);
        m_running = false;
    }
    // The thread waits on the condition, so a short mesh does not wait out a whole poll interval.
    m_stopped.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // The thread has ended, so this is the complete log; it must be read before the logger stops.
    std::vector<std::string> lines = gmsh::getLog();
    gmsh::stopLogger();
    return lines;
}

void GmshLogMonitor::startGmshLogger(bool verbose)
{
    start(verbose, false);
}
void GmshLogMonitor::startVolumeLogger(bool verbose)
{
    start(verbose, true);
}

void GmshLogMonitor::stopSurfaceLogger()
{
    // The summary is made even when it will not be shown, since making it records the invalid
    // surfaces.
    const std::string summary = summarizeSurfaceLog(stop());
    if (!summary.empty() && showSummary)
        display(summary);
}

void GmshLogMonitor::stopVolumeLogger()
{
    const std::string summary = summarizeVolumeLog(stop());
    if (!summary.empty() && showSummary)
        display(summary);
}

// The wait returns the condition's value: a timeout in a running phase gives false, and so true
// here. The first poll comes a full second after the start, so a shorter phase reports no
// progress.
bool GmshLogMonitor::waitForPoll()
{
    std::unique_lock lock(m_mutex);
    return !m_stopped.wait_for(lock, std::chrono::seconds(1), [this] { return !m_running; });
}

// Shows only the lines from first on, which the caller sets to the number already handled, so none
// appears twice.
void GmshLogMonitor::echo(const std::vector<std::string>& lines, size_t first) const
{
    std::string text;
    for (size_t i = first; i < lines.size(); ++i) {
        if (startsWith(lines[i], "Progress:"))
            continue;
        if (!text.empty())
            text += "\n";
        text += "\t" + lines[i];
    }
    display(text + "\n");
}

// Curves fill 0 to 40 percent and surfaces 40 to 100, taking the number in the line as its place
// among the total. Curve 5 of 20 gives 5 * 40 / 20 = 10; surface 3 of 12 gives 3 * 60 / 12 + 40 =
// 55. A total of 0 gives -1 instead of a division by zero.
double GmshLogMonitor::surfaceProgress(const std::string& line, int& subPhase, size_t curves, size_t surfaces)
{
    constexpr std::string_view curve = "Info: Meshing curve ";
    constexpr std::string_view surface = "Info: Meshing surface ";
    if (subPhase == 1 && startsWith(line, curve))
        return curves == 0 ? -1 : double(leadingInteger(std::string_view(line).substr(curve.size()))) * 40 / curves;
    if (startsWith(line, surface)) {
        // From the first surface on, curve lines no longer count.
        subPhase = 2;
        return surfaces == 0
                   ? -1
                   : double(leadingInteger(std::string_view(line).substr(surface.size()))) * 60 / surfaces + 40;
    }
    return -1;
}

void GmshLogMonitor::surfaceProgressLoop(bool verbose, size_t curves, size_t surfaces)
{
    try {
        size_t processed = 0;
        int subPhase = 1;
        int sent = 0;
        components::UiComponent* const ui = m_application ? m_application->getUiComponent() : nullptr;
        while (waitForPoll()) {
            const std::vector<std::string> lines = gmsh::getLog();
            if (lines.size() <= processed)
                continue;
            double best = -1;
            for (size_t i = processed; i < lines.size(); ++i)
                best = std::max(best, surfaceProgress(lines[i], subPhase, curves, surfaces));
            if (verbose)
                echo(lines, processed);
            processed = lines.size();
            // Rounds to the nearest percent and sends only a rise, so the bar never moves back;
            // best stays -1 when no new line told of progress.
            if (const int percentage = int(best + 0.5); best >= 0 && percentage > sent) {
                sent = percentage;
                if (ui)
                    ui->setProgress(percentage);
            }
        }
    } catch (...) {
        // The log cannot be read now; the stop reads it again, and the run goes on without progress.
    }
}

void GmshLogMonitor::volumeProgressLoop(bool verbose)
{
    // An exception that left the thread's function would end the program; here it ends only the
    // progress display.
    try {
        size_t processed = 0;
        double largest = 1.0;
        double last = 0.0;
        bool optimizing = false;
        int sent = 0;
        components::UiComponent* const ui = m_application ? m_application->getUiComponent() : nullptr;
        constexpr std::string_view radius = "nodes created - worst tet radius";
        while (waitForPoll()) {
            const std::vector<std::string> lines = gmsh::getLog();
            if (lines.size() <= processed)
                continue;
            // Once the optimization has begun the radius is no longer followed, but new lines are
            // still echoed below.
            for (size_t i = processed; i < lines.size() && !optimizing; ++i) {
                const std::string& line = lines[i];
                if (const size_t at = line.find(radius); at != std::string::npos) {
                    last = leadingNumber(std::string_view(line).substr(at + radius.size()));
                    // The largest radius so far stands for 0 percent. A new maximum changes the
                    // scale and can lower the result, which the comparison with sent holds back.
                    largest = std::max(largest, last);
                } else if (line == "Info: Optimizing mesh..." || line.find("Info: Improving") != std::string::npos) {
                    optimizing = true;
                    if (ui) {
                        ui->setProgress(100);
                        ui->setProgressInformation("Optimizing mesh", true);
                    }
                }
            }
            if (verbose)
                echo(lines, processed);
            processed = lines.size();
            // With largest at 1 its logarithm is 0 and could not divide. For a largest radius of
            // 16, a last one of 4 gives 50 percent and one of 2 gives 75.
            if (!optimizing && largest > 1) {
                // The worst radius falls towards 1 as the mesh is refined: the log of it measures what remains.
                const int percentage = int(100 - std::log(std::max(last, 1.0)) * 100 / std::log(largest) + 0.5);
                if (percentage > sent) {
                    sent = percentage;
                    if (ui)
                        ui->setProgress(percentage);
                }
            }
        }
    } catch (...) {
    }
}

std::string GmshLogMonitor::summarizeSurfaceLog(const std::vector<std::string>& lines)
{
    std::string summary;
    for (const std::string& line : lines) {
        // The surface is the last word of the line: "... remain invalid in surface 12" marks
        // surface 12.
        if (beginsWithPrefix(line, "Warning: ") && line.find("remain invalid in surface") != std::string::npos)
            m_invalidSurfaces[surfaceTag(std::string_view(line).substr(line.rfind(' ') + 1))] = true;
        // Progress and per-entity lines are dropped even in verbose mode; the other Info lines
        // only outside it. Warnings and errors stay.
        if (beginsWithPrefix(line, "Progress: ") || beginsWithPrefix(line, "Info: Meshing ") ||
            beginsWithPrefix(line, "Info: Done meshing ") || (!m_verbose && beginsWithPrefix(line, "Info:")))
            continue;
        summary += "\t" + line + "\n";
    }
    return summary;
}

std::string GmshLogMonitor::summarizeVolumeLog(const std::vector<std::string>& lines)
{
    std::string summary;
    for (const std::string& line : lines) {
        if (beginsWithPrefix(line, "Error: ")) {
            std::vector<std::string> captures;
            // A match gives the surface and the intersection as two words. An intersection text
            // with blanks in it has too many words, and the line then falls to the "on surface"
            // branch, which records the surface alone.
            if (matchWords(line,
                           "Error: Invalid boundary mesh (segment-facet intersection) on surface %s intersection %s",
                           captures)) {
                const int surface = int(leadingInteger(captures[0]));
                m_invalidSurfaces[surface] = true;
                m_surfaceIntersections[surface].push_back(captures[1]);
            } else if (const size_t at = line.find("on surface"); at != std::string::npos) {
                // The 10 is the length of "on surface"; surfaceTag skips the blank after it.
                m_invalidSurfaces[surfaceTag(std::string_view(line).substr(at + 10))] = true;
            }
        }
        // Error lines get here as well, so a recorded error is also shown.
        if (beginsWithPrefix(line, "Progress: ") || line.find("< quality <") != std::string::npos ||
            (!m_verbose && beginsWithPrefix(line, "Info:")))
            continue;
        summary += "\t" + line + "\n";
    }
    return summary;
}

// Both texts must run out of words together. Blanks between words may differ in number. After a
// mismatch captures can hold the words taken so far, so use it only when the result is true.
bool GmshLogMonitor::matchWords(const std::string& line, const std::string& pattern, std::vector<std::string>& captures)
{
    // A line with blanks after its last word does not match.
    if (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        return false;
    std::istringstream lineWords(line);
    std::istringstream patternWords(pattern);
    std::string word;
    std::string expected;
    captures.clear();
    while (true) {
        const bool hasWord = bool(lineWords >> word);
        const bool hasExpected = bool(patternWords >> expected);
        if (!hasWord || !hasExpected)
            return hasWord == hasExpected;
        if (expected.starts_with('%'))
            captures.push_back(word);
        else if (word != expected)
            return false;
    }
}

// Returns a copy, empty for a surface without recorded intersections. Such a surface can still be
// among the invalid ones.
std::vector<std::string> GmshLogMonitor::getIntersections(int surface) const
{
    const auto found = m_surfaceIntersections.find(surface);
    return found != m_surfaceIntersections.end() ? found->second : std::vector<std::string>();
}

} // namespace bv::tetMesher
