#include "BVCore/Json/Json.h"
#include "BVCstBridge/Api/CstBridgeAPI.h"
#include "BVCstBridge/Studio/StudioConnector.h"
#include "BVCstBridge/Upload/ModelInformation.h"
#include "BVCstBridge/Upload/ResultRuns.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "Support/Project/TestProject.h"
#include "Support/Sandbox/Folders.h"
#include "Support/ToolLinks/LinkServiceStandIn.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <cstdlib>

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using toolBridge::readWholeFile;
using toolBridge::writeWholeFile;

// The project name handed to processAction; it also has to appear in the cache's version.info.
constexpr char project[] = "Antenna";
// A single facet is enough for one entry in the triangle message, with a hash that the test can
// compute itself.
constexpr char stl[] = "solid box\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 1\n   vertex 1 0 1\n"
                       "   vertex 0 1 1\n  endloop\n endfacet\nendsolid box\n";

/// The project file of the imitation of the tool: its model as JSON.
std::string model(const std::string& title)
{
    JsonDocument document;
    // The ten units come back as ten lines in the UnitsInformation request.
    document.add("units", std::vector<std::string>{"mm", "K", "V", "A", "Ohm", "S", "pF", "nH", "GHz", "ns"})
        .add("parameters", std::vector<std::vector<std::string>>{})
        .add("materials", "PEC\n0 0 0\nPEC\n")
        .add("runs", std::map<std::string, std::map<std::string, double>>{{"0", {}}});
    // Nested values use the document's allocator, because the document takes them over by move and
    // their memory must live as long as it does.
    JsonValue shape(rapidjson::kObjectType);
    json::Writer(shape, document.GetAllocator()).add("name", "comp1\\box").add("material", "PEC").add("stl", stl);
    JsonValue shapes(rapidjson::kArrayType);
    shapes.PushBack(shape, document.GetAllocator());
    document.add("shapes", std::move(shapes));
    // The title is the one part that differs between calls, so another title gives a project file
    // with other bytes.
    JsonValue run(rapidjson::kObjectType);
    json::Writer(run, document.GetAllocator())
        .add("title", title)
        .add("xlabel", "Frequency / GHz")
        .add("ylabel", "S11")
        .add("data", std::vector<double>{0.5, 0.25});
    // The key "0" is the run number, which fits a model whose parameter list is empty.
    JsonValue item(rapidjson::kObjectType);
    json::Writer(item, document.GetAllocator()).add("0", std::move(run));
    JsonValue results(rapidjson::kObjectType);
    json::Writer(results, document.GetAllocator()).add("1D Results\\S11", std::move(item));
    document.add("results", std::move(results));
    return document.toJson();
}

// Builds the same starting state for each test: a project file, its folder with a model history
// and two result files, and an environment in which the imitation is found as the installed tool.
class CstConnector : public WidgetTest {
protected:
    CstConnector()
    {
        CstBridgeAPI::openProject();
        // Set anew for each test, since one of them replaces it with a path that does not exist.
        cstBridge::StudioConnector::setScriptRunner(binFolder() / "ScriptHost");
        const fs::path installation = sourceFolder() / "Libraries/BVCstBridge/tests/fixtures/installation";
        writeWholeFile(scratch.getPath() / "cst.ini", "[2024]\nINSTALLPATH=" + installation.string() + "\n");
        // The environment belongs to the process and outlives the fixture, so each constructor
        // sets these variables again to its own scratch folder.
        setenv("BRAVINE_CST_SETTINGS", (scratch.getPath() / "cst.ini").c_str(), 1);
        // Tests read the journal to see which steps ran, and take its absence as proof that none
        // did.
        setenv("CST_IMITATION_JOURNAL", journal.c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch.getPath() / "data").c_str(), 1);
        unsetenv("PROGRAMDATA"); // which the script runner would prefer to the data folder

