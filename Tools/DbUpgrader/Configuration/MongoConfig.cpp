/*
 * Reads a database server's configuration file into the fields of MongoConfig and derives from it
 * the file for the temporary servers. The constructor finds the program and the file, extract()
 * passes each line through Scanner, which fills the fields and gathers the lines to keep, and
 * writeUpgradeConfig() writes those lines out with one setting added where it is absent. So
 * extract() has to run before anything that uses content or the addresses, while
 * installedVersion() needs only the constructor.
 */
#include "DbUpgrader/Configuration/MongoConfig.h"

#include "BVCore/Logging/SecretMasking.h"
#include "BVDbSetup/Configuration/YamlLine.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "DbUpgrader/Log/UpgradeLog.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace bv::upgrader {

namespace fs = std::filesystem;
using dbsetup::stripComment;
using dbsetup::yamlScalar;

namespace {

std::string trimmedRight(std::string text)
{
    // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : trimmedRight(text.substr(first));
}

// Counts spaces only, since YAML does not allow tabs for indentation. A line of nothing but spaces
// counts as 0.
size_t indentOf(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? 0 : first;
}

/// The position of the colon that ends a key: one followed by a blank or by the end of the line, so that the colon of
/// a URL inside a value is not taken for it. Failing that, a colon right after a plain key, as in "port:27017".
size_t keyColon(const std::string& text)
{
    // In "port:27017" no colon is followed by a blank, so the search falls through to the
    // plain-key test below, which accepts the colon at 4.
    for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1))
        if (colon + 1 == text.size() || text[colon + 1] == ' ' || text[colon + 1] == '\t')
            return colon;
    const size_t first = text.find_first_not_of(' ');
    const size_t colon = text.find(':');
    if (first == std::string::npos || colon == std::string::npos || colon == first)
        return std::string::npos;
    // A character such as "-", a quote or a blank before the colon means that this is no plain
    // key. The cast is needed because isalnum is undefined for negative char values.
    for (size_t i = first; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_')
            return std::string::npos;
    return colon;
}

