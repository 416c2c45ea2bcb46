/*
 * Reads the server's settings from a YAML file and some limits from the process's environment. The
 * file is flattened into a map of dotted keys, from which each known setting is taken and checked.
 * Whatever remains is refused, so a misspelt key stops the reading instead of being ignored. A new
 * setting must therefore be taken before that last check. Bad settings and bad storage or memory
 * bounds throw, whereas a bad time scale counts as 1.
 */
#include "DocumentServer/Runtime/Configuration.h"

#include <yaml.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace bv::docserver {

namespace {

/// The values of a YAML file under their dotted keys. Each is taken out when read, so that unknown ones remain.
class Settings {
public:
    explicit Settings(const std::filesystem::path& file)
    {
        std::ifstream stream(file);
        if (!stream)
            throw std::runtime_error("Cannot read the configuration file " + file.string());
        const std::string text(std::istreambuf_iterator<char>(stream), {});

        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        const std::unique_ptr<yaml_parser_t, decltype(&yaml_parser_delete)> parserOwner(&parser, yaml_parser_delete);
        // The parser reads from `text` without copying it, so the text must live until loading is
        // done.
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());

        yaml_document_t document;
        // The library counts lines from 0, hence the 1 added for the message.
        if (!yaml_parser_load(&parser, &document))
            throw std::runtime_error(file.string() + ", line " + std::to_string(parser.problem_mark.line + 1) + ": " +
                                     (parser.problem ? parser.problem : "not YAML"));
        // Takes ownership only after a successful load; on failure the library has already
        // released the document.
        const std::unique_ptr<yaml_document_t, decltype(&yaml_document_delete)> owner(&document, yaml_document_delete);
        // An empty file has no root node and leaves the map empty.
        if (const yaml_node_t* root = yaml_document_get_root_node(&document))
            collect(document, *root, "");
    }

    std::optional<std::string> takeText(const std::string& key)
    {
        // Taking a key removes it, so a second request for the same key finds nothing.
        auto node = m_values.extract(key);
        return node ? std::optional(std::move(node.mapped())) : std::nullopt;
    }

    /// A setting with two possible values; true for the second.
    bool takeSwitch(const std::string& key, const std::string& off = "false", const std::string& on = "true")
    {
        // An absent setting counts as off. The comparison is exact: "True" or "yes" is refused
        // where "true" is expected.
        const std::string value = takeText(key).value_or(off);
        if (value != off && value != on)
            throw std::runtime_error(key + " must be " + off + " or " + on);
        return value == on;
    }

    template <typename Number>
    void takeNumber(const std::string& key, Number& number)
    {
        // Without the setting, the number keeps the value the caller gave it. Text after the
        // digits, as in "80x", a value too large for the type and zero all throw.
        if (const auto text = takeText(key)) {
            const char* end = text->data() + text->size();
            const auto result = std::from_chars(text->data(), end, number);
            if (result.ec != std::errc() || result.ptr != end || number == 0)
                throw std::runtime_error(key + " is not a number in its range");
        }
    }

    void refuseRemaining() const
    {
        if (!m_values.empty())
            throw std::runtime_error("The setting " + m_values.begin()->first + " is not supported by this server");
    }

private:
    static std::string textOf(const yaml_node_t& node)
    {
        return {reinterpret_cast<const char*>(node.data.scalar.value), node.data.scalar.length};
    }

    // Walks nested sections and joins their names with dots, so {"net": {"port": 5000}} is stored
    // as "net.port". A key written with the dot already in it gets the same name, and giving both
    // forms counts as giving the setting twice.
    void collect(yaml_document_t& document, const yaml_node_t& node, const std::string& key)
    {
        // Also ends the recursion when a YAML alias refers to a section that contains it: names
        // cannot be empty, so the key grows with each level until it passes this length.
        constexpr size_t maxKeyLength = 200;
        if (node.type == YAML_SCALAR_NODE) {
            // A section whose lines are all commented out reads as an empty text.
            if (node.data.scalar.length > 0 && !m_values.emplace(key, textOf(node)).second)
                throw std::runtime_error("The setting " + key + " is given twice");
            return;
        }
        // Lists are refused here too, as only texts and sections are known.
        if (node.type != YAML_MAPPING_NODE || key.size() > maxKeyLength)
            throw std::runtime_error("The setting " + key + " must be a text or a section");

        for (auto* pair = node.data.mapping.pairs.start; pair != node.data.mapping.pairs.top; ++pair) {
            const yaml_node_t& name = *yaml_document_get_node(&document, pair->key);
            if (name.type != YAML_SCALAR_NODE || name.data.scalar.length == 0)
                throw std::runtime_error("The section " + key + " has a key that is not a text");
            collect(document, *yaml_document_get_node(&document, pair->value),
                    key.empty() ? textOf(name) : key + "." + textOf(name));
        }
    }

    std::map<std::string, std::string> m_values;
};

std::vector<std::string> splitAddresses(const std::string& list)
{
    std::vector<std::string> addresses;
    std::istringstream stream(list);
    for (std::string address; std::getline(stream, address, ',');) {
        // Removes the spaces around commas, so "a, b" gives "a" and "b", while "a,,b" throws.
        std::erase(address, ' ');
        if (address.empty())
            throw std::runtime_error("net.bindIp holds an empty address");
        addresses.push_back(address);
    }
    return addresses;
}