        fs::create_directories(base / "Model/3D");
        fs::create_directories(base / "Result/Ports");
        writeWholeFile(projectFile, model("S-Parameters"));
        // The CR LF is deliberate: the history request must carry a plain LF.
        writeWholeFile(base / "Model/3D/Model.mod", "history\r\n");
        // One result lies in a sub-folder and one directly in Result, so both depths have to
        // survive a round trip.
        writeWholeFile(base / "Result/Ports/S1.sig", "1 2 3\n");
        writeWholeFile(base / "Result/log.txt", "solved\n");
    }

    /// The project file and the results, which a version consists of.
    std::map<std::string, std::string> versionedFiles() const
    {
        // Without a Result folder the map holds just the project file. Model files are not in it,
        // so comparing two such maps says nothing about them.
        std::map<std::string, std::string> files{{"antenna.cst", readWholeFile(projectFile)}};
        if (fs::exists(base / "Result"))
            for (const std::string& file : toolBridge::listFilesBelow(base / "Result"))
                files["Result/" + file] = readWholeFile(base / "Result" / file);
        return files;
    }

    void answerCommitDialog(const std::string& message)
    {
        // Must be arranged before the action that opens the dialog. The message is captured by
        // value because the handler can run after this function has returned.
        whenModal([=](QWidget& dialog) {
            EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 2);
            auto* line = dialog.findChild<QLineEdit*>();
            line->setText(QString::fromStdString(message));
            // Return in the line edit confirms the dialog, as a user would do it.
            QTest::keyClick(line, Qt::Key_Return);
        });
    }

    void importThroughDialogs(const fs::path& file)
    {
        // The import shows two dialogs in turn. The answer to the second is arranged inside the
        // handler of the first, so that it is ready before the file dialog closes.
        whenModal([=, this](QWidget& dialog) {
            answerCommitDialog("Import CST Studio Suite project");
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(QString::fromStdString(file.string()));
            // Called by name, because QFileDialog::accept is protected.
            QMetaObject::invokeMethod(&files, "accept");
        });
        link.act("Import");
    }

    void commit(const std::string& message)
    {
        // Returns without waiting for the commit's end; the caller does that with link.waitForEnd.
        answerCommitDialog(message);
        link.act("Commit");
    }

    /// The requests of the last chain with that action, without the prefix.
    std::vector<std::string> requestsOf(const std::string& action, size_t since) const
    {
        std::vector<std::string> found;
        // Callers take the size of link.requests before an action as the start. The closing quote
        // in the search text keeps out longer action names that begin alike.
        for (size_t index = since; index < link.requests.size(); ++index)
            if (link.requests[index].find("\"StudioSuite." + action + "\"") != std::string::npos)
                found.push_back(link.requests[index]);
        return found;
    }

    /// Every file of the work folder with its bytes, the cache aside.
    std::map<std::string, std::string> localFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = fs::relative(entry.path(), folder).string();
            // The cache is left out because a restore may work in it; the tests check it
            // separately.
            if (entry.is_regular_file() && !name.starts_with("antenna.cache/"))
                files[name] = readWholeFile(entry.path());
        }
        return files;
    }

    TestProject database;
    // Members are built from top to bottom: the folders derive from the scratch folder and from
    // each other, so their order must stay.
    ScratchFolder scratch{"cst-connector"};
    fs::path folder = scratch.getPath() / "work";
    fs::path base = folder / "antenna";
    fs::path projectFile = folder / "antenna.cst";
    fs::path journal = scratch.getPath() / "journal";
    LinkServiceStandIn link{"StudioSuite.", [](const std::string& action, JsonDocument& message) {
                                CstBridgeAPI::processAction(action, message, project);
                            }};
};