bool exists(const std::string& path)
{
    // A missing file gives false without an error. Other failures, such as a folder that may not
    // be searched, are thrown, so that they are not reported as a missing file.
    std::error_code error;
    const bool found = fs::exists(path, error);
    if (error)
        throw fs::filesystem_error("exists", path, error);
    return found;
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream stream(FileSystem::readFile(path));
    for (std::string line; std::getline(stream, line);) {
        // Files with Windows line ends lose the carriage return here, which would otherwise end up
        // in the values.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

/// The scan's state: the sections that enclose the current line, and the journal section while it is open.
class Scanner {
public:
    explicit Scanner(MongoConfig& config) : m_config(config) {}

    // Handles one line: it leaves the sections that the line's indentation ends, builds the dotted
    // path, and then keeps or drops the line. Lines are kept in their original text with comments,
    // since the stripped copy serves only for the analysis.
    void scan(const std::string& line)
    {
        const std::string text = stripComment(line);
        if (trimmed(text).empty()) {
            m_kept.push_back(line);
            return;
        }
        const size_t indent = indentOf(text);
        // A section encloses only lines that are indented deeper. With "net" at 0 and "tls" at 2
        // open, a "port" at 2 removes "tls" and becomes "net.port".
        while (!m_sections.empty() && m_sections.back().first >= indent)
            m_sections.pop_back();
        // This has to come before the line is stored or opens a journal section itself, as closing
        // may remove an earlier line from m_kept.
        if (m_journalHeader && indent <= m_journalIndent)
            closeJournal();

        const size_t colon = keyColon(text);
        // List items and lines without a key carry no setting that is looked for, so they are
        // passed through unchanged.
        if (colon == std::string::npos || text[indent] == '-') {
            m_kept.push_back(line);
            return;
        }
        const std::string key = trimmed(text.substr(indent, colon - indent));
        const std::string value = yamlScalar(text.substr(colon + 1));
        std::string path;
        for (const auto& [sectionIndent, section] : m_sections)
            path += section + ".";
        path += key;
        // A key without a value may open a section. If no deeper line follows, the next key line
        // removes it again. It is added after the path is built, or its name would appear twice.
        if (value.empty())
            m_sections.emplace_back(indent, key);

        if (m_journalHeader) {
            // Newer releases refuse the journal's switch: it is always on.
            if (key == "enabled")
                return;
            m_journalHasOptions = true;
        } else if (path == "storage.journal" && value.empty()) {
            // The header is stored further down, so the present size is the index it will get.
            m_journalHeader = m_kept.size();
            m_journalIndent = indent;
            m_journalHasOptions = false;
        }
        take(path, value);
        m_kept.push_back(line);
    }

    std::string finish()
    {
        // A journal section that reaches the end of the file has no later line to close it.
        if (m_journalHeader)
            closeJournal();
        std::string content;
        for (const std::string& line : m_kept)
            content += line + "\n";
        return content;
    }

private:
    void take(const std::string& path, const std::string& value)
    {
        // The older "net.ssl" name and the newer "net.tls" name fill the same field. When a key is
        // repeated, or both names occur, the last one in the file wins.
        const std::pair<const char*, std::string MongoConfig::*> keys[] = {
            {"storage.dbPath", &MongoConfig::dbPath},
            {"systemLog.path", &MongoConfig::logPath},
            {"net.port", &MongoConfig::port},
            {"net.bindIp", &MongoConfig::bindIp},
            {"net.tls.certificateKeyFile", &MongoConfig::certificateKeyFile},
            {"net.ssl.PEMKeyFile", &MongoConfig::certificateKeyFile},
            {"setParameter.tlsUseSystemCA", &MongoConfig::tlsUseSystemCA},
        };
        for (const auto& [name, field] : keys)
            if (path == name)
                m_config.*field = value;
    }

    void closeJournal()
    {
        // A journal that held only "enabled" would be left as a key without a value, so its header
        // goes too. For "storage:", "journal:", "enabled: true" the header has index 1, and only
        // "storage:" remains. The index still fits because lines are only appended while the
        // section is open.
        if (!m_journalHasOptions)
            m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(*m_journalHeader));
        m_journalHeader.reset();
    }

    MongoConfig& m_config;
    std::vector<std::string> m_kept;
    // Indentation and name of each open section, outermost first; the indentations strictly
    // increase.
    std::vector<std::pair<size_t, std::string>> m_sections;
    // Index of the journal's header in m_kept, set only while that section is open.
    std::optional<size_t> m_journalHeader;
    size_t m_journalIndent = 0;
    bool m_journalHasOptions = false;
};

} // namespace

MongoConfig::MongoConfig(const ServiceManager::Service& service, std::string password)
    : adminPassword(std::move(password)), account(service.user)
{
    mongodPath = service.getProgram();
    configPath = service.getConfigurationFile();
    if (mongodPath.empty() || configPath.empty())
        throw std::runtime_error("Invalid service binary path \n");
    if (!exists(mongodPath))
        throw std::runtime_error("Invalid service executable path: " + mongodPath + "\n");
    if (!exists(configPath))
        throw std::runtime_error("Invalid service config path: " + configPath + "\n");
}

void MongoConfig::extract()
{
    log("Extracting data from config file \"" + configPath + "\"\n");
    if (!exists(configPath))
        throw std::runtime_error(
            "Extracted filepath of the configuration file, used by the MongoDB service, is not valid. "
            "Extracted filepath: " +
            configPath);
    std::vector<std::string> lines;
    try {
        lines = readLines(configPath);
    } catch (const std::exception&) {
        throw std::runtime_error("Failed to open config file");
    }
    // The scanner writes the values straight into this object while it reads, so they are already
    // set when the check below throws.
    Scanner scanner(*this);
    for (const std::string& line : lines)
        scanner.scan(line);
    content = scanner.finish();
    if (const std::string missing = checkRequired(); !missing.empty())
        throw std::runtime_error("Error while extracting information from the cfg: " + missing);
}

