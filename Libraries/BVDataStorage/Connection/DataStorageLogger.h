#pragma once

#include <ostream>
#include <string_view>

namespace DataStorageAPI {

/// Writes the database driver's own log lines to a stream, which must outlive it.
class DataStorageLogger {
public:
    explicit DataStorageLogger(std::ostream* stream) : m_stream(stream) {}

    void operator()(std::string_view level, std::string_view domain, std::string_view message) const
    {
        *m_stream << '[' << level << '-' << domain << "] " << message << '\n';
    }

private:
    std::ostream* m_stream;
};

} // namespace DataStorageAPI
