#include "BVCstBridge/Api/CstBridgeAPI.h"
#include "BVCstBridge/Studio/StudioScripts.h"
#include "BVCstBridge/Upload/ModelInformation.h"
#include "BVCstBridge/Upload/ResultRuns.h"
#include "BVCstBridge/Upload/UploadInformation.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVToolBridge/Cache/LocalPaths.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using cstBridge::ModelInformation;
using cstBridge::UploadInformation;

// The facet that comes second in the text sorts first, since "0 0 0" is less than "0 0 1"; a hash
// taken in file order would therefore differ from the expected one.
constexpr char box[] = "solid box\n"
                       "  facet normal 0 0 1\n    outer loop\n"
                       "      vertex 0 0 1\n      vertex 1 0 1\n      vertex 0 1 1\n"
                       "    endloop\n  endfacet\n"
                       "  facet normal 0 0 -1\n    outer loop\n"
                       "      vertex 0 0 0\n      vertex 0 1 0\n      vertex 1 0 0\n"
                       "    endloop\n  endfacet\n"
                       "endsolid box\n";

TEST(StlHash, IsThatOfTheSortedFacetsWhateverTheirOrderAndLineEnds)
{
    // From hashlib: md5(" 0 0 0 0 1 0 1 0 0" + " 0 0 1 1 0 1 0 1 1").
    constexpr char expected[] = "c9e56b06decb21cff07712c5708dd423";
    const std::string text = box;
    // Cuts the text into header, first facet, second facet and end, so that the two facets can
    // change places with nothing else altered.
    const size_t first = text.find("  facet"), second = text.find("  facet", first + 1), end = text.find("endsolid");
    const std::string shuffled = text.substr(0, first) + text.substr(second, end - second) +
                                 text.substr(first, second - first) + text.substr(end);
    std::string normals = box;
    // Six characters are the whole of "0 0 -1". The hash must stay the same, because normals do
    // not enter it.
    normals.replace(normals.find("0 0 -1"), 6, "9 9 9");

    ScratchFolder scratch("stl-hash");
    const fs::path windows = scratch.getPath() / "box.stl";
    std::string withCarriageReturns;
    // Makes the file as Windows would write it; readTextFile has to undo this before the hash is
    // taken.
    for (const char c : std::string(box))
        withCarriageReturns += c == '\n' ? std::string("\r\n") : std::string(1, c);
    toolBridge::writeWholeFile(windows, withCarriageReturns);

    // The last variant adds a lone vertex after the end of the solid. It completes no facet of
    // three, so it must not count.
    for (const std::string& text :
         {std::string(box), shuffled, normals, ModelInformation::readTextFile(windows.string()),
          std::string(box) + "      vertex 5 5 5\n"})
        EXPECT_EQ(ModelInformation::computeStlHash(text), expected) << text;

    std::string swapped = box;
    // The 31 characters are two vertex lines of 12, the line break and six spaces between them.
    // Swapping vertices inside a facet turns its orientation, so the hash has to change.
    swapped.replace(swapped.find("vertex 0 0 1"), 31, "vertex 1 0 1\n      vertex 0 0 1");
    EXPECT_NE(ModelInformation::computeStlHash(swapped), expected);
    // Without facets nothing is hashed, which gives the well-known MD5 of empty input.
    EXPECT_EQ(ModelInformation::computeStlHash("solid empty\nendsolid\n"), "d41d8cd98f00b204e9800998ecf8427e");
}

// A with PEC gets 0, B has an empty material and uses up no number, C gets 1, and the second A
// gets 2 and replaces the 0. The last line has no partner and is dropped.
TEST(ShapeIndex, CountsOnlyCompletePairsAndKeepsTheLastNumberOfAName)
{
    EXPECT_THAT(ModelInformation::readShapeIndex("A\nPEC\nB\n\nC\nCopper\nA\nVacuum\nodd\n"),
                testing::ElementsAre(testing::Pair("A", 2), testing::Pair("C", 1)));
}

