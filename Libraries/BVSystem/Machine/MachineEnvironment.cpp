/*
 * Reads, edits and rewrites a file of variables. The constructor parses the lines into a sorted
 * map, and get, set and remove work on that map alone, so a change reaches the disk only through
 * save, which writes the whole file anew. formatLine and readValue are each other's reverse for
 * quoting. lookUp asks the process's environment first and otherwise parses the default file
 * afresh.
 */
#include "BVSystem/Machine/MachineEnvironment.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <cctype>
#include <sstream>

namespace bv {

namespace {

bool isName(std::string_view name)
{
    // The casts matter: the character functions are undefined for negative values, which a plain
    // char can hold.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    for (const char character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)) && character != '_')
            return false;
    return true;
}

std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // A character other than a blank exists here, so the second search succeeds too. "  a b "
    // gives first = 2 and last = 4, hence 3 characters: "a b".
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

/// A value in double or single quotes, or bare with surrounding blanks removed.
std::string readValue(std::string_view text)
{
    const std::string value = trimmed(text);
    // Single quotes keep everything between them as it stands, backslashes included.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.substr(1, value.size() - 2);
    // A value without a matching pair of double quotes keeps the quotes and backslashes it has.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value;
    std::string plain;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash is dropped and the character after it taken literally, so a\"b between
        // quotes becomes a"b. The bound keeps the closing quote from being taken: a backslash
        // right before it stays in the value.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        plain += value[i];
    }
    return plain;
}

std::filesystem::path fromVariable(const char* name, const char* fallback)
{
    const std::string path = OperatingSystem::getEnvironmentVariableString(name);
    // A variable that is set but empty counts as not set.
    return path.empty() ? std::filesystem::path(fallback) : std::filesystem::path(path);
}

} // namespace

std::filesystem::path MachineEnvironment::getDefaultPath()
{
    return fromVariable("BRAVINE_MACHINE_ENVIRONMENT", "/etc/bravine/environment");
}

std::filesystem::path MachineEnvironment::getSecretsPath()
{
    return fromVariable("BRAVINE_MACHINE_SECRETS", "/etc/bravine/secrets");
}

MachineEnvironment::MachineEnvironment(std::filesystem::path file) : m_file(std::move(file))
{
    std::error_code error;
    // When the check itself fails, reading goes on, so that the failure is reported instead of
    // passing for a missing file.
    if (!std::filesystem::exists(m_file, error) && !error)
        return;
    std::istringstream lines(FileSystem::readFile(m_file));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#' || content.front() == ';')
            continue;
        const size_t equals = content.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = trimmed(std::string_view(content).substr(0, equals));
        if (name.starts_with("export "))
            name = trimmed(std::string_view(name).substr(7));
        // The last line for a name wins. Lines with other names are skipped, and so are gone after
        // the next save.
        if (isName(name))
            m_values[name] = readValue(std::string_view(content).substr(equals + 1));
    }
}

std::optional<std::string> MachineEnvironment::get(const std::string& name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::nullopt : std::optional(found->second);
}

void MachineEnvironment::set(const std::string& name, const std::string& value)
{
    // Called for its checks alone, so that a bad name or value is refused before the map changes.
    formatLine(name, value);
    m_values[name] = value;
}

void MachineEnvironment::remove(const std::string& name)
{
    m_values.erase(name);
}

void MachineEnvironment::save(FileSystem::Access access) const
{
    std::string text;
    for (const auto& [name, value] : m_values)
        text += formatLine(name, value) + "\n";
    if (m_file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(m_file.parent_path(), error);
        if (error)
            throw FileWriteException("Cannot create the folder " + m_file.parent_path().string() + ": " +
                                     error.message());
    }
    FileSystem::replaceFile(m_file, text, access);
}

std::string MachineEnvironment::lookUp(const std::string& name)
{
    if (std::string value = OperatingSystem::getEnvironmentVariableString(name.c_str()); !value.empty())
        return value;
    // A file that cannot be read counts as one without the variable; callers get an empty string,
    // not an exception.
    try {
        return MachineEnvironment(getDefaultPath()).get(name).value_or("");
    } catch (const FileException&) {
        return {};
    }
}

std::string MachineEnvironment::formatLine(const std::string& name, const std::string& value)
{
    if (!isName(name))
        throw InvalidArgumentException("Not the name of a variable: " + name);
    // The length is given because the set itself contains a NUL, at which it would otherwise end.
    if (value.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos)
        throw InvalidArgumentException("The value of " + name + " holds a line break");
    std::string line = name + "=\"";
    for (const char character : value) {
        // The value a$b"c is written as "a\$b\"c".
        if (character == '"' || character == '\\' || character == '$')
            line += '\\';
        line += character;
    }
    return line + "\"";
}

} // namespace bv
