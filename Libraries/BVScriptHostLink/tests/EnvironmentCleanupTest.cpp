/*
 * Runs the collector of environments over a scratch folder and compares which names are left. A
 * test fills the folder with subfolders of chosen ages or with links, builds a collector on it,
 * runs it once and reads the names back. The folder is the state they share within a test, and
 * each test gets a new one with its fixture.
 */
#include "BVScriptHostLink/Confinement/EnvironmentsGarbageCollector.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

using namespace bv;
using namespace bv::scripthost;
using namespace std::chrono_literals;

namespace {

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    // A set, since the order of a directory is unspecified; links appear under their own names.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class EnvironmentCleanup : public testing::Test {
protected:
    /// A folder last used that long before now.
    void addEnvironment(const std::string& name, std::chrono::hours age)
    {
        const std::filesystem::path folder = m_root.getPath() / name;
        std::filesystem::create_directories(folder / "package");
        // Comes after the subfolder is made: creating an entry sets the folder's modification time
        // to now, which would undo the age.
        std::filesystem::last_write_time(folder,
                                         std::chrono::file_clock::from_sys(std::chrono::system_clock::now() - age));
    }

    EnvironmentsGarbageCollector collector(const std::string& inUse = "")
    {
        return EnvironmentsGarbageCollector(m_root.getPath(), inUse);
    }

    ScratchFolder m_root{"environments"};
};

// Six folders are one more than five, with the two named ones counted. Of the numbered ones 12 (96
// h) and 13 (720 h) go, while 11 (50 h) and 14 stay; the named ones stay even at 90 days.
TEST_F(EnvironmentCleanup, OldFoldersGoOnceThereAreMoreThanFive)
{
    // The day before yesterday lies in another month on the 1st and 2nd: only the elapsed time may count.
    addEnvironment("11", 50h);
    addEnvironment("12", 4 * 24h);
    addEnvironment("13", 30 * 24h);
    addEnvironment("14", 1h);
    addEnvironment("CoreEnvironment", 90 * 24h);
    addEnvironment("OpenEMSEnvironment", 90 * 24h);
    collector().run();
    EXPECT_EQ(namesIn(m_root.getPath()), (std::set<std::string>{"11", "14", "CoreEnvironment", "OpenEMSEnvironment"}));
}

// The marked folder is the fifth, so the count alone removes nothing; it goes although it is one
// hour old and its mark stands inside the name.
TEST_F(EnvironmentCleanup, FiveFoldersStayHoweverOldButMarkedOnesAreRemoved)
{
    for (const char* name : {"1", "2", "3", "4"})
        addEnvironment(name, 40 * 24h);
    addEnvironment("5_remove_half", 1h);
    collector().run();
    EXPECT_EQ(namesIn(m_root.getPath()), (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST_F(EnvironmentCleanup, TheEnvironmentInUseIsNeverMarked)
{
    for (const char* name : {"1", "2", "3", "4", "5", "6"})
        addEnvironment(name, 40 * 24h);
    // One run both marks and removes, and it does not stop at five: of six old folders the one in
    // use is left.
    collector("4").run();
    EXPECT_EQ(namesIn(m_root.getPath()), (std::set<std::string>{"4"}));
}

TEST_F(EnvironmentCleanup, ALinkInTheFolderIsNoEnvironmentAndWhatItNamesStays)
{
    // A runner may write the folder, and could leave a link to what only the service may change.
    const ScratchFolder elsewhere("elsewhere");
    std::filesystem::create_directories(elsewhere.getPath() / "database");
    for (const char* name : {"1", "2", "3", "4", "5"})
        addEnvironment(name, 40 * 24h);
    std::filesystem::create_directory_symlink(elsewhere.getPath() / "database", m_root.getPath() / "6");
    std::filesystem::create_directory_symlink(elsewhere.getPath(), m_root.getPath() / "7_remove");
    // Counted as environments, the links would make seven folders, and the five old ones would go.
    collector().run();
    EXPECT_TRUE(std::filesystem::exists(elsewhere.getPath() / "database"));
    EXPECT_EQ(namesIn(m_root.getPath()), (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7_remove"}));
}

TEST_F(EnvironmentCleanup, AMarkedEnvironmentGoesWholeWhateverItHoldsAndWhatItsLinksNameStays)
{
    const ScratchFolder elsewhere("elsewhere");
    std::ofstream(elsewhere.getPath() / "precious") << "kept";
    const std::filesystem::path marked = m_root.getPath() / "8_remove";
    std::filesystem::create_directories(marked / "package");
    std::filesystem::create_directory_symlink(elsewhere.getPath(), marked / "package/link");
    // Below 40 folders of 200 characters: a path longer than any that the system takes.
    const std::filesystem::path started = std::filesystem::current_path();
    // Goes down one relative name at a time, as the whole path, 40 times 201 characters, could not
    // be passed to a single call.
    std::filesystem::current_path(marked);
    for (int level = 0; level < 40; ++level) {
        std::filesystem::create_directory(std::string(200, 'd'));
        std::filesystem::current_path(std::string(200, 'd'));
    }
    std::ofstream("bottom") << "x";
    // Leaves the tree before it is removed, or the process would stand in a folder that is gone.
    std::filesystem::current_path(started);
    addEnvironment("1", 1h);
    collector().run();
    EXPECT_EQ(namesIn(m_root.getPath()), (std::set<std::string>{"1"}));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.getPath() / "precious"));
}

} // namespace