// Makes three versions: the import, a commit without changes, and a commit with one result
// changed, one removed and another model title. Then everything local is deleted, and versions 1
// and 3 must come back with the same bytes.
TEST_F(CstConnector, EveryCommittedVersionComesBackByteForByteAfterTheCacheIsGone)
{
    importThroughDialogs(projectFile);
    ASSERT_TRUE(link.waitForEnd());
    ASSERT_EQ(link.prompts.back(), "info Import Project|The CST Studio Suite project has been imported successfully.");
    EXPECT_THAT(readWholeFile(journal),
                HasSubstr("new\nopen antenna.cst\nsave antenna.cst\nmacro general\nmacro 3D\n"));
    EXPECT_THAT(requestsOf("UnitsInformation", 0),
                testing::ElementsAre(HasSubstr(R"("File.Content":"mm\nK\nV\nA\nOhm\nS\npF\nnH\nGHz\nns\n")")));
    EXPECT_THAT(requestsOf("HistoryInformation", 0), testing::ElementsAre(HasSubstr(R"("File.Content":"history\n")")));
    const std::string hash = cstBridge::ModelInformation::computeStlHash(stl);
    EXPECT_THAT(requestsOf("ShapesTriangles", 0),
                testing::ElementsAre(testing::AllOf(HasSubstr(R"("File.Name":["comp1\\box"])"), HasSubstr(hash))));
    // The text stops at the opening quote because the ID of the stored buffer differs from run to
    // run. Append is false, as the single run is new and so all runs are sent.
    EXPECT_THAT(requestsOf("Result1D", 0), testing::ElementsAre(HasSubstr(R"("Append":false,"File.Content":")")));
    const auto first = versionedFiles();

    // The service holds what the import sent: an unchanged commit sends no facets, and keeps the results it has.
    cstBridge::ResultRun run;
    // Scanning the folder that the import exported gives the same hashes as the upload computed
    // from it.
    run.scanFolder(base / "Temp/Upload/0");
    ASSERT_EQ(run.files.size(), 1u);
    // Written in the form that UploadInformation::parse reads: one shape with its hash, one run
    // numbered 0 with its meta hash and one file, and no harness.
    link.uploadInformation = "1\ncomp1\\box\n" + hash + "\n1\n0\n" + run.metaHash + "\n1\n" + run.files.begin()->first +
                             "\n" + run.files.begin()->second.hash + "\n0\n";
    size_t since = link.requests.size();
    commit("Nothing changed");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(), "info Commit Project|The CST Studio Suite project has been commited successfully "
                                   "(version: 2).");
    EXPECT_THAT(requestsOf("ShapesTriangles", since), testing::IsEmpty());
    // Run 0 matches what the service holds, so no buffer is stored and the existing results are
    // kept.
    EXPECT_THAT(requestsOf("Result1D", since), testing::ElementsAre(HasSubstr(R"("Append":true,"File.Content":"")")));
    EXPECT_THAT(requestsOf("UploadNeeded", since), testing::ElementsAre(HasSubstr(R"("Count":2)")));

    // The new text is as long as the old one, 6 bytes, so the size does not show the change. Three
    // seconds more make the write times differ however fast the test runs.
    const auto later = fs::last_write_time(base / "Result/Ports/S1.sig") + std::chrono::seconds(3);
    writeWholeFile(base / "Result/Ports/S1.sig", "4 5 6\n");
    fs::last_write_time(base / "Result/Ports/S1.sig", later);
    fs::remove(base / "Result/log.txt");
    writeWholeFile(projectFile, model("Reflection"));
    since = link.requests.size();
    commit("New port signal");
    ASSERT_TRUE(link.waitForEnd());
    // A result that is gone locally must be named for deletion, or the new version would still
    // contain it.
    EXPECT_THAT(requestsOf("FilesUploaded", since),
                testing::ElementsAre(HasSubstr(R"("Model.Entities.Delete":["Files/antenna/Result/log.txt"])")));
    EXPECT_THAT(requestsOf("UploadNeeded", since), testing::ElementsAre(HasSubstr(R"("Count":4)")));
    // Taken after the commit: S1.sig has its new bytes and log.txt is missing.
    const auto third = versionedFiles();

    // As on another computer.
    fs::remove_all(folder / "antenna.cache");
    fs::remove_all(base);
    fs::remove(projectFile);
    // Version 3 is restored over version 1, so log.txt, which the first restore brought back, has
    // to disappear again for the maps to be equal.
    for (const auto& [version, expected] : {std::pair{"1", first}, {"3", third}}) {
        link.get(version);
        ASSERT_TRUE(link.waitForEnd()) << version;
        EXPECT_EQ(link.prompts.back(),
                  std::string("info Restore Project|The CST Studio Suite project has been restored successfully to "
                              "version ") +
                      version + ".");
        EXPECT_EQ(versionedFiles(), expected) << version;
    }
    // The last restore ends with opening and saving the project; no export macro follows, unlike
    // after the import.
    EXPECT_THAT(readWholeFile(journal), testing::EndsWith("new\nopen antenna.cst\nsave antenna.cst\n"));
}

// A restore that fails on one bad download must change neither the local files nor the cache, and
// must write nothing outside the project.
TEST_F(CstConnector, AFailedDownloadOrAPathOutOfTheProjectLeavesTheLocalProjectAlone)
{
    importThroughDialogs(projectFile);
    ASSERT_TRUE(link.waitForEnd());
    commit("Second");
    ASSERT_TRUE(link.waitForEnd());
    ASSERT_EQ(link.versions.size(), 2u);
    // With version 1 gone from the cache, the restore has to download it and so meets the planted
    // entity.
    fs::remove_all(folder / "antenna.cache/1");
    const auto before = localFiles();
    // Makes sure that the comparison covers the model folder and does not pass on an almost empty
    // map.
    ASSERT_TRUE(before.contains("antenna/Model/3D/Model.mod"));

    // Gives the ID and version under which the file is stored, the same form as the made-up pair
    // for the file that is gone.
    const auto stored = [](const std::string& path) { return LinkServiceStandIn::storeFile(path, "planted"); };
    // Results may lie in sub-folders here, so a path may have several components, but none may lead out.
    const std::pair<const char*, std::pair<uint64_t, uint64_t>> faults[] = {
        {"a file that is gone", {EntityBase::createEntityUID(), 1}},
        {"a nested path with \"..\"", stored("antenna/Result/../../../escaped")},
        {"an absolute path", stored("antenna/" + (scratch.getPath() / "escaped").string())},
    };
    for (const auto& [fault, entity] : faults) {
        // Replaces the entity of the round before, so each round meets one fault.
        link.extraDownloads = {entity};
        link.get("1");
        ASSERT_TRUE(link.waitForEnd()) << fault;
        EXPECT_THAT(link.prompts.back(),
                    testing::StartsWith("error Studio Suite Error|The CST Studio Suite project could not be restored "
                                        "to version 1: "))
            << fault;
        EXPECT_EQ(localFiles(), before) << fault;
        // Both bad paths aim here: from work/antenna/Result, three steps up lead to the scratch
        // folder, and the absolute path names the file directly.
        EXPECT_FALSE(fs::exists(scratch.getPath() / "escaped")) << fault;
        std::vector<std::string> cached;
        for (const auto& entry : fs::directory_iterator(folder / "antenna.cache"))
            cached.push_back(entry.path().filename().string());
        EXPECT_THAT(cached, testing::UnorderedElementsAre("2", "version.info")) << fault; // no partial version
        // The last line is still 2, the version in place before, and not the 1 that was asked for.
        EXPECT_EQ(readWholeFile(folder / "antenna.cache/version.info"), std::string("1\n") + project + "\n2\n");
    }
}

// Refuses one facet message and one result message in turn. The commit must stop there: the files
// are not announced as uploaded, and the import's version stays the only one.
TEST_F(CstConnector, AFailedReplyToTheModelInformationEndsTheCommitWithoutAVersion)
{
    importThroughDialogs(projectFile);
    ASSERT_TRUE(link.waitForEnd());
    // The service is given no upload information in this test, so facets and results are sent
    // again on each commit and both refusals can take effect.
    for (const char* refused : {"ShapesTriangles", "Result1D"}) {
        link.failingAction = refused;
        const size_t since = link.requests.size();
        commit("Lost on the way");
        ASSERT_TRUE(link.waitForEnd()) << refused;
        EXPECT_EQ(link.prompts.back(), std::string("error Studio Suite Upload Error|The service refused ") + refused);
        EXPECT_THAT(requestsOf("FilesUploaded", since), testing::IsEmpty()) << refused;
        EXPECT_EQ(link.versions.size(), 1u) << refused;
    }
}

TEST_F(CstConnector, APathThatCannotStandInThePythonTextIsRefusedBeforeAnythingRuns)
{
    // The path goes into a Python literal in single quotes, which the apostrophe would end early.
    const fs::path quoted = scratch.getPath() / "o'brien";
    fs::create_directories(quoted / "antenna");
    writeWholeFile(quoted / "antenna.cst", model("S-Parameters"));
    importThroughDialogs(quoted / "antenna.cst");
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(link.prompts.back(),
                testing::StartsWith("error Studio Suite Import Error|The path cannot be handed to CST Studio Suite"));
    // Neither a cache folder nor a journal exists, so the refusal came before the first step with
    // an effect.
    EXPECT_FALSE(fs::exists(quoted / "antenna.cache"));
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(CstConnector, WithoutTheToolTheImportEndsInAnErrorAtOnce)
{
    // This settings file does not exist, so no installation can be found.
    setenv("BRAVINE_CST_SETTINGS", (scratch.getPath() / "none.ini").c_str(), 1);
    importThroughDialogs(projectFile);
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_EQ(link.prompts.back(),
              "error Studio Suite Import Error|CST Studio Suite is not installed on this computer.");
    EXPECT_FALSE(fs::exists(folder / "antenna.cache"));

    // Installed, but the script runner cannot be started: the same kind of end, and the client goes on.
    setenv("BRAVINE_CST_SETTINGS", (scratch.getPath() / "cst.ini").c_str(), 1);
    // The settings are valid again, so this import gets past the search for the installation and
    // fails at starting the process.
    cstBridge::StudioConnector::setScriptRunner(scratch.getPath() / "missing/ScriptHost");
    importThroughDialogs(projectFile);
    ASSERT_TRUE(link.waitForEnd());
    EXPECT_THAT(link.prompts.back(),
                testing::StartsWith("error Studio Suite Import Error|Error occured while starting Python Subservice"));
    EXPECT_FALSE(fs::exists(folder / "antenna.cache"));
    EXPECT_FALSE(fs::exists(journal));
}

} // namespace
} // namespace bv::test
