#include "BVSpiceBridge/Api/SpiceBridgeAPI.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "Support/Project/TestProject.h"
#include "Support/ToolLinks/LinkServiceStandIn.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <fstream>

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using toolBridge::readWholeFile;

constexpr char project[] = "Amplifier";

// The constructor's body can already write files because the members below are initialised before
// it runs.
class SpiceConnector : public WidgetTest {
protected:
    SpiceConnector()
    {
        // The connector outlives a single test, so the state of the test before must be dropped
        // first.
        SpiceBridgeAPI::openProject();
        write("amp.asc", "Version 4\nSHEET 1 880 680\n");
        // The explicit length keeps the zero bytes: 10 characters of text, 3 escaped bytes and the
        // literal's own terminator make 14. Together with the "\r\n" of the log, this would expose
        // handling as text.
        write("amp.raw", std::string("Title: amp\0\x01\x02", 14));
        write("amp.log", "Circuit: amp\r\n");
        // Shares the prefix "amp." with the project but is a schematic of its own, so no version
        // may hold it and no get may remove it.
        write("amp.v2.asc", "another schematic");
        write("other.txt", "not the project's");
    }

    // A new file keeps its natural time. A rewritten one gets its former time plus secondsLater,
    // so a test decides whether it looks newer, whatever the clock's resolution; the default 0
    // changes the bytes but not the time.
    void write(const std::string& name, const std::string& content, int secondsLater = 0)
    {
        const fs::path path = folder / name;
        const bool existed = fs::exists(path);
        const auto before = existed ? fs::last_write_time(path) : fs::file_time_type();
        std::ofstream(path, std::ios::binary) << content;
        if (existed)
            fs::last_write_time(path, before + std::chrono::seconds(secondsLater));
    }

    /// Every file of the folder with its bytes, the cache aside.
    std::map<std::string, std::string> localFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = readWholeFile(entry.path());
        return files;
    }

    // Only prepares the answer, so call it before the action that opens the dialog. The handler
    // copies its arguments because it runs after this function has returned.
    void answerCommitDialog(const std::string& message, bool results = true)
    {
        whenModal([=](QWidget& dialog) {
            dialog.findChild<QCheckBox*>()->setChecked(results);
            auto* line = dialog.findChild<QLineEdit*>();
            line->setText(QString::fromStdString(message));
            QTest::keyClick(line, Qt::Key_Return);
        });
    }

    // Picks the schematic in the file dialog and confirms the commit dialog that follows. It
    // returns without waiting for the import's later steps; call waitForEnd before checking them.
    void importThroughDialogs()
    {
        whenModal([this](QWidget& dialog) {
            // Prepared inside the first handler, because the commit dialog opens only once the
            // file dialog has been accepted.
            answerCommitDialog("Import LTSpice project");
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(QString::fromStdString(schematic));
            // Called by name through Qt's meta-object system, since accept is protected in
            // QFileDialog.
            QMetaObject::invokeMethod(&files, "accept");
        });
        link.act("Import");
    }

    // Like the import, this leaves the waiting to the caller.
    void commit(const std::string& message, bool results = true)
    {
        answerCommitDialog(message, results);
        link.act("Commit");
    }

    /// As on another computer: no cache, and no files of the project.
    void forgetLocalProject()
    {
        fs::remove_all(cache);
        for (const char* name : {"amp.asc", "amp.raw", "amp.log"})
            fs::remove(folder / name);
    }

    /// The last "FilesUploaded" request.
    std::string lastUpload() const
    {
        // Searches from the newest request back, so uploads of earlier commits do not count; the
        // result is empty if there was none.
        for (auto request = link.requests.rbegin(); request != link.requests.rend(); ++request)
            if (request->find("LTSpice.FilesUploaded") != std::string::npos)
                return *request;
        return {};
    }

    TestProject model;
    ScratchFolder scratch{"spice-connector"};
    // Members are initialised in the order of declaration: the folder needs scratch, and the
    // schematic and the cache need the folder. Keep that order.
    fs::path folder = scratch.getPath();
    std::string schematic = (folder / "amp.asc").string();
    fs::path cache = folder / "amp.cache";
    LinkServiceStandIn link{"LTSpice.", [](const std::string& action, JsonDocument& message) {
                                SpiceBridgeAPI::processAction(action, message, project);
                            }};
};

