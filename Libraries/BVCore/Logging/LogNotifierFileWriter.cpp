#include "BVCore/Logging/LogNotifierFileWriter.h"

#include "BVCore/Logging/Log.h"

#include <filesystem>

namespace bv {

LogNotifierFileWriter::LogNotifierFileWriter(const std::string& filePath) : m_stream(filePath)
{
    if (!m_stream.is_open())
        BV_LOG_ERROR("Unable to create file \"" << filePath << '"');
}

LogNotifierFileWriter::~LogNotifierFileWriter()
{
    LogDispatcher::instance().forgetReceiver(this);
}

std::string LogNotifierFileWriter::generateFileName(const std::string& baseName)
{
    std::string name = baseName + "_log.txt";
    for (int number = 1; std::filesystem::exists(name); ++number)
        name = baseName + "_log_" + std::to_string(number) + ".txt";
    return name;
}

void LogNotifierFileWriter::log(const LogMessage& message)
{
    const std::string line = message.toLine();
    const std::lock_guard lock(m_mutex);
    if (m_stream.is_open())
        m_stream << line << std::endl;
}

bool LogNotifierFileWriter::isOpen()
{
    const std::lock_guard lock(m_mutex);
    return m_stream.is_open();
}

void LogNotifierFileWriter::closeStream()
{
    const std::lock_guard lock(m_mutex);
    m_stream.close();
}

} // namespace bv
