/*
 * Tests the dialogs that show a single log record and the information of a service. Both indent
 * JSON for reading: the record viewer finds documents inside running text, while the service
 * dialog treats its text as one document or leaves it alone. The viewer's choices pass to the next
 * viewer through settings, for which the fixture supplies an interface backed by a file in a
 * scratch folder.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Logging/LogServiceDebugInfoDialog.h"
#include "BVToolkit/Logging/LogVisualizationItemViewDialog.h"
#include "BVToolkitAPI/APIInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSettings>

namespace {

using testing::HasSubstr;

// Text around a document must come through unchanged, and so must key order and numbers within it.
TEST(EmbeddedJson, EachOutermostDocumentIsIndentedAsWritten)
{
    using Dialog = LogVisualizationItemViewDialog;
    struct Case {
        const char* text;
        const char* shown;
    };
    // The key "b" stands before "a" to show that keys are not sorted. The large number is the
    // highest unsigned 64-bit value, which would lose digits if it passed through a double. Empty
    // objects and arrays stay on one line.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {R"(Reply {"b":1,"a":18446744073709551615} done)",
         "Reply {\n    \"b\": 1,\n    \"a\": 18446744073709551615\n} done"},
        // An unclosed brace, or a span that is no JSON, still lets a document inside it be found.
        {R"(x { y {"k":2})", "x { y {\n    \"k\": 2\n}"},
        {R"({not json {"k":[]}})", "{not json {\n    \"k\": []\n}}"},
        {R"({"a":{}} and {"b":0.5})", "{\n    \"a\": {}\n} and {\n    \"b\": 0.5\n}"},
    };
    for (const Case& c : cases) {
        // The input is added to the failure message, since the line number is the same for all
        // cases.
        EXPECT_EQ(Dialog::formatEmbeddedJson(c.text).toStdString(), c.shown) << c.text;
    }
}

// Discards what is logged and offers only settings, which is what the viewer needs to remember its
// choices.
class RecorderInterface : public bvtoolkit::APIInterface {
public:
    explicit RecorderInterface(QString file) : m_file(std::move(file)) {}
    void log(const QString&, LogType, const QString&) override {}
    bool addTool(bvtoolkit::Tool*) override { return false; }
    void setCurrentStatus(const QString&) override {}
    void setErrorStatus(const QString&) override {}
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    // A fresh object on the same file for each call, so dialogs share choices through the file
    // alone.
    std::shared_ptr<QSettings> createSettingsInstance() override
    {
        return std::make_shared<QSettings>(m_file, QSettings::IniFormat);
    }
    QWidget* getRootWidget() override { return nullptr; }

private:
    QString m_file;
};

class RecordViewerTest : public bv::test::WidgetTest {
protected:
    // Declared before toolkit, which takes its settings path from this folder during
    // initialisation.
    bv::ScratchFolder folder{"toolkit-viewer"};
    RecorderInterface toolkit{QString::fromStdString((folder.getPath() / "settings.ini").string())};
};

TEST_F(RecordViewerTest, ShowsTheRecordAndKeepsItsChoicesForTheNextOne)
{
    // Comes before the first dialog, which obtains its settings through this interface.
    bvtoolkit::api::initialize(&toolkit);
    bv::LogMessage message("Mesher", "run", R"(Done {"cells":3})", bv::WARNING_LOG | bv::ERROR_LOG);
    message.setGlobalSystemTime(1715000000010);
    {
        // The block ends the first dialog before the second is built, so the second can learn the
        // choice only from the settings.
        LogVisualizationItemViewDialog dialog(message, 7, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "MessageViewer (Message #7) | BVToolkit");
        EXPECT_EQ(dialog.getShownText(), "Done {\n    \"cells\": 3\n}");
        EXPECT_EQ(dialog.getGlobalTimeText(), "2024-05-06 12:53:20.010");
        show(dialog);
        screenshot(dialog, "toolkit-record-viewer");
        // Without the syntax option the text appears exactly as it was logged.
        dialog.getSyntaxBox()->setChecked(false);
        EXPECT_EQ(dialog.getShownText(), R"(Done {"cells":3})");
        dialog.close();
    }
    // A new dialog for the same record starts with the option off and shows the raw text from the
    // beginning.
    LogVisualizationItemViewDialog next(message, 1, nullptr);
    EXPECT_FALSE(next.getSyntaxBox()->isChecked());
    EXPECT_EQ(next.getShownText(), R"(Done {"cells":3})");
}

TEST_F(RecordViewerTest, ServiceInformationShowsWhatTheServiceLoggedIndentedWhenItIsJson)
{
    struct Case {
        const char* information;
        const char* shown;
    };
    // Here the text as a whole must be JSON to be indented; "not { json" is shown as it is.
    const Case cases[] = {
        {R"({"z":1,"a":18446744073709551615})", "{\n    \"z\": 1,\n    \"a\": 18446744073709551615\n}"},
        {"not { json", "not { json"},
        {"", ""},
    };
    for (const Case& c : cases) {
        LogServiceDebugInfoDialog dialog("Mesher", "127.0.0.1:9000", "7", "42", c.information, nullptr);
        EXPECT_EQ(dialog.getInformationView()->toPlainText().toStdString(), c.shown) << c.information;
        EXPECT_EQ(dialog.windowTitle(), "Service Information - Mesher");
    }
    LogServiceDebugInfoDialog empty("Mesher", "", "", "", "", nullptr);
    // The hint is a placeholder and not content, so the view's own text stays empty when there is
    // no information.
    EXPECT_EQ(empty.getInformationView()->placeholderText(), "No additional information available");
}

} // namespace
