#pragma once

#include "BVDbSetup/Export.h"
#include "BVSystem/Files/FileSystem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bv::dbsetup {

/// A YAML configuration file of the database server, as lines that are edited by their sections.
///
/// Keys are found by the indentation of their lines, so "path" under "systemLog" is not the "path" of another
/// section. An edit keeps every other line, its comments included, as it was.
class BV_DB_SETUP_EXPORT ConfigurationLines {
public:
    ConfigurationLines() = default;
    explicit ConfigurationLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    /// Reads a file; line ends may be LF or CR LF. Throws std::runtime_error naming the file when it cannot be read.
    static ConfigurationLines read(const std::filesystem::path& file);
    /// Replaces the file with LF line ends, whole or not at all. Throws std::runtime_error naming the file.
    void write(const std::filesystem::path& file, FileSystem::Access access = FileSystem::Access::Default) const;

    const std::vector<std::string>& getLines() const { return m_lines; }
    std::vector<std::string>& getLines() { return m_lines; }

    /// The value of a key such as {"net", "tls", "mode"}, without comment and quotes; empty when it is missing.
    std::optional<std::string> get(const std::vector<std::string>& path) const;
    /// Sets a key, adding what is missing of its sections at their end, or at the end of the file.
    void set(const std::vector<std::string>& path, const std::string& value);
    /// Whether a top-level section of that name exists.
    bool hasSection(const std::string& name) const;

    /// Whether the line, after its leading blanks (spaces only), begins with the key.
    static bool matchesKey(const std::string& line, std::string_view key);
    /// The value as YAML needs it: plain where that reads back equal, otherwise in double quotes.
    static std::string quoted(const std::string& value);
    /// Throws std::invalid_argument for a value with a line break or NUL, which would add lines to a file.
    static void requireSingleLine(std::string_view what, std::string_view value);

private:
    /// The line of a key directly below the lines [first, end), whose parent has the given indentation.
    std::optional<size_t> findChild(size_t first, size_t end, int parentIndent, const std::string& key) const;
    /// The first line after the section that starts at the header.
    size_t sectionEnd(size_t header) const;

    std::vector<std::string> m_lines;
};

} // namespace bv::dbsetup
