/*
 * Checks the settings the client reads back, namely its view state and login data, and how it
 * verifies and starts an installer. Text that cannot be used as a view state falls back to an
 * empty state with a single warning, while login data reports each missing member and then throws
 * at an unknown login type. The exact texts and their order are compared, so a change to a message
 * or to the order of reading shows up here. The installer tests work on real files in a temporary
 * folder, with a newly made key pair and a shell script as the installer.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/CryptoKeyGenerator.h"
#include "BVCrypto/Keys/SignatureProvider.h"
#include "DesktopClient/Accounts/LoginData.h"
#include "DesktopClient/Application/ViewStateCfg.h"
#include "DesktopClient/StartUp/InstallerVerification.h"
#include "Support/Logging/DescriptionForms.h"
#include "Support/Logging/LogCapture.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

using testing::ElementsAre;

TEST(ViewStateCfg, ReadsOnlyItsOwnVersion)
{
    EXPECT_EQ(ViewStateCfg().toJson(), R"({"Version":"1","ViewCfg":""})");
    EXPECT_EQ(ViewStateCfg::fromJson(ViewStateCfg("dock layout").toJson()).getViewConfiguration(), "dock layout");

    // Each text gets past the checks that stopped the ones before it: first the parsing, then the
    // need for an object, then a missing member, then a "Version" that is the number 1 and not the
    // string "1", and last a wrong version.
    const std::pair<const char*, const char*> refused[] = {
        {"not json", "Invalid view state format. Fallback to default state."},
        {"[1]", "Invalid view state syntax. Fallback to default state."},
        {R"({"Version":"1"})", "Invalid view state structure. Fallback to default state."},
        {R"({"Version":1,"ViewCfg":"x"})", "Invalid view state members. Fallback to default state."},
        {R"({"Version":"2","ViewCfg":"x"})", "Invalid view state version. Fallback to default state."},
    };
    for (const auto& [text, warning] : refused) {
        // A new capture for each text, so exactly one warning is expected and none is left over
        // from the text before.
        bv::test::LogCapture log;
        EXPECT_EQ(ViewStateCfg::fromJson(text).getViewConfiguration(), "") << text;
        EXPECT_THAT(log.takeTexts(), ElementsAre(warning));
    }
    // An empty text is taken as no saved state, so the fallback happens without a warning.
    bv::test::LogCapture log;
    EXPECT_EQ(ViewStateCfg::fromJson("").getViewConfiguration(), "");
    EXPECT_TRUE(log.isEmpty());
}

TEST(LoginData, StartArgumentFormKeepsTheCredentialButNotTheTypedPassword)
{
    LoginData login;
    login.hubSessionService = LogInHSSEntry("Local", "127.0.0.1", "8091");
    login.hubSessionService.setLoginType(bv::LoginType::SingleSignOn);
    login.userName = "alice";
    // The four secrets have different values, so the output shows which was written:
    // "UserPassword" holds the encrypted form, and neither "typed" nor "database" may appear.
    login.userPassword = "typed";
    login.encryptedUserPassword = "scrambled";
    login.sessionToken = "token";
    login.sessionPassword = "database";

    bv::JsonDocument document;
    login.addToJsonObject(document, document.GetAllocator());
    EXPECT_EQ(document.toJson(), R"({"UserName":"alice","UserPassword":"scrambled","HSS":{"Name":"Local","Url":)"
                                 R"("127.0.0.1","Port":"8091","Auth":"Single Sign-on"},"SessionToken":"token"})");
    LoginData read;
    read.setFromJsonObject(document.getConstObject());
    EXPECT_EQ(read.hubSessionService, login.hubSessionService);
    EXPECT_EQ(read.encryptedUserPassword, "scrambled");
    EXPECT_TRUE(read.userPassword.empty());
    EXPECT_TRUE(read.sessionPassword.empty());

    QUrlQuery query;
    login.hubSessionService.addToUrlQuery(query, "hss", false);
    // The entry's name "Local" is not part of the query. QUrlQuery::toString gives the readable
    // form by default, so the space in the login type is not percent-encoded here.
    EXPECT_EQ(query.toString(), "hss.url=127.0.0.1&hss.port=8091&hss.auth=Single Sign-on");
}

// The hub entry as it is written and read, and the reports of reading an empty entry and login: an empty login type
// ends the reading.
TEST(LoginData, IsWrittenAndReadBackAsBefore)
{
    bv::test::expectDescriptionForm<LogInHSSEntry>(
        R"({"Name":"text1","Url":"text2","Port":"text3","Auth":"Single Sign-on"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Url\" missing",
         "bv::json::getString: JSON object member \"Port\" missing",
         "bv::json::getString: JSON object member \"Auth\" missing",
         "bv::stringToLoginType: Unknown LoginType string \"\".", "throws: Unknown LoginType string \"\"."});

    bv::test::LogCapture log;
    bv::JsonDocument empty;
    ASSERT_TRUE(empty.fromJson("{}"));
    LoginData login;
    std::string thrown;
    // The exception is caught here so that the reports made before it can be checked as well.
    try {
        login.setFromJsonObject(empty.getConstObject());
    } catch (const std::exception& exception) {
        thrown = exception.what();
    }
    // Reading goes on after a missing "HSS": its four members are looked up too and reported one
    // by one. The empty "Auth" then throws, so "SessionToken" is never reached and has no report.
    EXPECT_THAT(bv::test::takeReports(log),
                ElementsAre("bv::json::getString: JSON object member \"UserName\" missing",
                            "bv::json::getString: JSON object member \"UserPassword\" missing",
                            "bv::json::getObject: JSON object member \"HSS\" missing",
                            "bv::json::getString: JSON object member \"Name\" missing",
                            "bv::json::getString: JSON object member \"Url\" missing",
                            "bv::json::getString: JSON object member \"Port\" missing",
                            "bv::json::getString: JSON object member \"Auth\" missing",
                            "bv::stringToLoginType: Unknown LoginType string \"\"."));
    EXPECT_EQ(thrown, "Unknown LoginType string \"\".");
}

TEST(InstallerVerification, OnlyTheSignedInstallerPasses)
{
    const QTemporaryDir folder;
    const std::filesystem::path installer = std::filesystem::path(folder.path().toStdString()) / installerFileName;
    const std::string content = "#!/bin/sh\necho installing\n";
    std::ofstream(installer, std::ios::binary) << content;

    const bv::CryptoKeyPair keys = bv::CryptoKeyGenerator::generateAsymmetricKeyPair();
    // The signature covers the exact bytes of the file, which is why the file is written in binary
    // mode.
    const bv::CryptoBytes signature =
        bv::SignatureProvider::sign(keys.getPrivateKey(), bv::CryptoBytes(content.begin(), content.end()));
    // The signature is stored as raw bytes beside the installer, under the same name with ".sig"
    // appended.
    std::ofstream(installer.string() + ".sig", std::ios::binary)
        .write(reinterpret_cast<const char*>(signature.data()), static_cast<std::streamsize>(signature.size()));
    const std::string publicKey = bv::String::toBase64Url(keys.getPublicKey());

    // No value means that the installer passed; a text is the reason for refusing it.
    EXPECT_EQ(verifyInstaller(installer, publicKey), std::nullopt);
    EXPECT_TRUE(verifyInstaller(installer, ""));
    // A well-formed key from another pair must be refused as well.
    EXPECT_TRUE(verifyInstaller(
        installer, bv::String::toBase64Url(bv::CryptoKeyGenerator::generateAsymmetricKeyPair().getPublicKey())));

    std::string changed = content;
    // Flips the lowest bit of one character, turning the "b" of "/bin" into a "c". The length
    // stays the same, so only the signature can reveal the change.
    changed[3] ^= 1;
    std::ofstream(installer, std::ios::binary) << changed;
    EXPECT_EQ(verifyInstaller(installer, publicKey),
              "The update failed the verification and was deleted: the signature does not match.");
    std::filesystem::remove(installer.string() + ".sig");
    EXPECT_EQ(verifyInstaller(installer, publicKey),
              "The update failed the verification and was deleted: the installer has no signature.");
}

TEST(InstallerVerification, AVerifiedInstallerStartsSilentlyAndOneThatCannotStartIsToldWithoutEndingTheClient)
{
    const QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const std::filesystem::path installer = root / installerFileName;
    // The script writes its first argument to a partial file and then renames it, so the loop
    // below cannot read a half-written "started".
    std::ofstream(installer) << "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/started.partial\"\n"
                                "mv \"$(dirname \"$0\")/started.partial\" \"$(dirname \"$0\")/started\"\n";
    EXPECT_EQ(startInstaller(installer), "");
    std::string arguments;
    // The installer runs on its own after startInstaller returns, so its file is awaited for up to
    // 200 times 50 ms, or 10 seconds. While the file is missing, getline leaves the text empty and
    // the loop goes on.
    for (int wait = 0; wait < 200 && arguments.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::getline(std::ifstream(root / "started"), arguments);
    }
    EXPECT_EQ(arguments, "/S");

    // The folder "gone" does not exist. The failure comes back as a text to show, not as an
    // exception.
    EXPECT_THAT(startInstaller(root / "gone" / installerFileName),
                testing::StartsWith("The installer could not be started: "));
}
