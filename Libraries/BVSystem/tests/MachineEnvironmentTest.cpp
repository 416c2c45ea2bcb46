/*
 * Checks how settings are kept in an environment file and how a systemd service is queried and
 * stopped. The first tests write values through one MachineEnvironment, read them back through a
 * second and let a shell source the same file, then give it input that it has to refuse or
 * tolerate. The last test runs against a shell script named systemctl, placed at the front of
 * PATH, whose small state file carries the effect of a stop over to the next query.
 */
#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/ServiceManager.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

namespace bv {
namespace {

TEST(MachineEnvironment, ValuesReadBackEqualAndAShellReadsThemAlike)
{
    const ScratchFolder folder("environment");
    // Neither the file nor its folder "etc" exists yet: constructing from a missing file has to
    // succeed, and saving has to create the folder.
    const auto file = folder.getPath() / "etc" / "environment";
    const std::pair<const char*, const char*> values[] = {{"PLAIN", "db.example.org:27017"},
                                                          {"QUOTED", "say \"hi\" \\ to $HOME"},
                                                          {"EMPTY", ""},
                                                          {"LATIN", "Gr\xc3\xbc\xc3\x9f"}};
    MachineEnvironment written(file);
    for (const auto& [name, value] : values)
        written.set(name, value);
    written.save(FileSystem::Access::OwnerOnly);

    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    const MachineEnvironment read(file);
    for (const auto& [name, value] : values)
        EXPECT_EQ(read.get(name), value) << name;
    EXPECT_EQ(read.get("MISSING"), std::nullopt);

    // The form of a systemd environment file is also what a POSIX shell reads from a sourced file.
    const std::string command =
        "sh -c '. \"" + file.string() + "\" && test \"$QUOTED\" = '\"'\"'say \"hi\" \\ to $HOME'\"'\"''";
    // The status is 0 only if the shell could source the file and $QUOTED then equals the original
    // text, so neither the quotes, the backslash nor $HOME may have been expanded or lost.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(MachineEnvironment, RefusesWhatWouldAddLinesAndKeepsTheFileWhenItCannotBeRead)
{
    const ScratchFolder folder("environment");
    MachineEnvironment environment(folder.getPath() / "environment");
    // Written as it stands, the line break would start a second assignment, TWO=2; an equals sign
    // in the name would likewise make NAME the name and "X=1" the value.
    EXPECT_THROW(environment.set("NAME", "one\nTWO=2"), InvalidArgumentException);
    EXPECT_THROW(environment.set("NAME=X", "1"), InvalidArgumentException);
    // A folder exists but cannot be read as a file, which has to fail here rather than pass for an
    // empty environment that a later save would write out.
    EXPECT_THROW(MachineEnvironment{folder.getPath()}, FileException);

    FileSystem::replaceFile(folder.getPath() / "environment",
                            "# set by hand\r\nexport A=1\r\nB = 'two words'\r\n\r\nC=\"x\\\"y\"\r\n");
    const MachineEnvironment read(folder.getPath() / "environment");
    EXPECT_EQ(read.get("A"), "1");
    EXPECT_EQ(read.get("B"), "two words");
    EXPECT_EQ(read.get("C"), "x\"y");
}

/// A service manager that knows one unit, which stops when it is told to.
class FakeServiceManager : public testing::Test {
protected:
    // Only the fourth argument is compared with the unit's full name, so ServiceManager has to add
    // ".service" to the "MongoDB" that the test passes.
    FakeServiceManager()
    {
        const auto state = m_folder.getPath() / "state";
        FileSystem::replaceFile(state, "active");
        FileSystem::replaceFile(m_folder.getPath() / "systemctl",
                                "#!/bin/sh\n"
                                "case \"$1\" in\n"
                                "show) [ \"$4\" = MongoDB.service ] || { echo LoadState=not-found; exit 0; }\n"
                                "  echo LoadState=loaded; echo \"ActiveState=$(cat " +
                                    state.string() +
                                    ")\"\n"
                                    "  echo 'ExecStart={ path=/usr/bin/mongod ; argv[]=/usr/bin/mongod --config "
                                    "/etc/mongod.conf ; ignore_errors=no }'\n"
                                    "  echo User=mongodb; echo UnitFileState=enabled;;\n"
                                    "stop) echo inactive > " +
                                    state.string() +
                                    ";;\n"
                                    "esac\n");
        std::filesystem::permissions(m_folder.getPath() / "systemctl", std::filesystem::perms::owner_all);
        m_path = std::getenv("PATH");
        // The folder goes in front of the old value, so the script is found before a real
        // systemctl while cat and the shell stay reachable.
        setenv("PATH", (m_folder.getPath().string() + ":" + m_path).c_str(), 1);
    }
    ~FakeServiceManager() override { setenv("PATH", m_path.c_str(), 1); }

    ScratchFolder m_folder{"systemd"};
    std::string m_path;
};

TEST_F(FakeServiceManager, GivesTheProgramConfigurationAndAccountAndStopsTheService)
{
    const auto service = ServiceManager::findService("MongoDB");
    ASSERT_TRUE(service);
    EXPECT_EQ(service->getProgram(), "/usr/bin/mongod");
    EXPECT_EQ(service->getConfigurationFile(), "/etc/mongod.conf");
    EXPECT_EQ(service->user, "mongodb");
    // The script exits with 0 for an unknown unit too, so its absence has to be read from
    // LoadState=not-found.
    EXPECT_FALSE(ServiceManager::findService("Other"));

    EXPECT_EQ(ServiceManager::getState("MongoDB"), ServiceManager::State::Running);
    ServiceManager::stop("MongoDB");
    EXPECT_EQ(ServiceManager::getState("MongoDB"), ServiceManager::State::Stopped);
}

} // namespace
} // namespace bv