// Commits three versions, loses everything local, and fetches the first two again. The snapshots
// also hold "amp.v2.asc" and "other.txt", so equality proves that these were not touched either.
TEST_F(SpiceConnector, EveryCommittedVersionComesBackByteForByteAfterTheCacheIsGone)
{
    // A first import that the service refuses leaves no cache folder, so that it can be repeated.
    link.failingAction = "UploadNeeded";
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(link.prompts.back(), HasSubstr("error Import LT Spice Project|The service refused UploadNeeded"));
    EXPECT_FALSE(fs::exists(cache));

    // Above the size of a document, the results go to a file store of their own.
    std::string large(17 << 20, '\0');
    // The size 17 << 20 is 17,825,792 bytes, or 4352 blocks of 4096. Each block starts with its
    // number, wrapping after 256 blocks, so blocks lost or swapped within the same MiB change the
    // comparison.
    for (size_t index = 0; index < large.size(); index += 4096)
        large[index] = static_cast<char>(index / 4096);
    write("amp.raw", large);

    // The same import must now succeed, which shows that the refused one left nothing in its way.
    link.failingAction.clear();
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(), "info Import LT Spice Project|The LTSpice project has been imported successfully.");
    const auto first = localFiles();
    EXPECT_THAT(link.versions["1"], testing::SizeIs(3)); // amp.asc, amp.log, amp.raw
    // The third line is the current version: 1 here, and 2 after a second commit, as the next test
    // expects.
    EXPECT_EQ(readWholeFile(cache / "version.info"), std::string("1\n") + project + "\n1\n");

    // Five seconds later than before, so the change is visible by time as well as by content.
    write("amp.raw", "new results", 5);
    write("amp.log", "Circuit: amp\r\n", 5); // newer, but the same bytes
    commit("Second run");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(),
              "info Commit LT Spice Project|The LTSpice project has been commited successfully (version: 2).");
    // The schematic is uploaded with the changed result although it was not rewritten. The log is
    // left out because its bytes are the same, even with a newer time.
    EXPECT_THAT(lastUpload(), HasSubstr(R"("File.Name":[")" + schematic + R"(",")" + (folder / "amp.raw").string()));
    EXPECT_THAT(lastUpload(), testing::Not(HasSubstr("amp.log")));
    const auto second = localFiles();

    // Without results the result files leave the model; the schematics stay.
    commit("Only the schematic", false);
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(lastUpload(), HasSubstr(R"("Model.Entities.Delete":["Files/amp.log","Files/amp.raw"])"));
    // Only amp.asc is left in version 3.
    EXPECT_THAT(link.versions["3"], testing::SizeIs(1));

    // With the cache gone, both gets below have to download their files; the snapshots are the
    // only record of what must come back.
    forgetLocalProject();
    for (const auto& [version, expected] : {std::pair{"1", first}, {"2", second}}) {
        link.get(version);
        ASSERT_TRUE(link.waitForEnd()) << version;
        EXPECT_EQ(
            link.prompts.back(),
            std::string("info Get LT Spice Project|The LTSpice project has been restored successfully to version ") +
                version + ".");
        EXPECT_EQ(localFiles(), expected) << version;
    }

    // Now cached: a get asks the service for nothing.
    const size_t requests = link.requests.size();
    link.get("1");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(localFiles(), first);
    // An unchanged count means that the files came from the cache, which the loop above filled
    // with version 1.
    EXPECT_EQ(link.requests.size(), requests);
}

// Each fault is added to a get of version 1 while version 2 is in place. The get must fail as a
// whole: same local files, no new cached version, and version 2 still current.
TEST_F(SpiceConnector, AFailedDownloadOrAPathOutOfTheProjectLeavesTheLocalFilesAlone)
{
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    write("amp.raw", "new results", 5);
    commit("Second run");
    ASSERT_TRUE(link.waitForEnd());
    // Without its cached copy, version 1 must be downloaded, and only then do the added entities
    // come into play.
    fs::remove_all(cache / "1");
    const auto before = localFiles();

    const auto stored = [](const std::string& path) { return LinkServiceStandIn::storeFile(path, "planted"); };
    // The first entity has a fresh identifier under which nothing was stored. Seen from the
    // project's folder, "amp/../../escaped" leads to "escaped" one level up, where the loop looks
    // for it. In the last path, what follows "amp/" starts with a slash and is therefore absolute.
    const std::pair<const char*, std::pair<uint64_t, uint64_t>> faults[] = {
        {"a file that is gone", {EntityBase::createEntityUID(), 1}},
        {"a path with \"..\"", stored("amp/../../escaped")},
        {"an absolute path", stored("amp//tmp/escaped")},
    };
    for (const auto& [fault, entity] : faults) {
        link.extraDownloads = {entity};
        link.get("1");
        ASSERT_TRUE(link.waitForEnd()) << fault;
        EXPECT_THAT(link.prompts.back(),
                    testing::StartsWith("error Get LT Spice Project|The LTSpice project could not be restored"))
            << fault;
        EXPECT_EQ(localFiles(), before) << fault;
        EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped")) << fault;
        std::vector<std::string> cached;
        for (const auto& entry : fs::directory_iterator(cache))
            cached.push_back(entry.path().filename().string());
        EXPECT_THAT(cached, testing::UnorderedElementsAre("2", "version.info")) << fault; // no partial version
        // A failed get must not move the current version, or a later commit would build on files
        // that are not there.
        EXPECT_EQ(readWholeFile(cache / "version.info"), std::string("1\n") + project + "\n2\n");
    }
}

