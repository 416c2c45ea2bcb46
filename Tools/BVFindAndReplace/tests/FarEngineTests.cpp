/*
 * Runs the find and replace workers on a real folder tree and judges them by the messages they log
 * and the bytes they leave. Searches and replacements are compared with what grep and sed make of
 * the same files, so those expected results do not come from the engine itself. The fixture builds
 * a fresh tree for each of its tests, and takeTexts hands over the messages logged by a run. The
 * workers are called directly and have finished when they return, so nothing has to be waited for.
 * The tests need grep, sed and the POSIX limit on file sizes.
 */
#include "BVFindAndReplace/FAR.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Toolkit/RecordingInterface.h"

#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

QString qpath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

/// A tree of text files in the forms that editors leave behind, and two files that are no UTF-8 text.
class FarEngineTest : public testing::Test {
protected:
    // The body may call root() because all members, m_folder included, are constructed before it
    // runs.
    FarEngineTest() : recorder(bv::test::RecordingInterface::install())
    {
        writeBytes(root() / "plain.txt", "alpha one\n  Alpha two\nbeta\n");
        writeBytes(root() / "windows.txt", "first alpha\r\nsecond\r\nalpha alpha last\r\n");
        writeBytes(root() / "no-final-end.txt", "beta\nalphabet");
        // The literal is split after the mark because a hex escape takes in all hex digits that
        // follow, and the "a" of "alpha" is one.
        writeBytes(root() / "bom.txt", "\xEF\xBB\xBF"
                                       "alpha with mark\n");
        writeBytes(root() / "src/deep/code.cpp", "int alpha = 1; // ALPHA\n");
        writeBytes(root() / "src/readme.md", "nothing here\n");
        writeBytes(root() / "src/.hidden.txt", "alpha hidden\n");
        writeBytes(root() / ".git/config", "alpha in git\n");
        // The byte 0xE9 opens a sequence of three bytes in UTF-8, so the blank after it makes the
        // file undecodable.
        writeBytes(root() / "latin1.txt", "caf\xE9"
                                          " alpha\n");
        // The length is given because the zero bytes inside would end a plain C string after
        // "PNG".
        writeBytes(root() / "image.bin", std::string("\x89PNG\0\0alpha\xFF\xFE", 14));
    }

    // The tree is a subfolder of the scratch folder, so that a copy for sed can stand beside it
    // without being searched.
    fs::path root() const { return m_folder.getPath() / "tree"; }
    QString rootText() const { return qpath(root()); }

    /// Lines of the report and of grep as "path:line".
    static std::set<std::string> reportedLines(const std::vector<std::string>& texts)
    {
        std::set<std::string> lines;
        static const QRegularExpression line("^(.*) @ line (\\d+):");
        for (const std::string& text : texts) {
            // Only the list of matches is read; other messages are passed over. A list without
            // rows gives an empty set, which is why callers also check that something was found.
            if (text.rfind("Matches:\n", 0) != 0 && text.rfind("Replaced:\n", 0) != 0) {
                continue;
            }
            // The first row is the header, so it is dropped.
            for (const QString& row : QString::fromStdString(text).split('\n').mid(1)) {
                const QRegularExpressionMatch match = line.match(row);
                if (match.hasMatch()) {
                    lines.insert((match.captured(1) + ":" + match.captured(2)).toStdString());
                }
            }
        }
        return lines;
    }

    static std::string run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment([] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // A fixed UTF-8 locale makes grep and sed judge characters and binary data in the same
            // way whatever the machine is set to.
            environment.insert("LC_ALL", "C.UTF-8");
            return environment;
        }());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        return process.readAllStandardOutput().toStdString();
    }

    bv::test::RecordingInterface& recorder;

private:
    bv::ScratchFolder m_folder{"far-engine"};
};

