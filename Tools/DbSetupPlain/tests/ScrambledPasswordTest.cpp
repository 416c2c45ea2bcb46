/*
 * Runs the setup program as a child process on copies of its data files and checks that the
 * password it stores decrypts to the UTF-8 form of the ISO 8859-1 bytes it was given. Everything
 * it is told to write lies in a scratch folder.
 */
#include "BVCore/Credentials/UserCredentials.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "Support/Sandbox/Folders.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(DbSetupPlain, TheSecretsHoldThePasswordScrambledAsUtf8)
{
    const ScratchFolder folder("setup");
    const auto data = test::sourceFolder() / "Tools" / "DbSetupPlain" / "data";
    const auto configuration = folder.getPath() / "mongod.cfg";
    const auto script = folder.getPath() / "createAdministrator.js";
    // The program gets copies, so the source tree stays as it is.
    FileSystem::replaceFile(configuration, FileSystem::readFile(data / "mongod.cfg"));
    FileSystem::replaceFile(script, FileSystem::readFile(data / "createAdministrator.js"));
    const auto secrets = folder.getPath() / "secrets";

    // "Grüße \"x\" \\" with the ü and ß in ISO 8859-1.
    const std::string password = "Gr\xfc\xdf"
                                 "e \"x\" \\";
    // The secrets path is passed through the environment, and programs looked up through PATH are
    // not found.
    const ChildProcess::Outcome outcome = ChildProcess::run({
        .program = test::binFolder() / "DbSetupPlain",
        .arguments = {configuration.string(), (folder.getPath() / "data").string(),
                      (folder.getPath() / "logs").string(), "127.0.0.1", "27017", password, script.string()},
        .environment = {{"BRAVINE_MACHINE_SECRETS", secrets.string()}, {"PATH", "/nonexistent"}},
    });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const auto scrambled = MachineEnvironment(secrets).get("BRAVINE_MONGODB_PWD");
    ASSERT_TRUE(scrambled);
    // The literal is split before the "e" because a hex escape would take it as another digit.
    EXPECT_EQ(UserCredentials::decryptString(*scrambled), "Gr\xc3\xbc\xc3\x9f"
                                                          "e \"x\" \\");
}

} // namespace
} // namespace bv