TEST_F(SpiceConnector, AnotherProjectStartsWithoutTheLocalFileOfTheLast)
{
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(SpiceBridgeAPI::getLocalFileName(), schematic);
    // Stands for opening another project in the same session; the connector itself lives on.
    SpiceBridgeAPI::openProject();
    EXPECT_EQ(SpiceBridgeAPI::getLocalFileName(), "");

    // The next commit asks the service for the file of this computer, and finds none.
    link.localFileName.clear();
    // No dialog answer is prepared, because the commit has to stop at the missing file before it
    // asks for a message.
    link.act("Commit");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(),
              "error Commit|No valid local project file has been defined. Please set the local file location.");
}

} // namespace
} // namespace bv::test

namespace bv::test {
namespace {

// Sends the worker steps directly, without the commit that normally comes before them. Both must
// be refused, whatever their message contains.
TEST_F(SpiceConnector, StepsThatNoCommitAskedForChangeNothing)
{
    // A relative version folder "1" would be created under the working directory, so a stray copy
    // would show up there.
    const fs::path working = fs::current_path();
    const auto before = localFiles();
    link.act("Upload", [](JsonDocument& message) {
        message.add("Model.Entities.IDList", std::vector<uint64_t>{1, 2})
            .add("Model.Entities.VersionList", std::vector<uint64_t>{3, 4});
    });
    ASSERT_TRUE(link.waitForEnd());
    link.act("Copy", [](JsonDocument& message) { message.add("Model.Version", "1"); });
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(link.prompts, testing::Each(HasSubstr("No import or commit of a local project is running.")));
    EXPECT_FALSE(fs::exists(working / "1"));
    EXPECT_EQ(localFiles(), before);
}

TEST_F(SpiceConnector, ASchematicKeepsTheCaseOfItsExtension)
{
    write("LOUD.ASC", "Version 4\n");
    write("LOUD.raw", "results");
    // The import helper selects whatever this member names, so the dialog now picks the upper-case
    // file.
    schematic = (folder / "LOUD.ASC").string();
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(), "info Import LT Spice Project|The LTSpice project has been imported successfully.");
    // The cache keeps both names as they were written; only the comparison of extensions ignores
    // case.
    EXPECT_THAT(toolBridge::listFilesBelow(folder / "LOUD.cache"),
                testing::UnorderedElementsAre("1/LOUD.ASC", "1/LOUD.raw", "version.info"));
}

TEST_F(SpiceConnector, ANewLocalFileKeepsTheProjectsNameInTheChosenFolder)
{
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    // Answers the folder dialog and sends the action. The checks after it do not wait, as the
    // outcome must be there when act returns.
    const auto chooseFolder = [&](const fs::path& chosen) {
        whenModal([chosen](QWidget& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(QString::fromStdString(chosen.string()));
            files.selectFile(QString::fromStdString(chosen.string()));
            QMetaObject::invokeMethod(&files, "accept");
        });
        link.act("SetLTSpiceFile");
    };

    chooseFolder(elsewhere);
    EXPECT_EQ(link.prompts.back(), "info Set LTSpice File|The local file has been changed successfully.");
    // Only the folder was chosen; the name amp.asc is carried over from the former local file, and
    // the service records the same new path.
    EXPECT_EQ(SpiceBridgeAPI::getLocalFileName(), (elsewhere / "amp.asc").string());
    EXPECT_EQ(link.localFileName, (elsewhere / "amp.asc").string());

    // A name from the service that is no file name is not joined to the folder.
    link.localFileName = "/work/..";
    chooseFolder(elsewhere);
    EXPECT_THAT(link.prompts.back(), HasSubstr("no valid name of the project file: \"..\""));
    EXPECT_EQ(SpiceBridgeAPI::getLocalFileName(), (elsewhere / "amp.asc").string());
}

} // namespace
} // namespace bv::test