TEST_F(FarEngineTest, FindReportsTheLinesThatGrepFinds)
{
    struct Case {
        QString text;
        int flags;
        QStringList grepOptions;
    };
    // The three cases pair the tool's flags with the grep options of the same meaning. The
    // expression runs without CaseSensitive and still has no -i beside it, since the flag does not
    // reach expressions. Its \b keeps "alphabet" out of the result.
    const Case cases[] = {
        {"alpha", FAR::Contains | FAR::CaseSensitive, {}},
        {"alpha", FAR::Contains, {"-i"}},
        {"al+pha\\b", FAR::Regex, {"-P"}},
    };
    for (const Case& c : cases) {
        FAR::findTextWorker(rootText(), c.text, c.flags, {});
        const std::set<std::string> found = reportedLines(recorder.takeTexts());

        // -I leaves out what is no text in the locale's encoding, as the tool does; hidden entries are left out too.
        std::set<std::string> grepped;
        const std::string output = run("grep", QStringList{"-rnI", "--exclude=.*", "--exclude-dir=.*"} + c.grepOptions +
                                                   QStringList{"-e", c.text, rootText()});
        for (const QString& row : QString::fromStdString(output).split('\n', Qt::SkipEmptyParts)) {
            // grep writes "path:line:text", so the first two parts are the key; this holds as long
            // as the path has no colon in it.
            const QStringList parts = row.split(':');
            grepped.insert((parts[0] + ":" + parts[1]).toStdString());
        }
        // Two empty sets would also be equal, so the comparison below proves something only if
        // there are matches.
        EXPECT_FALSE(found.empty()) << c.text.toStdString();
        EXPECT_EQ(found, grepped) << c.text.toStdString();
    }
}

TEST_F(FarEngineTest, ReplaceChangesWhatSedChangesAndNothingElse)
{
    const fs::path copy = root().parent_path() / "copy";
    // Copied before the run, so that sed starts from the same bytes as the tool.
    fs::copy(root(), copy, fs::copy_options::recursive);
    const std::string latin1 = readBytes(root() / "latin1.txt");
    const std::string binary = readBytes(root() / "image.bin");

    // The replacement has a slash and a letter outside ASCII, to show that it is taken literally
    // and encoded as UTF-8 again.
    FAR::replaceTextWorker(rootText(), "alpha", "omega/Ω", FAR::Contains | FAR::CaseSensitive, {});
    const std::vector<std::string> texts = recorder.takeTexts();
    // Six lines hold the lower-case text: one in plain.txt, two in windows.txt and one each in
    // no-final-end.txt, bom.txt and code.cpp. The last line of windows.txt has it twice and counts
    // once.
    EXPECT_THAT(texts.back(),
                MatchesRegex("\"Replace Text\" ended with 6 replacements \\(took [0-9]+\\.[0-9]{3} seconds\\)"));
    EXPECT_THAT(texts, testing::Contains("> Skipped 2 files that are no text in a known encoding"));

    for (const char* name : {"plain.txt", "windows.txt", "no-final-end.txt", "bom.txt", "src/deep/code.cpp"}) {
        // The bar separates the parts of the sed command because the replacement itself contains a
        // slash. Comparing whole files also checks the line ends, the missing last line feed and
        // the byte-order mark.
        run("sed", {"-i", "s|alpha|omega/Ω|g", qpath(copy / name)});
        EXPECT_EQ(readBytes(root() / name), readBytes(copy / name)) << name;
    }
    // Files that do not decode, and hidden ones, are left exactly as they were.
    EXPECT_EQ(readBytes(root() / "latin1.txt"), latin1);
    EXPECT_EQ(readBytes(root() / "image.bin"), binary);
    EXPECT_EQ(readBytes(root() / "src/.hidden.txt"), "alpha hidden\n");
    EXPECT_EQ(readBytes(root() / ".git/config"), "alpha in git\n");
}

TEST_F(FarEngineTest, ReplaceIgnoringCaseAgreesWithSed)
{
    const fs::path copy = root().parent_path() / "copy";
    fs::copy(root(), copy, fs::copy_options::recursive);
    // The text is given in capitals while the files have "alpha", "Alpha" and "ALPHA", so each of
    // these is found only if case is ignored.
    FAR::replaceTextWorker(rootText(), "ALPHA", "x", FAR::Contains, {});
    for (const char* name : {"plain.txt", "windows.txt", "src/deep/code.cpp"}) {
        run("sed", {"-i", "s/alpha/x/gI", qpath(copy / name)});
        EXPECT_EQ(readBytes(root() / name), readBytes(copy / name)) << name;
    }
}

