/*
 * Feeds hand-built debug records and JSON texts straight into the tool's slots, then reads the
 * resulting widgets and the log back to check what a user would see. The slots add expander
 * sections, which the tests find through getSections() in the order of adding and search with
 * findChildren for titles, line edits, tables and trees. Only the last test starts a load, towards
 * an address where the request is expected to fail. Since the load runs in the background, the
 * tests wait with waitUntil before they judge its end.
 */
#include "BVBackendInfo/BackendInfo.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVToolkitWidgets/AdvancedJsonTree.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/JsonTree/JsonTreeWidget.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "Support/Toolkit/ToolTest.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using testing::Contains;
using testing::HasSubstr;

// The test framework builds a fresh fixture for each test, so m_tool starts as null every time and
// no sections carry over from one test to the next.
class BackendInfoDisplayTest : public bv::test::ToolTest {
protected:
    // Starts the tool at the first call and hands out the same instance afterwards, so a test can
    // prepare its data before the tool exists.
    BackendInfo& tool() { return m_tool ? *m_tool : *(m_tool = &start<BackendInfo>()); }

    // The section itself must be an ExpanderWidget. findChildren returns descendants only, so the
    // section's own title is put in first, and callers may rely on index 0 being the outermost
    // title.
    static std::vector<std::string> expanderTitles(QWidget* section)
    {
        std::vector<std::string> titles{dynamic_cast<bv::ExpanderWidget*>(section)->getTitle().toStdString()};
        for (auto* expander : section->findChildren<bv::ExpanderWidget*>()) {
            titles.push_back(expander->getTitle().toStdString());
        }
        return titles;
    }

    // Reads displayText() rather than text(): for a masked line edit, the former gives the mask
    // characters while the latter would give the hidden value and make the password check fail.
    static std::vector<std::string> lineTexts(QWidget* section)
    {
        std::vector<std::string> texts;
        for (QLineEdit* edit : section->findChildren<QLineEdit*>()) {
            texts.push_back(edit->displayText().toStdString());
        }
        return texts;
    }

private:
    BackendInfo* m_tool = nullptr;
};

TEST_F(BackendInfoDisplayTest, SessionsShowTheirServicesButNoReadablePassword)
{
    bv::SSSDebugInfo site;
    site.setID(3);
    site.setURL("127.0.0.1:8093");
    // The two entries differ only in their flag. The checks on column 1 below expect an empty cell
    // for false and "true" for true.
    site.addToShutdownQueue("S1", false);
    site.addToShutdownQueue("S2", true);
    site.addMandatoryService("Development", {"Model", "Debug"});
    bv::SSSDebugInfo::SessionInfo session;
    session.sessionId = "S7";
    session.userName = "ada";
    session.userCredPassword = "secret-one";
    session.dataBaseCredPassword = "secret-two";
    bv::SSSDebugInfo::ServiceInfo model;
    model.id = 12;
    model.name = "Model";
    model.url = "127.0.0.1:8200";
    model.isRunning = true;
    session.services.push_back(model);
    site.addSession(session);
    tool().slotAddSSS(site);

    ASSERT_EQ(tool().getSections().size(), 1u);
    QWidget* section = tool().getSections().front();
    // Titles are compared as whole strings, but further expanders may exist. The counts in
    // brackets follow from the data: two calls of addToShutdownQueue give "(2)", and no blocked
    // port gives "(0)".
    EXPECT_THAT(expanderTitles(section), testing::IsSupersetOf({"SSS { \"ID\": 3, \"URL\": \"127.0.0.1:8093\" }",
                                                                "Madatory Services (Development)", "Shutdown Queue (2)",
                                                                "Blocked Ports (0)", "Session { \"ID\": \"S7\" }"}));
    const std::vector<std::string> shown = lineTexts(section);
    // Finding the user name first proves that line edits were collected at all; with an empty list
    // the loop below would pass without checking anything.
    EXPECT_THAT(shown, Contains("ada"));
    for (const std::string& text : shown) {
        EXPECT_THAT(text, testing::Not(HasSubstr("secret"))) << text;
    }
    // findChild returns the first match, so the shutdown queue has to be the first TreeWidget
    // found in the section.
    auto* queue = section->findChild<bv::TreeWidget*>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->topLevelItem(0)->text(1), "");
    EXPECT_EQ(queue->topLevelItem(1)->text(1), "true");
    bv::Table* services = nullptr;
    for (auto* table : section->findChildren<bv::Table*>()) {
        // The services table is recognised by its 12 columns alone. Adding or removing a column in
        // the tool leaves the pointer null, and the assertion below stops the test before it is
        // used.
        if (table->columnCount() == 12) {
            services = table;
        }
    }
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->item(0, 1)->text(), "Model");
    EXPECT_EQ(services->item(0, 3)->text(), "127.0.0.1:8200");
}

