/*
 * Edits a YAML file as a list of text lines instead of a parsed tree, so lines that an edit does
 * not touch keep their text. get() and set() walk a key path level by level: findChild() finds the
 * key's line in a range, and sectionEnd() narrows the range to that key's section for the next
 * level. They look at lines through stripComment(), so blank and comment lines do not count as
 * content. Changes stay in memory until write() replaces the file.
 */
#include "BVDbSetup/Configuration/ConfigurationLines.h"

#include "BVDbSetup/Configuration/YamlLine.h"

#include <sstream>
#include <stdexcept>

namespace bv::dbsetup {

namespace {

// Text without a character other than a space would give npos, which becomes -1, so callers skip
// empty lines first.
int indentOf(const std::string& text)
{
    return static_cast<int>(text.find_first_not_of(' '));
}

} // namespace

ConfigurationLines ConfigurationLines::read(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = FileSystem::readFile(file);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + error.what());
    }
    ConfigurationLines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // getline() cuts at LF only; a CR left behind would become part of the line's value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.m_lines.push_back(std::move(line));
    }
    return lines;
}

void ConfigurationLines::write(const std::filesystem::path& file, FileSystem::Access access) const
{
    std::string text;
    // The last line gets a line end too, even if the file that was read had none.
    for (const std::string& line : m_lines)
        text += line + "\n";
    try {
        FileSystem::replaceFile(file, text, access);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot write " + file.string() + ": " + error.what());
    }
}

// This is a prefix test: "net" also matches "network:". findChild() therefore adds the colon and
// checks the character after it.
bool ConfigurationLines::matchesKey(const std::string& line, std::string_view key)
{
    const size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && std::string_view(line).substr(first).starts_with(key);
}

std::string ConfigurationLines::quoted(const std::string& value)
{
    // "8080" stays plain, while C:\data has a colon and a backslash and becomes "C:\\data". Blanks
    // at either end need quotes because yamlScalar() trims plain text.
    const bool plain = !value.empty() && value.find_first_of("\"'#:{}[],&*!|>%@`\\") == std::string::npos &&
                       value.front() != ' ' && value.back() != ' ' && value.front() != '-' && value.front() != '?';
    if (plain)
        return value;
    std::string text = "\"";
    for (const char character : value) {
        if (character == '"' || character == '\\')
            text += '\\';
        text += character;
    }
    return text + "\"";
}

void ConfigurationLines::requireSingleLine(std::string_view what, std::string_view value)
{
    // The length 3 keeps the NUL in the set; a view made from the bare literal would end before
    // it.
    if (value.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos)
        throw std::invalid_argument(std::string(what) + " must not hold a line break");
}

size_t ConfigurationLines::sectionEnd(size_t header) const
{
    const int indent = indentOf(stripComment(m_lines[header]));
    size_t end = header + 1;
    for (size_t i = header + 1; i < m_lines.size(); ++i) {
        const std::string text = stripComment(m_lines[i]);
        if (text.empty())
            continue;
        if (indentOf(text) <= indent)
            break;
        // Moves only past content, so blank and comment lines after the last child stay outside
        // and set() inserts ahead of them. With the header at 0, a child at 1, a blank at 2 and
        // the next section at 3, the result is 2.
        end = i + 1;
    }
    return end;
}

std::optional<size_t> ConfigurationLines::findChild(size_t first, size_t end, int parentIndent,
                                                    const std::string& key) const
{
    int childIndent = -1;
    for (size_t i = first; i < end; ++i) {
        const std::string text = stripComment(m_lines[i]);
        if (text.empty())
            continue;
        const int indent = indentOf(text);
        if (indent <= parentIndent)
            break;
        // The first content line fixes the indentation of the direct children; deeper lines belong
        // to them and are passed over.
        if (childIndent < 0)
            childIndent = indent;
        if (indent == childIndent && matchesKey(text, key + ":") &&
            (text.size() == indent + key.size() + 1 || text[indent + key.size() + 1] == ' '))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> ConfigurationLines::get(const std::vector<std::string>& path) const
{
    size_t first = 0, end = m_lines.size();
    int parentIndent = -1;
    for (size_t level = 0; level < path.size(); ++level) {
        const std::optional<size_t> line = findChild(first, end, parentIndent, path[level]);
        if (!line)
            return std::nullopt;
        const std::string text = stripComment(m_lines[*line]);
        // A key that only opens a section gives an empty string, not nullopt.
        if (level + 1 == path.size())
            return yamlScalar(text.substr(text.find(':') + 1));
        parentIndent = indentOf(text);
        first = *line + 1;
        end = sectionEnd(*line);
    }
    return std::nullopt;
}

bool ConfigurationLines::hasSection(const std::string& name) const
{
    return findChild(0, m_lines.size(), -1, name).has_value();
}

void ConfigurationLines::set(const std::vector<std::string>& path, const std::string& value)
{
    size_t first = 0, end = m_lines.size();
    int parentIndent = -1;
    for (size_t level = 0; level < path.size(); ++level) {
        const bool last = level + 1 == path.size();
        const std::optional<size_t> line = findChild(first, end, parentIndent, path[level]);
        if (!line) {
            // The children of this section are indented as its existing ones, or by two more than the section.
            int indent = parentIndent + 2;
            for (size_t i = first; i < end; ++i)
                if (const std::string text = stripComment(m_lines[i]); !text.empty()) {
                    if (indentOf(text) > parentIndent)
                        indent = indentOf(text);
                    break;
                }
            // At top level the sum above would be -1 + 2 = 1, but these keys start in the first
            // column.
            if (parentIndent < 0)
                indent = 0;
            std::vector<std::string> added;
            // Setting {"net", "tls", "mode"} to x below a childless "net:" adds "  tls:" and "
            // mode: x".
            for (size_t missing = level; missing < path.size(); ++missing, indent += 2)
                added.push_back(std::string(indent, ' ') + path[missing] + ":" +
                                (missing + 1 == path.size() ? " " + quoted(value) : ""));
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(end), added.begin(), added.end());
            return;
        }
        const std::string text = stripComment(m_lines[*line]);
        const int indent = indentOf(text);
        if (last) {
            // An equal value leaves the line as written, with its own quoting.
            if (get(path) != value) {
                // The stripped text is a prefix of the line, so the rest is the comment with the
                // blanks before it.
                const std::string comment = m_lines[*line].substr(text.size());
                m_lines[*line] = std::string(indent, ' ') + path[level] + ": " + quoted(value) + comment;
            }
            return;
        }
        parentIndent = indent;
        first = *line + 1;
        end = sectionEnd(*line);
    }
}

} // namespace bv::dbsetup