TEST_F(FarEngineTest, AFailedWriteKeepsTheFileAndCancelsTheRun)
{
    // A limit on the size of written files fails the write of a grown file like a full disk, also for root.
    const std::string before = readBytes(root() / "plain.txt");
    const std::string grown(4096, 'g');
    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    // Going over the limit raises SIGXFSZ, which would end the test program; when it is ignored,
    // the write fails with an error instead.
    const auto formerHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = former;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again. The 4096 bytes of the replacement are well above 2048.
    limit.rlim_cur = 2048;
    setrlimit(RLIMIT_FSIZE, &limit);

    FAR::FilterSet onlyPlain;
    // no-final-end.txt also contains "beta" and comes before plain.txt by name, so without this
    // filter the run would fail there first.
    onlyPlain.whitelistFiles = {{"plain.txt"}, FAR::EndsWith};
    FAR::replaceTextWorker(rootText(), "beta", QString::fromStdString(grown), FAR::Contains, onlyPlain);

    // Put back before the first assertion, as a failed ASSERT leaves the function and the limit
    // would then stay on for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, formerHandler);
    const std::vector<std::string> texts = recorder.takeTexts();
    // Guards the index below, which would wrap around with fewer than two messages.
    ASSERT_GE(texts.size(), 2u);
    // The write error is logged first, by the file entry; the worker adds the cancel message when
    // the false return reaches it.
    EXPECT_THAT(texts[texts.size() - 2], HasSubstr("Failed to write file \"" + (root() / "plain.txt").string() + "\""));
    EXPECT_EQ(texts.back(), "> Search cancelled.");
    EXPECT_EQ(readBytes(root() / "plain.txt"), before);
    // A leftover of the failed write would show as a file whose name continues after "plain.txt.".
    for (const auto& entry : fs::directory_iterator(root())) {
        EXPECT_EQ(entry.path().filename().string().find("plain.txt."), std::string::npos)
            << "left behind: " << entry.path();
    }
}

TEST_F(FarEngineTest, ALinkBackIntoTheTreeIsWalkedOnce)
{
    // The link leads back to the root, which is already in the visited set when src lists its
    // subfolders.
    fs::create_directory_symlink(root(), root() / "src/loop");
    FAR::findTextWorker(rootText(), "ALPHA", FAR::Contains | FAR::CaseSensitive, {});
    const std::vector<std::string> texts = recorder.takeTexts();
    // Had the link been entered, the same line would appear a second time under a path through
    // "src/loop".
    EXPECT_EQ(reportedLines(texts), std::set<std::string>{(root() / "src/deep/code.cpp").string() + ":1"});
    // The link is listed and counted, but not entered.
    EXPECT_THAT(texts, testing::Contains("> Scan completed with 8 files and 3 directories"));
}

TEST_F(FarEngineTest, RunsThatCannotStartSayWhy)
{
    struct Case {
        QString root;
        QString text;
        std::string message;
    };
    // The first three show that the root is checked before the text: the third has neither a
    // folder nor a text, and only the root is reported. The second names a file, which is no
    // folder to search.
    const Case cases[] = {
        {"", "alpha", "Invalid root directory \"\""},
        {rootText() + "/plain.txt", "alpha", "Invalid root directory \"" + (root() / "plain.txt").string() + "\""},
        {rootText() + "/missing", "", "Invalid root directory \"" + (root() / "missing").string() + "\""},
        {rootText(), "", "No text to find set"},
    };
    for (const Case& c : cases) {
        FAR::findTextWorker(c.root, c.text, FAR::Contains, {});
        // ElementsAre wants exactly these two messages, so it also shows that no scan was started.
        EXPECT_THAT(recorder.takeTexts(), ElementsAre("> Starting \"Find Text\"", c.message)) << c.message;
    }
    FAR::replaceTextWorker(rootText(), "", "x", FAR::Contains, {});
    EXPECT_THAT(recorder.takeTexts(), ElementsAre("> Starting \"Replace Text\"", "No text to replace set"));
}

