/*
 * Runs the diagram generator against small source trees written to disk and checks it through its
 * log output, its results tree and the views it opens. A run works on a worker thread and its end
 * reaches the GUI thread later, so each test that starts one waits until the generator is no
 * longer busy before it looks at anything. The views live in a global view manager shared by the
 * tests, which the fixture sets up and empties around each of them.
 */
#include "BVDiagramGenerator/DiagramGenerator.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "Support/Toolkit/ToolTest.h"

#include <QDir>
#include <QFile>

namespace {

using testing::HasSubstr;

// The view manager is a singleton that outlives a single test. Closing its views in the destructor
// keeps a view left open by one test from making the next test's view of the same name a refused
// duplicate.
class DiagramGeneratorTest : public bv::test::ToolTest {
protected:
    DiagramGeneratorTest() { bv::GlobalWidgetViewManager::instance().initialize(); }
    ~DiagramGeneratorTest() override { bv::GlobalWidgetViewManager::instance().closeViews(); }

    // Creates the folders above the file as needed, so a name such as "Client/Login.cpp" works in
    // an empty tree. The file is closed when the local QFile goes out of scope, so its text is on
    // disk before a run starts. A failed assertion leaves only this helper, not the calling test.
    void write(const std::string& name, const QByteArray& text) const
    {
        const QString file = path("tree/" + name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    static std::vector<std::string> texts(QTreeWidgetItem* header)
    {
        std::vector<std::string> result;
        for (int i = 0; i < header->childCount(); ++i) {
            result.push_back(header->child(i)->text(0).toStdString());
        }
        return result;
    }

    // The wait has a time limit of its own, and a failed assertion returns from this helper only,
    // so the caller's later checks still run.
    void run(DiagramGenerator& generator)
    {
        generator.slotRunParser();
        ASSERT_TRUE(waitUntil([&] { return !generator.isBusy(); }));
    }
};

TEST_F(DiagramGeneratorTest, IgnoreLinesAreCheckedAsExpressions)
{
    const std::pair<const char*, const char*> patterns[] = {
        {"build/", "(^|.*/)build(/.*)?$"},      {"/Deployment", "^Deployment($|/.*)"},
        {"*.log", "(^|.*/).*\\.log($|/.*)"},    {"a?c", "(^|.*/)a.c($|/.*)"},
        {"dir\\sub/", "(^|.*/)dir/sub(/.*)?$"}, {"a+(b)", "(^|.*/)a\\+\\(b\\)($|/.*)"}};
    for (const auto& [pattern, expression] : patterns) {
        EXPECT_EQ(DiagramGenerator::globToRegex(pattern), expression) << pattern;
    }

    DiagramGenerator& generator = start<DiagramGenerator>();
    EXPECT_EQ(generator.getIgnoreEditor()->toPlainText(), DiagramGenerator::defaultIgnoreText);
    generator.getRootPathEdit()->setPath("/src");
    DiagramGenerator::ParserConfig config;
    ASSERT_TRUE(generator.collectParserConfig(config));
    // Both expectations pin built-in lists, so a change to the default ignore text or to the
    // extensions of the preselected syntax has to be matched here.
    EXPECT_EQ(config.ignorePatterns.size(), 36);
    EXPECT_EQ(config.fileExtensions.join(','), "cpp,cxx,c,h,hpp,hxx");

    generator.getRootPathEdit()->setPath("");
    EXPECT_FALSE(generator.collectParserConfig(config));
    EXPECT_THAT(output(), HasSubstr("Please specify a valid root path"));
}

TEST_F(DiagramGeneratorTest, ARunListsTheValidDiagramsAndEachOpensAViewOfItsOwn)
{
    // The diagram starts at "logIn", which calls "check". Both functions are defined, so this file
    // gives one valid diagram and two valid functions.
    write("Client/Login.cpp", "//@seq diagram name=\"Log in\" func=\"logIn\"\n"
                              "//@seq func name=\"logIn\" life=\"Client\" text=\"Log in\"\n"
                              "//@seq call func=\"check\" text=\"Check\"\n"
                              "//@seq return true\n"
                              "//@seq func name=\"check\" life=\"Server\" text=\"Check the password\"\n"
                              "//@seq return true\n");
    // No function is named "missing", so the file counts as parsed but its diagram as invalid.
    write("Server/Broken.h", "//@seq diagram name=\"Broken\" func=\"missing\"\n");
    // This file is dropped by the ignore lines and notes.txt by its extension. That leaves two
    // parsed files, and neither "copied" nor "notes" may show up in the tree.
    write("build/Copy.cpp", "//@seq func name=\"copied\" life=\"Build\"\n//@seq return true\n");
    write("notes.txt", "//@seq func name=\"notes\" life=\"Text\"\n//@seq return true\n");

    DiagramGenerator& generator = start<DiagramGenerator>();
    generator.getRootPathEdit()->setPath(path("tree"));
    run(generator);
    EXPECT_THAT(output(), HasSubstr("Starting parser worker..."));
    // The expected text stops before the time itself, which differs from run to run.
    EXPECT_THAT(output(), HasSubstr("Parse Summary:\n\tFiles Parsed: 2\n\tInvalid Diagrams: 1\n\tValid Diagrams: 1\n"
                                    "\tInvalid Functions: 0\n\tValid Functions: 2\n \n\tParse time: "));
    bv::TreeWidget* tree = generator.getResultsTree()->getTreeWidget();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(texts(tree->topLevelItem(0)), std::vector<std::string>{"Log in (Function: logIn)"});
    // The functions are listed by name, not in the order of the file, where "logIn" comes first.
    EXPECT_EQ(texts(tree->topLevelItem(1)), (std::vector<std::string>{"check", "logIn"}));

    // Headers open nothing; a diagram and a function open a view each, and the same one again is refused.
    generator.slotResultItemDoubleClicked(tree->topLevelItem(0), 0);
    EXPECT_EQ(generator.getOpenViews().size(), 0u);
    generator.slotResultItemDoubleClicked(tree->topLevelItem(0)->child(0), 0);
    generator.slotResultItemDoubleClicked(tree->topLevelItem(1)->child(0), 0);
    generator.slotResultItemDoubleClicked(tree->topLevelItem(1)->child(1), 0);
    EXPECT_EQ(generator.getOpenViews().size(), 3u);
    generator.slotResultItemDoubleClicked(tree->topLevelItem(1)->child(0), 0);
    EXPECT_THAT(output(), HasSubstr("Failed to add sequence diagram view to global view manager"));

    // A view that the user closes leaves the list; the next run closes the others.
    bv::GlobalWidgetViewManager::instance().closeView(generator.getOpenViews().front());
    // The view may be deleted only after closeView returns, so the shorter list is waited for.
    EXPECT_TRUE(waitUntil([&] { return generator.getOpenViews().size() == 2; }));
    run(generator);
    EXPECT_EQ(generator.getOpenViews().size(), 0u);
    // Still two headers: the second run replaces the tree's content instead of adding to it.
    EXPECT_EQ(tree->topLevelItemCount(), 2);
}

TEST_F(DiagramGeneratorTest, AnUnreadableRootEndsTheRunWithAReport)
{
    DiagramGenerator& generator = start<DiagramGenerator>();
    generator.getRootPathEdit()->setPath(path("missing"));
    run(generator);
    EXPECT_THAT(output(), HasSubstr("Failed to parse \"" + path("missing").toStdString() + "\""));
    EXPECT_TRUE(generator.getResults().getSequenceFunctions().empty());

    // Settings come back, and a stored empty ignore text gives the built-in one again.
    generator.getIgnoreEditor()->setPlainText("");
    DiagramGenerator& next = restart<DiagramGenerator>(&generator);
    EXPECT_EQ(next.getRootPathEdit()->getPath(), path("missing"));
    EXPECT_EQ(next.getIgnoreEditor()->toPlainText(), DiagramGenerator::defaultIgnoreText);
}

} // namespace