std::string MongoConfig::checkRequired() const
{
    std::string report;
    // The log path is not among these, so a file without one is accepted.
    const std::pair<const char*, const std::string*> required[] = {
        {"bindIp", &bindIp}, {"port", &port}, {"certificateKeyFile", &certificateKeyFile}, {"dbPath", &dbPath}};
    for (const auto& [name, value] : required)
        if (value->empty())
            report += std::string("Failed to find ") + name + "\n";
    return report;
}

void MongoConfig::writeUpgradeConfig(const std::string& target) const
{
    std::string text = content;
    // Empty means that the file does not set the value. An explicit "true" or "false" is written
    // out as it stands, the latter with a note in the log.
    if (tlsUseSystemCA.empty()) {
        // Into the file's own section, if it has one: a second one would make the key twice.
        std::istringstream stream(content);
        std::vector<std::string> lines;
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        bool inserted = false;
        for (size_t i = 0; i < lines.size() && !inserted; ++i) {
            // The whole line is compared, so an indented key of the same name does not match.
            if (stripComment(lines[i]) != "setParameter:")
                continue;
            // The new key has to line up with its siblings, so it takes the indentation of the
            // section's first child: 4 if that has 4. Blank and comment lines are skipped, and an
            // empty section gets 2.
            size_t indent = 2;
            for (size_t next = i + 1; next < lines.size(); ++next)
                if (const std::string child = stripComment(lines[next]); !trimmed(child).empty()) {
                    if (indentOf(child) > 0)
                        indent = indentOf(child);
                    break;
                }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         std::string(indent, ' ') + "tlsUseSystemCA: true");
            inserted = true;
        }
        text.clear();
        for (const std::string& line : lines)
            text += line + "\n";
        if (!inserted)
            text += "\nsetParameter:\n  tlsUseSystemCA: true\n";
    } else if (tlsUseSystemCA == "false") {
        log("It was detected that the configuration file dinied the use of the system CA. Note, that this may lead "
            "to issues with this application and/or Bravine.");
    }
    try {
        FileSystem::replaceFile(target, text, FileSystem::Access::OwnerOnly);
        // The file is readable by its owner only, so a server that runs under another account
        // could not open it without this. Changing the owner needs root; otherwise the file stays
        // with the current user.
        if (!account.empty() && geteuid() == 0)
            FileSystem::changeOwner(target, account, false);
    } catch (const std::exception& error) {
        throw std::runtime_error("Failed to open file: " + target + " (" + error.what() + ")");
    }
}

std::string MongoConfig::installedVersion() const
{
    constexpr std::string_view marker = "db version v";
    const std::string failure = "Failed to determine the version of the current MongoDB installation.\n";
    ChildProcess::Outcome outcome;
    try {
        outcome = ChildProcess::run(
            {.program = mongodPath, .arguments = {"--version"}, .errors = ProcessOptions::Output::Discard});
    } catch (const std::system_error& error) {
        throw std::runtime_error(failure + error.what());
    }
    // Only the first line counts: "db version v4.2.25" gives "4.2.25". Without a line feed, find
    // gives npos and the whole output is taken.
    std::string line = outcome.output.substr(0, outcome.output.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (!line.starts_with(marker))
        throw std::runtime_error(failure);
    return line.substr(marker.size());
}

std::string MongoConfig::describe() const
{
    return "configurationFilePath: " + configPath + "\n" + "config file content: " + maskConfigurationSecrets(content) +
           "\n" + "IP: " + bindIp + "\n" + "Port: " + port + "\n" + "cert file: " + certificateKeyFile + "\n" +
           "exe path: " + mongodPath + "\n" + "data path: " + dbPath + "\n" + "log path: " + logPath + "\n";
}

std::string MongoConfig::connectionHost() const
{
    const std::string first = trimmed(bindIp.substr(0, bindIp.find(',')));
    if (first == "0.0.0.0" || first.empty())
        return "127.0.0.1";
    if (first == "::")
        return "::1";
    return first;
}

} // namespace bv::upgrader
