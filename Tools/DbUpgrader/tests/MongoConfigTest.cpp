#include "DbUpgrader/Configuration/MongoConfig.h"
#include "BVDbSetup/Configuration/ConfigurationLines.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "DbUpgrader/Log/UpgradeLog.h"
#include "DbUpgrader/Upgrade/ShellExecutor.h"
#include "DbUpgrader/Upgrade/UpgradeRunner.h"

#include <gmock/gmock.h>
#include <yaml.h>

#include <optional>

namespace bv::upgrader {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A service whose configuration file holds the given text, and whose program exists.
class ServiceConfiguration : public testing::Test {
protected:
    ServiceConfiguration()
    {
        closeLog();
        logFilePath() = (m_folder.getPath() / "DbUpgrader.log").string();
    }
    ~ServiceConfiguration() override { closeLog(); }

    MongoConfig extract(const std::string& text, const std::string& password = {})
    {
        FileSystem::replaceFile(m_folder.getPath() / "mongod.cfg", text);
        FileSystem::replaceFile(m_folder.getPath() / "mongod", "");
        ServiceManager::Service service;
        service.arguments = {(m_folder.getPath() / "mongod").string(), "--config",
                             (m_folder.getPath() / "mongod.cfg").string()};
        MongoConfig config(service, password);
        config.extract();
        return config;
    }

    std::string upgradeConfiguration(const MongoConfig& config)
    {
        const auto target = m_folder.getPath() / "upgrade.cfg";
        config.writeUpgradeConfig(target.string());
        return FileSystem::readFile(target);
    }

    std::string logText() { return FileSystem::readFile(m_folder.getPath() / "DbUpgrader.log"); }

    ScratchFolder m_folder{"upgrader"};
};

constexpr char required[] = "net:\n  bindIp: 127.0.0.1\n  port: 27017\n  tls:\n    certificateKeyFile: /k.pem\n";

TEST_F(ServiceConfiguration, ValuesAreReadByTheirWholeKeysWithoutCommentsQuotesOrBlanks)
{
    const MongoConfig config =
        extract("storage:\n  dbPath: \"/var/lib/my data\"  # quoted\n"
                "systemLog:\n  destination: file\n  path: '/var/log/it''s.log'\r\n"
                "net:\n  bindIp: 10.0.0.1,127.0.0.1\n  port: 27017  # main\n"
                "  tls:\n    certificateKeyFile: /etc/ssl/server.pem\n    certificateKeyFilePassword: secret\n"
                "processManagement:\n  pidFilePath: /run/import/port.pid\n");
    EXPECT_EQ(config.dbPath, "/var/lib/my data");
    EXPECT_EQ(config.logPath, "/var/log/it's.log");
    EXPECT_EQ(config.port, "27017");
    EXPECT_EQ(config.bindIp, "10.0.0.1,127.0.0.1");
    EXPECT_EQ(config.connectionHost(), "10.0.0.1");
    EXPECT_EQ(config.certificateKeyFile, "/etc/ssl/server.pem");
    EXPECT_EQ(config.tlsUseSystemCA, "");

    EXPECT_EQ(extract(std::string("storage:\n  dbPath: /d\n") + "net:\n  bindIp: ::\n  port:27017\n"
                                                                "  tls:\n    certificateKeyFile: /k.pem\n")
                  .port,
              "27017");
}

/// The value of a mapping's key in a document that libyaml has loaded, or none.
const yaml_node_t* childOf(yaml_document_t& document, const yaml_node_t* node, std::string_view key)
{
    if (!node || node->type != YAML_MAPPING_NODE)
        return nullptr;
    for (const yaml_node_pair_t* pair = node->data.mapping.pairs.start; pair < node->data.mapping.pairs.top; ++pair) {
        const yaml_node_t* name = yaml_document_get_node(&document, pair->key);
        if (name->type == YAML_SCALAR_NODE &&
            std::string_view(reinterpret_cast<const char*>(name->data.scalar.value), name->data.scalar.length) == key)
            return yaml_document_get_node(&document, pair->value);
    }
    return nullptr;
}

/// systemLog.path as the database server's YAML library reads the text.
std::optional<std::string> logPathByTheServersReader(const std::string& text)
{
    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    yaml_document_t document;
    std::optional<std::string> path;
    if (yaml_parser_load(&parser, &document)) {
        const yaml_node_t* node =
            childOf(document, childOf(document, yaml_document_get_root_node(&document), "systemLog"), "path");
        if (node && node->type == YAML_SCALAR_NODE)
            path.emplace(reinterpret_cast<const char*>(node->data.scalar.value), node->data.scalar.length);
        yaml_document_delete(&document);
    } else {
        ADD_FAILURE() << "libyaml cannot read " << text;
    }
    yaml_parser_delete(&parser);
    return path;
}

TEST_F(ServiceConfiguration, UpgraderAndSetUpTakeAHashForACommentWhereTheServerDoes)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"  path: /var/log/db#1.log", "/var/log/db#1.log"},
        {"  path: /var/log/db.log #1", "/var/log/db.log"},
        {"  path: /var/log/db.log\t# after a tab", "/var/log/db.log"},
        {"  path: C:\\logs\\db#1.log", "C:\\logs\\db#1.log"},
        {"  path: \"/var/log/db #1.log\"  # quoted", "/var/log/db #1.log"},
        {"  path: \"/var/log/\\\"db\\\" #1.log\" # escaped quotes", "/var/log/\"db\" #1.log"},
        {"  path: '/var/log/it''s #1.log'", "/var/log/it's #1.log"},
        // A quote inside a plain value opens nothing.
        {"  path: /var/log/it's.log # note", "/var/log/it's.log"},
        {"  path: /var/log/say \"hi\" #1", "/var/log/say \"hi\""},
        {"#  path: /var/log/old.log", std::nullopt},
    };
    for (const auto& [line, path] : cases) {
        const std::string text = std::string("systemLog:\n") + line + "\nstorage:\n  dbPath: /d\n" + required;
        EXPECT_EQ(logPathByTheServersReader(text), path) << line;
        EXPECT_EQ(extract(text).logPath, path.value_or("")) << line;
        const auto setUp = dbsetup::ConfigurationLines::read(m_folder.getPath() / "mongod.cfg");
        EXPECT_EQ(setUp.get({"systemLog", "path"}), path) << line;
    }
}

