/*
 * Checks how the project overview widget orders, counts and selects the projects handed to it,
 * reading the results back through its getters and through the tree widget that shows them. The
 * helpers build a project from the three values that matter to the order and reduce a list to its
 * names, so that an order can be compared in one line. Each test makes its own widget and fills it
 * with setProjectList before it asks for anything.
 */
#include "DesktopClient/Projects/ProjectOverviewWidget.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

using ProjectOverview = bv::test::WidgetTest;

namespace {

bv::ProjectInformation project(const std::string& name, const std::string& group, int64_t lastAccess)
{
    bv::ProjectInformation information;
    information.setProjectName(name);
    information.setProjectGroup(group);
    information.setProjectType("Development");
    information.setUserName("ada");
    information.setLastAccessTime(lastAccess);
    return information;
}

std::vector<std::string> names(const std::list<bv::ProjectInformation>& projects)
{
    std::vector<std::string> result;
    for (const bv::ProjectInformation& information : projects)
        result.push_back(information.getProjectName());
    return result;
}

} // namespace

TEST_F(ProjectOverview, GroupsOrListsTheProjectsMostRecentFirst)
{
    bv::ProjectOverviewWidget overview;
    // "Late" sorts after "Early" as text but was accessed last; the stored times decide, not the shown dates.
    overview.setProjectList({project("Early", "Antennas", 1'000), project("Late", "", 9'000'000'000'000),
                             project("Middle", "Antennas", 5'000'000)});
    EXPECT_EQ(overview.getCountText(), "3 projects found");
    QTreeWidget& tree = *overview.getTree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // Late has the highest access time and still comes last here: the times order the projects
    // inside a group, and the ungrouped ones follow the Antennas group.
    EXPECT_EQ(names(overview.getAllProjects()), (std::vector<std::string>{"Middle", "Early", "Late"}));
    // Indexes count projects from zero in the order of getAllProjects and skip the group rows, so
    // 2 is the last of the three.
    const std::optional<bv::ProjectInformation> second = overview.getProjectInformationAt(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getProjectName(), "Late");
    QStringList titles;
    for (int index = 0; index < tree.topLevelItemCount(); index++)
        titles << tree.topLevelItem(index)->data(0, bv::ProjectOverviewWidget::titleRole).toString();
    EXPECT_TRUE(titles.contains("< Ungrouped >"));

    overview.setViewMode(bv::ProjectOverviewWidget::List);
    EXPECT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_FALSE(tree.rootIsDecorated());
    // Without groups the times alone decide: 9'000'000'000'000, then 5'000'000, then 1'000.
    EXPECT_EQ(names(overview.getAllProjects()), (std::vector<std::string>{"Late", "Middle", "Early"}));
    overview.setViewMode(bv::ProjectOverviewWidget::Tree);
    EXPECT_EQ(tree.topLevelItemCount(), 2);

    bv::test::LogCapture log;
    // Three projects have the indexes 0 to 2, so 3 is the first invalid one. It gives an empty
    // optional and a log record.
    EXPECT_FALSE(overview.getProjectInformationAt(3));
    EXPECT_TRUE(log.contains("Invalid project index: 3"));
}

TEST_F(ProjectOverview, CountTextsAndViewModeNames)
{
    bv::ProjectOverviewWidget overview;
    overview.setProjectList({});
    EXPECT_EQ(overview.getCountText(), "No projects found");
    // The new list replaces the empty one, and a single project takes the singular form.
    overview.setProjectList({project("Only", "", 1)});
    EXPECT_EQ(overview.getCountText(), "1 project found");

    const std::pair<const char*, bv::ProjectOverviewWidget::ViewMode> modes[] = {
        {"Tree", bv::ProjectOverviewWidget::Tree},
        {"List", bv::ProjectOverviewWidget::List},
        {"tree", bv::ProjectOverviewWidget::Tree}};
    for (const auto& [text, mode] : modes)
        EXPECT_EQ(bv::ProjectOverviewWidget::viewModeFromString(text), mode) << text;
}

TEST_F(ProjectOverview, CheckBoxesFollowTheSelectionAndSurviveARefresh)
{
    bv::ProjectOverviewWidget overview;
    overview.setMultiSelectionEnabled(true);
    const std::list<bv::ProjectInformation> projects{project("A", "", 3), project("B", "", 2), project("C", "", 1)};
    overview.setProjectList(projects);
    QTreeWidget& tree = *overview.getTree();
    // Looks the row up again at each call, so that no item pointer is kept across the second
    // setProjectList. An unknown name gives nullptr through value(0), because the list found is
    // then empty.
    const auto row = [&tree](const char* name) {
        return tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
            .value(0);
    };
    // Two rows, so that no preview is loaded.
    row("A")->setSelected(true);
    row("C")->setSelected(true);
    EXPECT_EQ(row("A")->checkState(bv::ProjectOverviewWidget::CheckColumn), Qt::Checked);
    EXPECT_EQ(row("B")->checkState(bv::ProjectOverviewWidget::CheckColumn), Qt::Unchecked);

    // The other direction: checking the box selects the row and adds it to A and C instead of
    // replacing them.
    row("B")->setCheckState(bv::ProjectOverviewWidget::CheckColumn, Qt::Checked);
    EXPECT_TRUE(row("B")->isSelected());
    EXPECT_EQ(overview.getSelectedProjects().size(), 3u);

    overview.setProjectList(projects);
    EXPECT_EQ(overview.getSelectedProjects().size(), 3u);
    EXPECT_EQ(row("C")->checkState(bv::ProjectOverviewWidget::CheckColumn), Qt::Checked);
}