TEST_F(BackendInfoDisplayTest, DirectoryRecordsListTheirSessionsAndFlagsStandOnLinesOfTheirOwn)
{
    bv::HSSDebugInfo hub;
    hub.setUrl("");
    bv::HSSDebugInfo::SSSData site;
    site.id = 1;
    site.url = "u1";
    // One session with three flags; the table check below expects them in one cell, joined by line
    // breaks.
    site.activeSessions = {{"S1", "ada", {"Connected", "Debug", "Modal"}}};
    hub.addSSS(site);
    tool().slotAddHSS(hub);

    bv::SDRDebugInfo directory;
    directory.setId(4);
    directory.setURL("127.0.0.1:9095");
    std::list<bv::SDRDebugInfo::ServiceInfo> services(2);
    services.front().name = "Model";
    services.back().name = "Modeler";
    // The number in a session's title is the length of the list passed here: two services for S1,
    // none for S2.
    directory.addAliveSession({"S1", "u1"}, services);
    directory.addAliveSession({"S2", "u1"}, {});
    tool().slotAddSDR(directory);

    ASSERT_EQ(tool().getSections().size(), 2u);
    EXPECT_THAT(expanderTitles(tool().getSections().front()),
                testing::IsSupersetOf({"HSS { \"URL\": \"\" }", "SSS { \"ID\": 1, \"URL\": \"u1\" }"}));
    // The expectation sits inside a condition, so this flag makes the test fail if no table with
    // three columns and one row turns up.
    bool flagsFound = false;
    for (auto* table : tool().getSections().front()->findChildren<bv::Table*>()) {
        if (table->columnCount() == 3 && table->rowCount() == 1) {
            EXPECT_EQ(table->item(0, 2)->text(), "Connected\nDebug\nModal");
            flagsFound = true;
        }
    }
    EXPECT_TRUE(flagsFound);
    EXPECT_THAT(expanderTitles(tool().getSections().back()),
                testing::IsSupersetOf({"Alive Sessions (2)", "Session { \"ID\": \"S1\", \"Service Count\": 2 }",
                                       "Session { \"ID\": \"S2\", \"Service Count\": 0 }", "Requested Services (0)",
                                       "Stopping Services (0)"}));

    tool().slotClear();
    EXPECT_TRUE(tool().getSections().empty());
}

TEST_F(BackendInfoDisplayTest, AServiceSectionShowsItsJsonAndTheCallbackAddsOne)
{
    // Four inputs, three sections: one of them adds none. The log tells the cases apart: "{" is
    // reported as unparsable, the empty text as missing information, while "[]" is valid JSON and
    // must not be mentioned at all.
    tool().slotAddService("Model", "12", "127.0.0.1:8200", R"({"BasicInformation":{"SessionID":"S7"}})");
    tool().slotAddService("Empty", "13", "u", "[]");
    tool().slotAddService("Broken", "14", "u", "{");
    tool().slotAddService("Nothing", "15", "u", "");
    ASSERT_EQ(tool().getSections().size(), 3u);
    EXPECT_EQ(expanderTitles(tool().getSections().front())[0],
              "Service { \"Name\": \"Model\", \"ID\": \"12\", \"Url\": \"127.0.0.1:8200\" }");
    EXPECT_GT(tool().getSections().front()->findChild<bv::JsonTreeWidget*>()->countItems(), 2u);
    EXPECT_THAT(output(), HasSubstr("Failed to parse service debug information { \"Name\": \"Broken\""));
    EXPECT_THAT(output(), HasSubstr("No debug information provided { \"Name\": \"Nothing\""));
    EXPECT_THAT(output(), testing::Not(HasSubstr("\"Name\": \"Empty\"")));

    bv::JsonDocument callback;
    // "Data" carries its JSON as an escaped string inside the outer document, so its content is
    // the text {"a":1} and not a nested object.
    ASSERT_TRUE(callback.fromJson(R"({"action":"BackendInfo.AddServiceDebugInfo","Service.Name":"Late",)"
                                  R"("Service.ID":"16","Service.URL":"u","Data":"{\"a\":1}"})"));
    tool().handleAddServiceDebugInfo(callback);
    // The section may appear after the handler has returned, hence the wait. The handler call
    // without "Data" further down is checked at once, so its message has to be logged before it
    // returns.
    ASSERT_TRUE(waitUntil([&] { return tool().getSections().size() == 4; }));
    bv::JsonDocument empty;
    ASSERT_TRUE(empty.fromJson(R"({"Service.Name":"Late","Service.URL":"u"})"));
    tool().handleAddServiceDebugInfo(empty);
    EXPECT_THAT(output(), HasSubstr("Received empty debug information from Service { \"ServiceName\": \"Late\""));
}

TEST_F(BackendInfoDisplayTest, AnUnreachableHubEndsTheLoadAndTheAddressIsKept)
{
    // Relies on a freshly started tool having no address, so the load is refused with a message.
    tool().slotLoad();
    EXPECT_THAT(output(), HasSubstr("No HSS URL provided"));
    tool().getUrlEdit()->setText("127.0.0.1:1");
    tool().slotLoad();
    EXPECT_FALSE(tool().getLoadButton()->isEnabled());
    // Calls the slot directly, past the disabled button, to show that the slot itself refuses a
    // second load.
    tool().slotLoad();
    EXPECT_THAT(output(), HasSubstr("Loading already in progress"));
    ASSERT_TRUE(waitUntil([&] { return !tool().isLoading(); }));
    // The worker may fail before the second press is refused, so only the order of its own two lines is fixed.
    const std::string text = output();
    // The second search starts at the position of the first match, so it succeeds only if the
    // worker's closing line comes after its failure line.
    const size_t failure = text.find("Failed to get HSS debug information from HSS at \"127.0.0.1:1\"\n");
    ASSERT_NE(failure, std::string::npos) << text;
    EXPECT_NE(text.find("Getting Backend data worker finished", failure), std::string::npos) << text;
    EXPECT_TRUE(tool().getLoadButton()->isEnabled());
    EXPECT_TRUE(tool().getSections().empty());
    // The new instance is reached through the return value alone; m_tool is not updated here, so
    // tool() should not be used after this line.
    EXPECT_EQ(restart<BackendInfo>(&tool()).getUrlEdit()->text(), "127.0.0.1:1");
}

} // namespace