namespace bv::test {
namespace {

TEST_F(SpiceConnector, AGetShowsItsProgressUnderOneText)
{
    // A fourth file beside amp.asc, amp.log and amp.raw gives the download below four steps.
    write("amp.net", "* netlist\n");
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());

    // Drops what the import has shown, so that the list holds the get alone.
    link.progress.clear();
    link.get("1");
    ASSERT_TRUE(link.waitForEnd());
    // With version 1 in the cache there is nothing to download, and the bar goes from 10 straight
    // to 90.
    EXPECT_THAT(link.progress, ElementsAre("Getting Project", "0", "Getting Project", "10", "90", "hidden"));

    // Four files to download: each one moves the bar on from 20 towards 90.
    fs::remove_all(cache / "1");
    link.progress.clear();
    link.get("1");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(link.prompts.back(), HasSubstr("restored successfully to version 1."));
    // Each of the four files is worth (90 - 20) / 4 = 17.5, so the values 20, 37.5, 55 and 72.5
    // appear without their fractions as 20, 37, 55 and 72.
    EXPECT_THAT(link.progress,
                ElementsAre("Getting Project", "0", "Getting Project", "10", "20", "37", "55", "72", "hidden"));
}

} // namespace
} // namespace bv::test

namespace bv::test {
namespace {

TEST_F(SpiceConnector, AGetWritesOnlyBesideALocalFileThatThisComputerChose)
{
    importThroughDialogs();
    ASSERT_TRUE(link.waitForEnd());
    const fs::path planted = folder / "autostart";
    fs::create_directory(planted);
    // Builds the message of a download step by hand. An identifier and its version stand at the
    // same index of the two lists, so both must be filled in one loop.
    const auto versionOne = [this](JsonDocument& message) {
        std::vector<uint64_t> ids, versions;
        for (const auto& [name, entity] : link.versions["1"]) {
            ids.push_back(entity.first);
            versions.push_back(entity.second);
        }
        message.add("Model.Entities.IDList", ids).add("Model.Entities.VersionList", versions).add("Model.Version", "1");
    };
    constexpr char question[] = "warning Get|The link service names \"";
    constexpr char noLocalFile[] = "No valid local project file has been defined. Please set the local file location.";

    // In the next session the local file is the one that the service records for this computer's name, which any
    // client can state. It holds no cache of the project: the user is asked, and a refusal writes nothing.
    SpiceBridgeAPI::openProject();
    link.localFileName = (planted / "amp.asc").string();
    // The answers are used in order. The refusal meets the question about the place, which is the
    // last prompt.
    link.answers = {MessageDialogCfg::Yes, MessageDialogCfg::No};
    link.get("1");
    EXPECT_EQ(link.prompts.back(), question + link.localFileName +
                                       "\" as the local project file on this computer, but no version of the project "
                                       "has been kept there.\nDo you want the project's files to be written there?");
    EXPECT_EQ(link.lockCount, 0);
    EXPECT_TRUE(fs::is_empty(planted));

    // Nor does a download that no confirmed get asked for.
    link.act("Download", versionOne);
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(), std::string("error Get LT Spice Project|") + noLocalFile);
    EXPECT_TRUE(fs::is_empty(planted));

    // What the user accepts is his choice from then on.
    link.answers = {MessageDialogCfg::Yes, MessageDialogCfg::Yes};
    // Accepting the same path lets the get run to its end and write the schematic there.
    link.get("1");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(),
              "info Get LT Spice Project|The LTSpice project has been restored successfully to version 1.");
    EXPECT_TRUE(fs::is_regular_file(planted / "amp.asc"));

    // A recorded file beside this project's cache was written by this connector, and is not asked about.
    SpiceBridgeAPI::openProject();
    link.localFileName = schematic;
    // Marks where the prompts of the next get begin, since the earlier ones do contain the
    // question.
    const size_t prompts = link.prompts.size();
    // The files that the get before wrote may count as local changes, which a get asks before it overwrites.
    link.answers = {MessageDialogCfg::Yes};
    link.get("1");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(std::vector(link.prompts.begin() + static_cast<ptrdiff_t>(prompts), link.prompts.end()),
                testing::Each(testing::Not(HasSubstr(question))));
    EXPECT_THAT(link.prompts.back(), HasSubstr("restored successfully to version 1."));
}

} // namespace
} // namespace bv::test
