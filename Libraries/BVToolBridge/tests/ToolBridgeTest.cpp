/*
 * Checks the version file, the path helpers and the two dialogs of the tool bridge through what a
 * caller can observe. The file tests write real files into a scratch folder and read them back,
 * and the path tests run tables of accepted and refused names. The dialog tests show the widgets,
 * send key presses and then query the dialog's state.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Cache/VersionInformationFile.h"
#include "BVToolBridge/Dialogs/CommitMessageDialog.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using namespace toolBridge;

// The number that leads the first line decides: "1abc" and " 1" both count as format 1, while "0",
// "2" and an empty line make read() throw. The values expected from the CRLF files carry no
// trailing carriage return.
TEST(VersionInformationFile, TakesTheFormatAsAtoiDoesAndLinesWithOrWithoutCarriageReturns)
{
    ScratchFolder cache("version-information");
    const std::pair<const char*, bool> firstLines[] = {{"1", true},  {"1abc", true}, {" 1", true},
                                                       {"0", false}, {"2", false},   {"", false}};
    for (const auto& [line, supported] : firstLines) {
        writeWholeFile(cache.getPath() / "version.info", std::string(line) + "\r\nAntenna\r\n7\r\n");
        VersionInformationFile file(cache.getPath());
        if (supported) {
            file.read();
            EXPECT_EQ(file.getProjectName(), "Antenna") << line;
            EXPECT_EQ(file.getVersion(), "7") << line;
        } else {
            EXPECT_THROW(file.read(), std::runtime_error) << line;
        }
    }

    VersionInformationFile written(cache.getPath());
    written.write("Antenna", "8");
    EXPECT_EQ(readWholeFile(cache.getPath() / "version.info"), "1\nAntenna\n8\n");
    // A file that ends after the format line is still readable and gives an empty project name;
    // only the missing file below throws.
    writeWholeFile(cache.getPath() / "version.info", "1\n");
    written.read();
    EXPECT_EQ(written.getProjectName(), "");

    fs::remove(cache.getPath() / "version.info");
    EXPECT_THROW(written.read(), std::runtime_error);
}

TEST(LocalPaths, TheBaseEndsAtTheLastDotOfTheFilesOwnName)
{
    // Only the last dot of the last path component counts: "amp.test.asc" keeps "amp.test", and
    // the dot in "/my.dir" is left alone.
    const std::pair<const char*, const char*> names[] = {{"/work/amp.asc", "/work/amp"},
                                                         {"/work/amp.test.asc", "/work/amp.test"},
                                                         {"/my.dir/amp.asc", "/my.dir/amp"},
                                                         {"amp.asc", "amp"}};
    for (const auto& [name, base] : names)
        EXPECT_EQ(getBaseName(name, "no base: "), base);
    // Without a stem of its own the project would lie beside the folder, or be the folder's dotfiles.
    for (const char* name : {"/work/amp", "/my.dir/amp", "/home/ada/.bashrc", "/work/.asc", "/work/amp.asc/"}) {
        // A call that returns is recorded as a failure without ending the loop, so each name is
        // tried. The message must be the caller's prefix followed by the unchanged name.
        try {
            getBaseName(name, "Unable to determine project base name from LTSpice file name: ");
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(),
                      std::string("Unable to determine project base name from LTSpice file name: ") + name);
        }
    }
}

TEST(LocalPaths, OnlyRelativePathsOfPlainNamesStayInside)
{
    // A backslash is an ordinary character here, and "..x" is a plain name because only the whole
    // component ".." climbs.
    for (const char* inside : {"amp.raw", "Result/Ports/S1.sig", "a\\b", "..x"})
        EXPECT_TRUE(isInnerPath(inside)) << inside;
    // Besides absolute and climbing paths, empty components are refused as well: "a//b" has one in
    // the middle and "a/" one at the end.
    for (const char* outside : {"", "/etc/passwd", "../x", "Result/../../x", "a//b", "a/./b", "a/", "."})
        EXPECT_FALSE(isInnerPath(outside)) << outside;
}

TEST(LocalPaths, FilesDifferInSizeOrAnyByte)
{
    ScratchFolder folder("files-differ");
    const fs::path a = folder.getPath() / "a", b = folder.getPath() / "b";
    // The second pair has 5000 bytes on both sides and differs in the last one, so neither equal
    // sizes nor an equal beginning may settle the answer. In the third pair one text is the
    // beginning of the other.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"", "", false},
        {std::string(5000, 'x'), std::string(4999, 'x') + "y", true},
        {"abc", "abcd", true},
        {std::string(8192, 'z'), std::string(8192, 'z'), false}};
    for (const auto& [first, second, differ] : cases) {
        writeWholeFile(a, first);
        writeWholeFile(b, second);
        EXPECT_EQ(filesDiffer(a, b), differ) << first.size() << " " << second.size();
    }
    // A file that does not exist counts as different rather than as an error.
    EXPECT_TRUE(filesDiffer(a, folder.getPath() / "missing"));
}

// Adds nothing to WidgetTest; it gives the dialog tests a suite name of their own.
class CommitMessage : public WidgetTest {};

TEST_F(CommitMessage, ConfirmsOnlyWithAMessageAndOffersParametricResultsWhenAsked)
{
    CommitMessageDialog dialog("Import", "", true);
    EXPECT_EQ(dialog.windowTitle(), "Import Project");
    auto* line = dialog.findChild<QLineEdit*>();
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    // An assertion that ends the test, since the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2);
    show(dialog);
    screenshot(dialog, "ToolBridge-CommitMessageDialog");

    // With an empty message Return neither confirms nor closes the dialog.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(dialog.wasConfirmed());
    EXPECT_TRUE(dialog.isVisible());

    // The first box governs the second: clearing it disables the second but leaves its tick, and
    // the dialog still answers false. Ticking the first again brings the earlier choice back.
    boxes[0]->setChecked(false);
    EXPECT_FALSE(boxes[1]->isEnabled());
    EXPECT_TRUE(boxes[1]->isChecked());
    EXPECT_FALSE(dialog.includeParametricResults());
    boxes[0]->setChecked(true);
    EXPECT_TRUE(dialog.includeParametricResults());

    line->setText("first");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(dialog.wasConfirmed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.changeMessage(), "first");

    // Without the offer there is a single box, and the answer for parametric results is false.
    CommitMessageDialog schematic("Commit", "", false);
    EXPECT_EQ(schematic.findChildren<QCheckBox*>().size(), 1);
    EXPECT_FALSE(schematic.includeParametricResults());
}

TEST_F(CommitMessage, TheInformationShowsTheLocalFileAndBothVersionsReadOnly)
{
    ProjectInformationDialog dialog("/work/antenna.cst", "7", "");
    EXPECT_EQ(dialog.windowTitle(), "Project Information");
    show(dialog);
    screenshot(dialog, "ToolBridge-ProjectInformationDialog");
    std::vector<std::string> texts;
    for (const QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        EXPECT_TRUE(field->isReadOnly());
        texts.push_back(field->text().toStdString());
    }
    // The fields are compared in the order in which the dialog holds them: file, then the two
    // versions. An empty version stays an empty field.
    EXPECT_THAT(texts, testing::ElementsAre("/work/antenna.cst", "7", ""));
}

} // namespace
} // namespace bv::test