TEST_F(FarEngineTest, FiltersKeepWhatTheirEnabledTestsMatch)
{
    struct Case {
        FAR::Filter filter;
        bool isWhitelist;
        QString path;
        bool accepted;
    };
    const Case cases[] = {
        {{{"/SRC/"}, FAR::Contains}, true, "/a/src/b.cpp", true},
        {{{"/SRC/"}, FAR::Contains | FAR::CaseSensitive}, true, "/a/src/b.cpp", false},
        {{{".cpp"}, 0}, true, "/a/src/b.cpp", false},               // a whitelist without tests keeps nothing
        {{{".cpp"}, 0}, false, "/a/src/b.cpp", true},               // such a blacklist refuses nothing
        {{{" b.cpp"}, FAR::EndsWith}, true, "/a/src/b.cpp", false}, // entries are not trimmed
        {{{"b\\.C"}, FAR::Regex | FAR::CaseSensitive}, true, "/a/src/b.cpp", false},
        {{{"b\\.c"}, FAR::Regex}, true, "/a/src/b.cpp", true},
        {{{"(unclosed"}, FAR::Regex}, false, "/a/(unclosed", true}, // an invalid expression matches nothing
        {{{"/a"}, FAR::StartsWith}, false, "/a/src/b.cpp", false},
        {{{}, FAR::Contains}, true, "/anything", true},
    };
    for (const Case& c : cases) {
        // A new set for each case matters, because a filter keeps the patterns it built on its
        // first use.
        FAR::FilterSet filters;
        (c.isWhitelist ? filters.whitelistFiles : filters.blacklistFiles) = c.filter;
        EXPECT_EQ(filters.acceptsFile(c.path), c.accepted) << c.path.toStdString() << " " << c.filter.flags;
        // Only the file lists are filled, and empty folder lists keep each folder.
        EXPECT_TRUE(filters.acceptsDirectory(c.path));
    }
}

TEST_F(FarEngineTest, ARejectedFolderIsNeitherEnteredNorCounted)
{
    FAR::FilterSet filters;
    filters.blacklistDirectories = {{"/src"}, FAR::EndsWith};
    FAR::findTextWorker(rootText(), "alpha", FAR::Contains, filters);
    const std::vector<std::string> texts = recorder.takeTexts();
    // The one directory is src itself, which is counted when it is listed and refused only after
    // that. The six files are the visible ones in the root; src/deep and the files under src are
    // never listed.
    EXPECT_THAT(texts, testing::Contains("> Scan completed with 6 files and 1 directories"));
    for (const std::string& line : reportedLines(texts)) {
        EXPECT_EQ(line.find("/src/"), std::string::npos) << line;
    }
}

TEST(FarReport, TextsStartInOneColumnAndTimesHaveThreeDecimals)
{
    // The widest path has 13 characters, so the texts start in column 32 after 14 and 6 blanks.
    // The blanks around "first" are trimmed for the report.
    const FAR::MatchList matches = {{"  first  ", 7, "/a/b.txt"}, {"second", 1234, "/a/longer.txt"}};
    EXPECT_EQ(FAR::createReport("Matches:\n", matches, 13), "Matches:\n"
                                                            "/a/b.txt @ line 7:              first\n"
                                                            "/a/longer.txt @ line 1234:      second\n");
    EXPECT_EQ(FAR::createReport("Replaced:\n", {}, 0), "Replaced:\n");
    // The remainders 5 and 42 need leading zeros, and a full minute stays in seconds.
    EXPECT_EQ(FAR::elapsedText(1005), "1.005");
    EXPECT_EQ(FAR::elapsedText(42), "0.042");
    EXPECT_EQ(FAR::elapsedText(61000), "61.000");
}

} // namespace
