#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bv::tetMesher {

class Application;

/// Turns gmsh's log into feedback while gmsh meshes: a thread reads the log once a second and drives the client's
/// progress bar; the stop shows a summary of the lines worth reading and keeps the surfaces that gmsh reported invalid.
class GmshLogMonitor {
public:
    explicit GmshLogMonitor(Application* application) : m_application(application) {}
    ~GmshLogMonitor();

    GmshLogMonitor(const GmshLogMonitor&) = delete;
    GmshLogMonitor& operator=(const GmshLogMonitor&) = delete;

    void startGmshLogger(bool verbose);
    void stopSurfaceLogger();
    void startVolumeLogger(bool verbose);
    void stopVolumeLogger();

    std::vector<std::string> getIntersections(int surface) const;
    const std::map<int, bool>& getInvalidSurfaces() const { return m_invalidSurfaces; }

    /// Cleared by the pipeline when it has reported a failure of the volume mesh itself.
    bool showSummary = true;

    /// The summaries of a phase's lines, which also record the invalid surfaces.
    std::string summarizeSurfaceLog(const std::vector<std::string>& lines);
    std::string summarizeVolumeLog(const std::vector<std::string>& lines);
    /// Word by word; a pattern word that begins with "%" captures one word of the line.
    static bool matchWords(const std::string& line, const std::string& pattern, std::vector<std::string>& captures);
    /// The percentage of the surface phase for one line, or -1.
    static double surfaceProgress(const std::string& line, int& subPhase, size_t curves, size_t surfaces);

private:
    void start(bool verbose, bool volume);
    std::vector<std::string> stop();
    void surfaceProgressLoop(bool verbose, size_t curves, size_t surfaces);
    void volumeProgressLoop(bool verbose);
    /// False when the phase ends before the next poll.
    bool waitForPoll();
    void echo(const std::vector<std::string>& lines, size_t first) const;
    void display(const std::string& text) const;

    Application* m_application;
    bool m_verbose = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_running = false;
    std::map<int, bool> m_invalidSurfaces;
    std::map<int, std::vector<std::string>> m_surfaceIntersections;
};

} // namespace bv::tetMesher
