/*
 * Keeps what tools log in one process-wide list, which a mutex guards because tools such as
 * Backend Info log from worker threads too. install empties the list, so a test starts without the
 * lines of the one before.
 */
#include "Support/Toolkit/RecordingInterface.h"

#include <QSettings>

namespace bv::test {

RecordingInterface& RecordingInterface::install()
{
    static RecordingInterface recorder;
    bvtoolkit::intern::getGlobalInterface(&recorder);
    recorder.takeLines();
    return recorder;
}

void RecordingInterface::log(const QString& sender, LogType type, const QString& message)
{
    std::lock_guard lock(m_mutex);
    m_lines.push_back({sender.toStdString(), type, message.toStdString()});
}

std::shared_ptr<QSettings> RecordingInterface::createSettingsInstance()
{
    // Each call makes a new object on the same file, so settingsFile must be set first.
    return std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
}

std::vector<RecordingInterface::Line> RecordingInterface::takeLines()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_lines, {});
}

std::vector<RecordingInterface::Line> RecordingInterface::getLines()
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> RecordingInterface::takeTexts()
{
    std::vector<std::string> texts;
    for (Line& line : takeLines()) {
        texts.push_back(std::move(line.text));
    }
    return texts;
}

} // namespace bv::test