TEST(UploadInformation, KeepsWhatWasReadBeforeTheTextBreaksOff)
{
    // Each row holds a text and the answers to the same five questions, where empty strings and 0
    // mean that the item is unknown.
    struct Case {
        const char* text;
        const char* shapeA;
        const char* run2Meta;
        size_t run2Files;
        const char* run2File;
        const char* harness;
    };
    // In the fourth text run 2 promises two files but lists one, so shape A, the meta hash and f1
    // stay although reading breaks off. A count of -1 becomes a huge unsigned number, so shapes
    // are read until the text ends and A is kept. A harness count of 2 is not the expected 1, and
    // its hash is ignored.
    const Case cases[] = {
        {"0\n0\n0\n", "", "", 0, "", ""},   {"0\n0\n1\nabc", "", "", 0, "", "abc"},
        {"1\nA\n", "", "", 0, "", ""},      {"1\nA\nh\n1\n2\nm\n2\nf1\nh1\n", "h", "m", 1, "h1", ""},
        {"-1\nA\nh\n", "h", "", 0, "", ""}, {"0\n0\n2\nabc\n", "", "", 0, "", ""},
    };
    for (const Case& test : cases) {
        const UploadInformation information = UploadInformation::parse(test.text);
        EXPECT_EQ(information.getShapeHash("A"), test.shapeA) << test.text;
        EXPECT_EQ(information.getRunMetaHash(2), test.run2Meta) << test.text;
        EXPECT_EQ(information.getRunFileCount(2), test.run2Files) << test.text;
        EXPECT_EQ(information.getRunFileHash(2, "f1"), test.run2File) << test.text;
        EXPECT_EQ(information.getHarnessHash(), test.harness) << test.text;
    }
}

// Packs one small run and has Python take it apart, so an error made alike in a C++ writer and
// reader could not go unnoticed.
TEST(ResultBuffer, IsReadByAnIndependentDecoder)
{
    ScratchFolder scratch("result-buffer");
    const fs::path upload = scratch.getPath();
    // "abc" and "3x" are no run numbers, and "4", written next, is a file and not a folder.
    for (const char* folder : {"0", "1", "2", "abc", "3x"})
        fs::create_directories(upload / folder);
    toolBridge::writeWholeFile(upload / "4", "a file");
    EXPECT_THAT(cstBridge::ResultUpload::listRuns(upload, 0),
                testing::ElementsAre(testing::Key(0), testing::Key(1), testing::Key(2)));
    // With parameters in the project run 0 no longer counts, although its folder is still there.
    EXPECT_THAT(cstBridge::ResultUpload::listRuns(upload, 5), testing::ElementsAre(testing::Key(1), testing::Key(2)));

    toolBridge::writeWholeFile(upload / "2" / "a", "xyz");
    // The empty file must be missing from the buffer, from the file count and from the meta hash.
    toolBridge::writeWholeFile(upload / "2" / "empty", "");
    std::map<int32_t, cstBridge::ResultRun> runs;
    runs[2].scanFolder(upload / "2");
    const std::vector<char> buffer = cstBridge::ResultUpload::pack(runs, {2});
    // 8 for the run count, 25 + 32 for the run with its meta hash, and 27 + 1 + 32 + 3 for the
    // file "a" with its hash and "xyz": 8 + 57 + 63 = 128.
    EXPECT_EQ(buffer.size(), 128u);
    const fs::path file = upload / "buffer";
    // Written beside the run folders after the scan, so it cannot become one of the results.
    toolBridge::writeWholeFile(file, std::string_view(buffer.data(), buffer.size()));

    // The script reads numbers as little-endian 64-bit values, demands the zero that each length
    // counts, and demands that the data ends exactly after the last file. A failed assertion gives
    // a non-zero exit code.
    const auto decoded = ChildProcess::run({.program = "/usr/bin/python3",
                                            .arguments = {"-c", R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 0
def number():
    global at
    (value,) = struct.unpack_from('<Q', data, at)
    at += 8
    return value
def text():
    global at
    length = number()
    value = data[at:at + length]
    at += length
    assert value.endswith(b'\0')
    return value[:-1].decode()
runs = number()
for _ in range(runs):
    run, files, meta = number(), number(), text()
    print(run, files, meta)
    for _ in range(files):
        print(text(), text(), text())
assert at == len(data)
)",
                                                          file.string()},
                                            .output = ProcessOptions::Output::Capture});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_EQ(decoded.output, "2 1 " + runs[2].metaHash + "\na " + ModelInformation::md5("xyz") + " xyz\n");
    // Shows the form of the hashed list: name, comma, space, length and a line feed for each file.
    EXPECT_EQ(runs[2].metaHash, ModelInformation::md5("a, 3\n"));
}

