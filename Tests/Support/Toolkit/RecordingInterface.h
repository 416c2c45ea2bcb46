#pragma once

#include "BVToolkitAPI/APIInterface.h"

#include <QString>

#include <mutex>
#include <string>
#include <vector>

namespace bv::test {

/// The toolkit's interface as tools see it: what they log is kept, and settings go to an INI file of the test's.
/// The first call of install registers it for the whole process.
class RecordingInterface : public bvtoolkit::APIInterface {
public:
    /// The process's one recorder, registered as the global interface; its lines are cleared.
    static RecordingInterface& install();

    void log(const QString& sender, LogType type, const QString& message) override;
    bool addTool(bvtoolkit::Tool*) override { return true; }
    void setCurrentStatus(const QString&) override {}
    void setErrorStatus(const QString&) override {}
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    std::shared_ptr<QSettings> createSettingsInstance() override;
    QWidget* getRootWidget() override { return nullptr; }

    struct Line {
        std::string sender;
        LogType type;
        std::string text;
    };

    /// The lines logged so far, which are forgotten.
    std::vector<Line> takeLines();
    /// The lines logged so far, which are kept.
    std::vector<Line> getLines();
    /// Only the texts.
    std::vector<std::string> takeTexts();

    QString settingsFile;

private:
    std::mutex m_mutex;
    std::vector<Line> m_lines;
};

} // namespace bv::test
