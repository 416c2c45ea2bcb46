/*
 * Keeps log records in a queue bounded by a record count and a byte budget. `add` shortens an
 * oversized text, appends the record and then drops from the front through `takeOldest`, which
 * also hands records to a reader.
 */
#include "LoggerService/RecordBuffer.h"

namespace bv::logger {
namespace {

size_t bytesOf(const LogMessage& record)
{
    return record.getText().size() + record.getServiceName().size() + record.getFunctionName().size() +
           record.getUserName().size() + record.getProjectName().size();
}

/// Cuts between two characters of UTF-8.
std::string shorten(const std::string& text, size_t length)
{
    while (length > 0 && (text[length] & 0xC0) == 0x80)
        --length;
    return text.substr(0, length) + "...";
}

} // namespace

void RecordBuffer::add(LogMessage record)
{
    if (const size_t longest = m_maxBytes / 32; record.getText().size() > longest)
        record.setText(shorten(record.getText(), longest));

    m_bytes += bytesOf(record);
    m_records.push_back(std::move(record));
    while (m_records.size() > m_maxRecords || m_bytes > m_maxBytes)
        takeOldest();
}

std::optional<LogMessage> RecordBuffer::takeOldest()
{
    if (m_records.empty())
        return std::nullopt;

    // Counted before the move, which may empty the strings; counted later, too little would be
    // subtracted and m_bytes would drift upwards.
    m_bytes -= bytesOf(m_records.front());
    LogMessage oldest = std::move(m_records.front());
    m_records.pop_front();
    return oldest;
}

} // namespace bv::logger