TEST(StudioScripts, RefusePathsThatCannotStandInTheirLiterals)
{
    // The paths go into raw literals such as r'/w/a.cst'. A quote would end the literal, a line
    // break cannot stand in it, and a backslash at the end would take the closing quote with it.
    for (const char* path : {"/work/o'brien/a.cst", "/work/a\n.cst", "/work/a\r.cst", "/work/a\\"})
        EXPECT_THROW(cstBridge::StudioScripts::buildOpenProjectScript("/opt/cst", path), std::runtime_error) << path;
    // Pins the head of the script: the file name, the process numbers as a Python list, and the
    // library folder below the installation.
    EXPECT_THAT(cstBridge::StudioScripts::buildCloseProjectScript("/opt/cst", "/w/a.cst", {1234, 5678}),
                testing::StartsWith("fileName = r'/w/a.cst'\nidlist = [1234,5678]\nimport sys\n"
                                    "sys.path.append(r'/opt/cst/AMD64/python_cst_libraries')\n"));
}

// Run by Python against a stand-in of the suite's interface module: environments that cannot be reached are skipped,
// the first one that can closes the project, and itself when that was its last one.
TEST(StudioScripts, TheCloseScriptClosesTheProjectInTheFirstEnvironmentThatItReaches)
{
    const ScratchFolder installation("cst-installation");
    const fs::path module = installation.getPath() / "AMD64/python_cst_libraries/cst";
    fs::create_directories(module);
    // Marks the folder as a Python package, from which the script can import the interface module.
    toolBridge::writeWholeFile(module / "__init__.py", "");
    // OPEN lists the running environments, as in "22:/w/a.cst;33:/w/a.cst": a process number, a
    // colon and the open projects separated by commas. Connecting to another number raises an
    // error, and each close prints a line, so the output shows what the script did and in which
    // order.
    toolBridge::writeWholeFile(module / "interface.py", R"(
import os
open_projects = {int(id): names.split(',') for id, names in
                 (entry.split(':') for entry in os.environ['OPEN'].split(';'))}
class Project:
    def __init__(self, environment, name):
        self.environment, self.name = environment, name
    def close(self):
        open_projects[self.environment.id].remove(self.name)
        print('closed', self.name, 'in', self.environment.id)
class DesignEnvironment:
    def __init__(self, id):
        self.id = id
    @staticmethod
    def connect(id):
        if id not in open_projects:
            raise RuntimeError('no such process')
        return DesignEnvironment(id)
    def is_connected(self):
        return True
    def get_open_project(self, name):
        return Project(self, name)
    def list_open_projects(self):
        return open_projects[self.id]
    def close(self):
        print('ended', self.id)
)");
    const std::string script =
        cstBridge::StudioScripts::buildCloseProjectScript(installation.getPath().string(), "/w/a.cst", {11, 22, 33});
    // Number 11 is never in OPEN, so both outputs begin with one failed attempt. In the first case
    // 22 has no project left and is ended, while 33 stays untouched although it holds the same
    // project. In the second case b.cst is still open, so 22 must go on running.
    const std::pair<const char*, const char*> cases[] = {
        {"22:/w/a.cst;33:/w/a.cst", "trying to connect...\ntrying to connect...\nconnected.\nclosed /w/a.cst in 22\n"
                                    "ended 22\n"},
        {"22:/w/a.cst,/w/b.cst", "trying to connect...\ntrying to connect...\nconnected.\nclosed /w/a.cst in 22\n"},
    };
    for (const auto& [open, expected] : cases) {
        // A new process for each case, because the module reads OPEN once when it is imported.
        const auto run = ChildProcess::run({.program = "/usr/bin/python3",
                                            .arguments = {"-c", script},
                                            .environment = {{"OPEN", open}},
                                            .output = ProcessOptions::Output::Capture});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, expected) << open;
    }
}