TlsSettings takeTlsSettings(Settings& settings)
{
    TlsSettings tls;
    // All TLS settings are taken even when TLS is off, or they would be refused later as
    // unsupported.
    tls.required = settings.takeSwitch("net.tls.mode", "disabled", "requireTLS");
    tls.certificateKeyFile = settings.takeText("net.tls.certificateKeyFile").value_or("");
    tls.keyPassword = settings.takeText("net.tls.certificateKeyFilePassword").value_or("");
    tls.authorityFile = settings.takeText("net.tls.CAFile").value_or("");
    tls.allowClientsWithoutCertificate = settings.takeSwitch("net.tls.allowConnectionsWithoutCertificates");
    tls.useSystemAuthorities = settings.takeSwitch("setParameter.tlsUseSystemCA");

    // Equality catches both mistakes at once: TLS required without a certificate file, and a
    // certificate file without TLS required.
    if (tls.required == tls.certificateKeyFile.empty())
        throw std::runtime_error("net.tls.mode requireTLS and net.tls.certificateKeyFile must be given together");
    if (tls.required && tls.authorityFile.empty() && !tls.useSystemAuthorities)
        throw std::runtime_error("TLS needs net.tls.CAFile or setParameter.tlsUseSystemCA");
    return tls;
}

} // namespace

Configuration Configuration::read(const std::filesystem::path& file)
{
    Settings settings(file);
    Configuration configuration;

    configuration.dataFolder = settings.takeText("storage.dbPath").value_or("");
    // An empty path in the file is treated like a missing one.
    if (configuration.dataFolder.empty())
        throw std::runtime_error("storage.dbPath is missing");
    configuration.logFile = settings.takeText("systemLog.path").value_or("");
    configuration.appendToLog = settings.takeSwitch("systemLog.logAppend");
    // Without this setting the default addresses of Configuration stay.
    if (const auto addresses = settings.takeText("net.bindIp"))
        configuration.bindAddresses = splitAddresses(*addresses);
    settings.takeNumber("net.port", configuration.port);
    settings.takeNumber("net.maxIncomingConnections", configuration.maxConnections);
    settings.takeNumber("net.maxConnectionsPerUser", configuration.maxConnectionsPerUser);
    configuration.authorization = settings.takeSwitch("security.authorization", "disabled", "enabled");
    configuration.tls = takeTlsSettings(settings);

    // Usual lines that change nothing here: there is always a journal, and no command needs time zones.
    settings.takeSwitch("storage.journal.enabled");
    settings.takeText("processManagement.timeZoneInfo");
    // Leaving the destination out is the same as asking for a file.
    if (settings.takeText("systemLog.destination").value_or("file") != "file")
        throw std::runtime_error("systemLog.destination must be file");

    // Must follow every take above, since it treats each key still in the map as unknown.
    settings.refuseRemaining();
    return configuration;
}

namespace {

/// A whole number of MiB from 1 to `maxMib` in the process's variable `setting`, in bytes, or the default.
int64_t readMebibytes(const char* setting, int64_t defaultMib, int64_t maxMib)
{
    constexpr int64_t mebibyte = 1024 * 1024;
    const char* const text = std::getenv(setting);
    // An empty variable counts as unset and does not cause an error.
    if (!text || !*text)
        return defaultMib * mebibyte;
    int64_t mib = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, mib);
    // The whole text must be digits, so "64MB" fails at the "M". The parser accepts a minus sign,
    // and the lower bound then refuses the negative number.
    if (failure != std::errc() || stop != end || mib < 1 || mib > maxMib)
        throw std::runtime_error(std::string(setting) + " must be a whole number of MiB from 1 to " +
                                 std::to_string(maxMib) + ", not \"" + text + "\"");
    // Cannot overflow with the limits used below: the greatest, 2^30 MiB, is 2^50 bytes.
    return mib * mebibyte;
}

} // namespace

int64_t readAccountStorageBound()
{
    // The upper limit is 1 PiB.
    return readMebibytes(accountStorageSetting, defaultAccountStorageMib, int64_t(1) << 30);
}

int64_t readQueryMemoryBound()
{
    // The upper limit is 1 TiB, as for the bound per account below.
    return readMebibytes(queryMemorySetting, defaultQueryMemoryMib, int64_t(1) << 20);
}

int64_t readAccountQueryMemoryBound()
{
    return readMebibytes(accountQueryMemorySetting, defaultAccountQueryMemoryMib, int64_t(1) << 20);
}

double readTimeScale()
{
    const char* const text = std::getenv("BRAVINE_TIME_SCALE");
    if (!text)
        return 1;
    double factor = 0;
    const char* const end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, factor);
    // Time can only be shortened: "0.1" gives 0.1, while "0", "2", "abc" and an empty text all
    // give 1 without an error. The comparisons also turn away "nan".
    return failure == std::errc() && stop == end && factor > 0 && factor <= 1 ? factor : 1;
}

} // namespace bv::docserver
