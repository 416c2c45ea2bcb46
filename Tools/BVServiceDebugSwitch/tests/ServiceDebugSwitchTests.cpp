/*
 * Runs the whole tool with real requests, against the probe library, a running back end and a port
 * without a service. The fixture starts the tool with a recording interface that collects its log
 * texts, and fetch() waits until both stages of loading are done. Toggling a switch finishes its
 * request before it returns, so those results are checked without waiting. The tests call
 * takeTexts() between steps to keep the messages of one step apart from the next.
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVServiceDebugSwitch/SDSSSSEntry.h"
#include "BVServiceDebugSwitch/SDSServiceEntry.h"
#include "BVServiceDebugSwitch/ServiceDebugSwitch.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/OnOffSlider.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/BackEnd/RunningBackEnd.h"
#include "Support/Host/HostedService.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Toolkit/RecordingInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QSettings>

#include <cstdlib>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The tool, started, against a stand-in that is the hub and its one site session service at once.
class ServiceDebugSwitchTest : public bv::test::WidgetTest {
protected:
    // The recorder is declared before the tool, so it is installed before the tool is created and
    // outlives it.
    ServiceDebugSwitchTest() : recorder(bv::test::RecordingInterface::install())
    {
        recorder.settingsFile = QString::fromStdString((m_folder.getPath() / "settings.ini").string());
        bvtoolkit::ToolWidgets content;
        EXPECT_TRUE(tool.runTool(nullptr, content));
        // The fixture takes over the view. It is declared after the tool and so destroyed first,
        // which is the case that the guarded section pointer in SDSSSSEntry exists for.
        view.reset(content.getViews().front());
    }

    /// Fetches from the hub and waits until every entry shows its services.
    void fetch(const std::string& url)
    {
        tool.getUrlEdit()->setText(QString::fromStdString(url));
        tool.refreshList();
        // refreshList() disables the container before it returns, so an enabled one means that
        // fetchCompleted() has run. Only then do the entries exist whose trees the second wait
        // looks at; with no entries that wait ends at once.
        ASSERT_TRUE(waitUntil([&] { return tool.getContainer()->isEnabled(); }));
        ASSERT_TRUE(waitUntil([&] {
            return std::all_of(tool.getEntries().begin(), tool.getEntries().end(),
                               [](const auto& entry) { return entry->getTree()->isEnabled(); });
        }));
    }

    // Gives name and switch state in the order shown, so a comparison with ElementsAre also checks
    // the sorting.
    std::vector<std::pair<std::string, bool>> rows(SDSSSSEntry& entry)
    {
        std::vector<std::pair<std::string, bool>> result;
        for (int i = 0; i < entry.getTree()->topLevelItemCount(); ++i) {
            auto* row = dynamic_cast<SDSServiceEntry*>(entry.getTree()->topLevelItem(i));
            result.emplace_back(row->text(0).toStdString(), row->getSwitch()->getChecked());
        }
        return result;
    }

    // The name must exist, since the first match is used unchecked. The reference ends with the
    // next refresh, which replaces all rows; look the row up again after that.
    SDSServiceEntry& row(SDSSSSEntry& entry, const QString& name)
    {
        return dynamic_cast<SDSServiceEntry&>(*entry.getTree()->findItems(name, Qt::MatchExactly).front());
    }

    bv::test::RecordingInterface& recorder;
    ServiceDebugSwitch tool;
    std::unique_ptr<bv::WidgetView> view;

protected:
    bv::ScratchFolder m_folder{"debug-switch"};
};

TEST_F(ServiceDebugSwitchTest, TheHubsSiteShowsEachOfItsServicesOnceWithItsDebugMode)
{
    // The second argument reaches the probe's init() as its service URL.
    const bv::test::HostedService probe(bv::test::testsFolder() / "DebugSwitchProbe.so", {.arguments = {"", "{url}"}});
    fetch(probe.getUrl());
    // The probe reports itself as the one site, with id 3, which also shows in the title below.
    ASSERT_EQ(tool.getEntries().size(), 1u);
    SDSSSSEntry& site = *tool.getEntries().front();
    EXPECT_EQ(site.getSection()->getTitle().toStdString(), "SSS 3 (" + probe.getUrl() + ")");
    EXPECT_FALSE(tool.getUrlEdit()->isReadOnly());
    // A service in two session types has one row; one in debug mode that no session starts has none.
    EXPECT_THAT(rows(site), ElementsAre(std::pair{"Mesher", false}, std::pair{"Modeler", true},
                                        std::pair{"Refused", false}, std::pair{"Solver", false}));

    // The three toggles cover turning on, turning off and being refused. The probe starts with
    // {Modeler}; Mesher is added, Modeler removed, and Refused is rejected and changes nothing.
    row(site, "Mesher").toggle();
    EXPECT_TRUE(row(site, "Mesher").getConfirmedState());
    row(site, "Modeler").toggle();
    row(site, "Refused").toggle();
    // The switch has gone back to the confirmed state after the refusal.
    EXPECT_FALSE(row(site, "Refused").getSwitch()->getChecked());
    const std::vector<std::string> texts = recorder.takeTexts();
    EXPECT_THAT(texts, Contains("Successfully enabled debug for service \"Mesher\" (SSS: " + probe.getUrl() + ")"));
    EXPECT_THAT(texts, Contains("Successfully disabled debug for service \"Modeler\" (SSS: " + probe.getUrl() + ")"));
    EXPECT_THAT(texts, Contains("Failed to enable debug for service \"Refused\" (SSS: " + probe.getUrl() +
                                "): not one of this site's services"));

    // The site now reports what was switched.
    site.refreshData();
    // The refresh disabled the tree before it returned, so this waits for the new rows.
    ASSERT_TRUE(waitUntil([&] { return site.getTree()->isEnabled(); }));
    EXPECT_THAT(rows(site), ElementsAre(std::pair{"Mesher", true}, std::pair{"Modeler", false},
                                        std::pair{"Refused", false}, std::pair{"Solver", false}));
}

/// What a site session service itself says it starts in debug mode, asked apart from the tool.
std::list<std::string> debugServicesOf(const std::string& url)
{
    // The request is built and sent without the tool's own helpers, so a mistake in how the tool
    // reads replies cannot hide here.
    bv::JsonDocument request;
    request.add("action", bv::actions::GetDebugInfo);
    std::string reply;
    EXPECT_TRUE(bv::msg::send("", url, bv::MessageType::Execute, request.toJson(), reply, bv::msg::NoticeTimeout));
    bv::JsonDocument info;
    EXPECT_TRUE(info.fromJson(reply)) << reply;
    return bv::json::getStringList(info.getConstObject(), "DebugServices");
}

TEST_F(ServiceDebugSwitchTest, ASwitchChangesWhatARealSiteSessionServiceStartsInDebugMode)
{
    const bv::test::RunningBackEnd backEnd(m_folder.getPath());
    const std::string site = backEnd.url("site-session");
    fetch(backEnd.url("hub"));
    ASSERT_EQ(tool.getEntries().size(), 1u) << testing::PrintToString(recorder.takeTexts());
    SDSSSSEntry& entry = *tool.getEntries().front();
    EXPECT_THAT(entry.getSection()->getTitle().toStdString(), HasSubstr("(" + site + ")"));
    ASSERT_GT(entry.getTree()->topLevelItemCount(), 0);
    // The names depend on the back end, so the test takes the first row. The reference stays valid
    // because nothing refreshes the tree in this test.
    auto& first = dynamic_cast<SDSServiceEntry&>(*entry.getTree()->topLevelItem(0));
    const std::string name = first.text(0).toStdString();
    EXPECT_FALSE(first.getSwitch()->getChecked());
    // Checked before the switch is touched, to prove that the later change comes from the toggle.
    EXPECT_THAT(debugServicesOf(site), testing::Not(Contains(name)));

    first.toggle();
    EXPECT_THAT(recorder.takeTexts(),
                Contains("Successfully enabled debug for service \"" + name + "\" (SSS: " + site + ")"));
    EXPECT_THAT(debugServicesOf(site), Contains(name));

    // Switches back, which tests the disable request and restores the state at the start.
    first.toggle();
    EXPECT_THAT(recorder.takeTexts(),
                Contains("Successfully disabled debug for service \"" + name + "\" (SSS: " + site + ")"));
    EXPECT_THAT(debugServicesOf(site), testing::Not(Contains(name)));
}

TEST_F(ServiceDebugSwitchTest, AHubThatDoesNotAnswerLeavesTheListEmptyAndEditable)
{
    // No service is started on the reserved port, so the request to the hub fails.
    const std::string url = "127.0.0.1:" + std::to_string(bv::test::reservePort());
    // The waits still succeed, because fetchCompleted() also runs with an empty list and unlocks
    // the widgets.
    fetch(url);
    EXPECT_TRUE(tool.getEntries().empty());
    EXPECT_FALSE(tool.getUrlEdit()->isReadOnly());
    EXPECT_THAT(recorder.takeTexts(), Contains("Failed to send request to HSS at " + url));

    tool.getUrlEdit()->clear();
    tool.refreshList();
    // Exactly one text: an empty URL returns before the message about fetching, and the earlier
    // texts were taken above.
    EXPECT_THAT(recorder.takeTexts(), ElementsAre("HSS URL is empty"));
}

TEST_F(ServiceDebugSwitchTest, WithoutASettingTheAddressComesFromBothVariables)
{
    QSettings settings(recorder.settingsFile, QSettings::IniFormat);
    setenv("BRAVINE_SERVICES_ADDRESS", "127.0.0.1", 1);
    // With the address alone no URL may be formed, so no fetch starts and nothing is logged.
    unsetenv("BRAVINE_HSS_PORT");
    tool.restoreToolSettings(settings);
    EXPECT_TRUE(tool.getUrlEdit()->text().isEmpty());
    EXPECT_TRUE(recorder.takeTexts().empty());

    const uint16_t port = bv::test::reservePort();
    setenv("BRAVINE_HSS_PORT", std::to_string(port).c_str(), 1);
    // Nothing has been stored yet, so this second call reaches the variables again.
    tool.restoreToolSettings(settings);
    EXPECT_EQ(tool.getUrlEdit()->text().toStdString(), "127.0.0.1:" + std::to_string(port));
    // The restored URL started a fetch; waiting lets its queued result arrive before the test goes
    // on.
    EXPECT_TRUE(waitUntil([&] { return tool.getContainer()->isEnabled(); }));
    // The environment belongs to the whole process and would otherwise reach later tests.
    unsetenv("BRAVINE_SERVICES_ADDRESS");
    unsetenv("BRAVINE_HSS_PORT");

    // Changes only the text and starts no fetch, since the shutdown stores whatever the field
    // holds.
    tool.getUrlEdit()->setText("10.0.0.5:8091");
    EXPECT_TRUE(tool.prepareToolShutdown(settings));
    EXPECT_EQ(settings.value("ServiceDebugSwitch.HSSUrl").toString(), "10.0.0.5:8091");
}

} // namespace