// Goes through the states in which project file, project folder and cache can be found, with the
// answer and the exact message for each.
TEST(LocalFile, FitsOnlyWithItsProjectFolderAndACacheOfThisProject)
{
    const ScratchFolder scratch("cst-local-file");
    const fs::path folder = scratch.getPath();
    const std::string file = (folder / "antenna.cst").string();
    const auto makeFile = [&] { toolBridge::writeWholeFile(file, "model"); };
    const auto makeFolder = [&] { fs::create_directories(folder / "antenna"); };
    // Writes version.info with the project name on its second line, the part that ties a cache to
    // its project.
    const auto makeCache = [&](const std::string& project) {
        fs::create_directories(folder / "antenna.cache");
        if (!project.empty())
            toolBridge::writeWholeFile(folder / "antenna.cache/version.info", "1\n" + project + "\n3\n");
    };
    const std::string problems = " \nThis would cause problems when the CST Studio Suite project is opened.";
    // The arrange function builds the state on disk just before the check, so the rows can be
    // written down before any of it exists.
    struct Case {
        const char* situation;
        std::function<void()> arrange;
        bool fileMustExist;
        bool valid;
        std::string message;
    };
    // A missing file fits when nothing is left beside it, unless the caller needs the file. A
    // folder in the file's place gives the same answer as no file. Once the file exists, the
    // project folder, the cache and the cache's project name must all fit.
    const Case cases[] = {
        {"nothing there", [] {}, false, true, ""},
        {"nothing there, file needed", [] {}, true, false, "The specified file does not exist."},
        {"only the project folder", makeFolder, false, false,
         "The project file does not exist, but there is a folder with the same name." + problems},
        {"only the cache", [&] { makeCache("Antenna"); }, false, false,
         "The project file does not exist, but there is a cache folder with the same name." + problems},
        {"a folder in place of the file", [&] { fs::create_directories(file); }, false, true, ""},
        {"the file alone", makeFile, false, false,
         "The project exists, but does not have an associated project folder. \nPlease open the project in CST "
         "Studio Suite to extract the project's content."},
        {"file and folder", [&] { makeFile(), makeFolder(); }, true, false,
         "The project exists, but does not have an associated cache folder. \nThis project does not seem to be "
         "connected to version control."},
        {"a cache of another project", [&] { makeFile(), makeFolder(), makeCache("Antenna 2"); }, false, false,
         "Inconcistent cache information: The project cache information does not belong to the associated "
         "project.\n"},
        {"everything of this project", [&] { makeFile(), makeFolder(), makeCache("Antenna"); }, true, true, ""},
    };
    for (const Case& row : cases) {
        // Clears what the row before left behind, so that each row sees just its own state.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        row.arrange();
        // A valid file must clear the message too, so it starts with a text that no row expects.
        std::string message = "stale";
        EXPECT_EQ(CstBridgeAPI::checkValidLocalFile(file, "Antenna", row.fileMustExist, message), row.valid)
            << row.situation;
        EXPECT_EQ(message, row.message) << row.situation;
    }

    std::string message;
    // Builds on the last row, which left a complete project. The path without the .cst extension
    // is refused nevertheless.
    EXPECT_FALSE(CstBridgeAPI::checkValidLocalFile((folder / "antenna").string(), "Antenna", false, message));
    EXPECT_EQ(message, "The file path is invalid");
    // A cache without its information does not fit, and says why to the caller.
    fs::remove(folder / "antenna.cache/version.info");
    // The file, its folder and the cache folder are still there, so the check gets as far as
    // reading the missing information and throws instead of returning false.
    EXPECT_THROW(CstBridgeAPI::checkValidLocalFile(file, "Antenna", false, message), std::runtime_error);
}

} // namespace
} // namespace bv::test