TEST_F(ServiceConfiguration, MissingSettingsAreReportedTogether)
{
    try {
        extract("storage:\n  dbPath: /d\nnet:\n  port:\n  tls:\n    certificateKeyFile: /k.pem\n");
        FAIL() << "extracted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Error while extracting information from the cfg: Failed to find bindIp\nFailed to find port\n");
    }
}

TEST_F(ServiceConfiguration, TheJournalKeepsItsHeaderForItsOtherOptionsAndLosesItsSwitch)
{
    const std::pair<std::string, std::string> cases[] = {
        {"storage:\n  dbPath: /d\n  journal:\n    enabled: true\nsystemLog:\n  path: /l.log\n",
         "storage:\n  dbPath: /d\nsystemLog:\n  path: /l.log\n"},
        {"storage:\n  journal:\n    enabled: true\n    commitIntervalMs: 100\n  dbPath: /d\n",
         "storage:\n  journal:\n    commitIntervalMs: 100\n  dbPath: /d\n"},
    };
    for (const auto& [file, kept] : cases) {
        const MongoConfig config = extract(file + required);
        EXPECT_EQ(config.content, kept + required) << file;
        EXPECT_EQ(config.dbPath, "/d");
    }
    // The line after the journal is read like any other.
    EXPECT_EQ(extract(cases[0].first + required).logPath, "/l.log");
}

TEST_F(ServiceConfiguration, TheSystemAuthoritiesAreTrustedInTheFilesOwnSetParameterSection)
{
    const std::string base = std::string("storage:\n  dbPath: /d\n") + required;
    EXPECT_EQ(upgradeConfiguration(extract(base)), base + "\nsetParameter:\n  tlsUseSystemCA: true\n");
    EXPECT_EQ(upgradeConfiguration(extract(base + "setParameter:\n    enableLocalhostAuthBypass: false\n")),
              base + "setParameter:\n    tlsUseSystemCA: true\n    enableLocalhostAuthBypass: false\n");
    for (const char* value : {"true", "false"}) {
        const std::string text = base + "setParameter:\n  tlsUseSystemCA: " + value + "\n";
        EXPECT_EQ(upgradeConfiguration(extract(text)), text);
    }
    EXPECT_THAT(logText(), HasSubstr("dinied the use of the system CA"));
}

TEST_F(ServiceConfiguration, TheLogShowsNoPassword)
{
    const MongoConfig config =
        extract(std::string("storage:\n  dbPath: /d\n") + required + "    certificateKeyFilePassword: 'k3y#pw'\n",
                "s3cr@t:/%pw");
    log(config.describe());
    log(ShellExecutor::describeConnection(config));
    EXPECT_THAT(logText(), Not(HasSubstr("k3y#pw")));
    EXPECT_THAT(logText(), Not(HasSubstr("s3cr")));
    EXPECT_THAT(logText(), HasSubstr("certificateKeyFilePassword"));
    EXPECT_THAT(ShellExecutor::connectionString(config), HasSubstr("admin:s3cr%40t%3A%2F%25pw@127.0.0.1:27017/"));
}

TEST_F(ServiceConfiguration, AnAddressListOrAKeyPathWithSpecialCharactersCannotChangeTheConnection)
{
    const MongoConfig config = extract("storage:\n  dbPath: /d\nnet:\n  bindIp: 127.0.0.1, 10.0.0.2\n  port: 27017\n"
                                       "  tls:\n    certificateKeyFile: /etc/my keys/a&b=c.pem\n");
    EXPECT_EQ(ShellExecutor::connectionString(config),
              "mongodb://admin:@127.0.0.1:27017/?tls=true&tlsCertificateKeyFile=%2Fetc%2Fmy%20keys%2Fa%26b%3Dc.pem");
}

TEST(UpgradeSteps, AreChosenByTheMajorAndMinorVersionOfTheData)
{
    const std::pair<CompatibilityVersion, std::vector<std::string>> cases[] = {
        {{4, 2}, {"4.4.29", "5.0.28", "6.0.16", "7.0.14"}},
        {{4, 4}, {"5.0.28", "6.0.16", "7.0.14"}},
        {{6, 0}, {"7.0.14"}},
        {{7, 0}, {}},
    };
    for (const auto& [data, expected] : cases) {
        std::vector<std::string> names;
        for (const Release& release : UpgradeRunner::stepsFrom(data))
            names.push_back(release.name);
        EXPECT_EQ(names, expected) << data.toText();
    }
}

} // namespace
} // namespace bv::upgrader
