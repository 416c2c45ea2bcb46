/*
 * Tests the log visualiser inside the real toolkit window, in this process. A fixture starts the
 * tool once per test; JSON requests then go in through the action dispatcher, and the results are
 * read back from the model, the counts, the table and the text of the output view. Further tests
 * run the connect dialog against hosted logger services, and the dialogs and settings that keep
 * column widths. Window, views and stored settings are shared by the whole process, so settings
 * must be redirected before the window exists, and the window must be gone before the next test.
 */
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Logging/ConnectToLoggerDialog.h"
#include "BVToolkit/Logging/LogServiceDebugInfo.h"
#include "BVToolkit/Logging/LogTableModel.h"
#include "BVToolkit/Logging/LogVisualizerColumnWidthSaveDialog.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVToolkit/Logging/LoggingFilterView.h"
#include "BVToolkit/Registry/ToolManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "Support/Host/HostedService.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include <fstream>
#include <functional>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds one log record as JSON by joining strings, with no escaping: text, service and version
// must hold no quotes or backslashes. The flags are a finished list of quoted JSON strings such as
// "Warning","Error", and an empty string gives an empty array. Tests pass another version, such as
// 9.9, to get a record that is refused.
std::string record(const std::string& text, const std::string& flags, const std::string& service = "Modeler",
                   const std::string& version = "1.1", std::int64_t global = 1000)
{
    // The global time is far in the past by default, so a test can tell a stamp that was kept from
    // one that was set on arrival.
    return R"({"Log.Service":")" + service + R"(","Log.Function":"f","Log.Message":")" + text +
           R"(","Log.Time.Local":5,"Log.Time.Global":)" + std::to_string(global) + R"(,"Log.Data.Version":")" +
           version + R"(","Log.User":"ada","Log.Project":"Antenna","Log.Flags":[)" + flags + "]}";
}

/// The log visualiser, started in the toolkit's window in this process.
class LoggingTest : public bv::test::WidgetTest {
protected:
    // Failures are reported with EXPECT because the ASSERT macros return from the function, which
    // a constructor does not allow.
    LoggingTest()
    {
        // Has to come before the window is created: the path applies only to QSettings objects
        // made afterwards, and without it the tests would read and change the settings of whoever
        // runs them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.getPath().string()));
        AppBase* window = AppBase::instance();
        window->initialize("127.0.0.1:1");
        // Initialising goes on after the call returns, and the window becoming enabled is the sign
        // that it has ended. Only then is the tool run.
        EXPECT_TRUE(waitUntil([&] { return window->isEnabled(); }));
        window->getToolManager()->runTool("Logging");
        // Null if the tool is not found or has another type. The first test of arriving records
        // asserts this; the others use the pointer directly.
        logging = dynamic_cast<Logging*>(window->getToolManager()->findTool("Logging"));
    }

    // The body runs before the members are destroyed, so the scratch folder with the settings
    // still exists while the window shuts down.
    ~LoggingTest() override
    {
        delete AppBase::existingInstance();
        bv::GlobalWidgetViewManager::instance().closeViews();
    }

    // Handles the request before it returns, so tests look at the model straight after the call
    // without waiting.
    static void dispatch(const std::string& request)
    {
        bv::ActionDispatcher::instance().dispatch(request, bv::MessageType::Execute);
    }

    // Reads the model and not the table, so records that the filter hides are included, oldest
    // first.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& entry : logging->getModel()->entries()) {
            result.push_back(entry.message.getText());
        }
        return result;
    }

    // The value is set before the box is checked, so that the limit never takes effect with the
    // number the spin box held before.
    void setLimit(int limit)
    {
        logging->getFilterView()->getLimitSpin()->setValue(limit);
        logging->getFilterView()->getLimitBox()->setChecked(true);
    }

    const std::filesystem::path& folder() const { return m_folder.getPath(); }

    // Belongs to the toolkit's side and is not deleted here; it must not be used once the window
    // is gone.
    Logging* logging = nullptr;

private:
    // Initialised before the constructor's body runs, which hands its path to QSettings.
    bv::ScratchFolder m_folder{"toolkit-logging"};
};

// Walks the menus down to their leaves, collects each icon as an image and compares the images in
// pairs.
TEST_F(LoggingTest, EveryEntryOfTheWindowsMenusThatHasAPictureHasOneOfItsOwn)
{
    std::vector<std::pair<QString, QImage>> pictures;
    // A std::function and not a plain lambda with auto, because it calls itself for submenus. An
    // entry that opens a submenu is descended into and its own icon is not collected.
    std::function<void(const QList<QAction*>&, const QString&)> collect = [&](const QList<QAction*>& actions,
                                                                              const QString& path) {
        for (const QAction* action : actions) {
            // The path grows by one part per level, for example /Tools, then /Tools/Logging, then
            // /Tools/Logging/Import File logs.
            const QString entry = path + "/" + action->text();
            if (action->menu())
                collect(action->menu()->actions(), entry);
            else if (!action->icon().isNull())
                pictures.emplace_back(entry, action->icon().pixmap(16, 16).toImage());
        }
    };
    collect(AppBase::instance()->menuBar()->actions(), {});
    // Guards against a walk that finds nothing, which would let the comparison below pass without
    // comparing anything.
    ASSERT_THAT(pictures, testing::Contains(testing::Key("/Tools/Logging/Import File logs")));

    std::vector<std::string> alike;
    // The second index starts one past the first, so each pair is compared once and no picture
    // with itself: three pictures give 0-1, 0-2 and 1-2.
    for (size_t first = 0; first < pictures.size(); ++first)
        for (size_t second = first + 1; second < pictures.size(); ++second)
            if (pictures[first].second == pictures[second].second)
                alike.push_back((pictures[first].first + " = " + pictures[second].first).toStdString());
    // Names are collected instead of failing at the first match, so one run shows all the pairs
    // that look alike.
    EXPECT_THAT(alike, testing::IsEmpty());
}

TEST_F(LoggingTest, RecordsArriveAloneOrInBatchesAndAnUnreadableOneCostsOnlyItself)
{
    ASSERT_NE(logging, nullptr);
    ASSERT_TRUE(logging->getToolIsRunning());
    // Taken before anything is dispatched, as the lower bound for times set on arrival.
    const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
    dispatch(R"({"action":"Log","LogMessage":)" + record("single", R"("Warning","Error")") + "}");
    // The middle record has version 9.9 and must be skipped without taking its neighbours with it.
    dispatch(R"({"action":"Log","LogMessages":[)" + record("first", R"("Test")") + "," +
             record("unreadable", R"("Error")", "Modeler", "9.9") + "," + record("last", R"("Error")") + "]}");
    // Neither a single record nor a batch: no entry is added, and the output view gets a message
    // instead.
    dispatch(R"({"action":"Log"})");

    EXPECT_THAT(texts(), ElementsAre("single", "first", "last"));
    const auto& entries = logging->getModel()->entries();
    // A record sent alone keeps the global time it came with, while those of a batch are expected
    // to carry a time no earlier than the start of the test.
    EXPECT_EQ(entries[0].message.getGlobalSystemTime(), 1000);
    EXPECT_GE(entries[1].message.getGlobalSystemTime(), before);
    // The text has an order of its own: the record was sent with Warning first.
    EXPECT_EQ(Logging::logMessageTypeString(entries[0].message), "Error | Warning");
    // Warning and Error together count as a warning; Test counts as neither.
    EXPECT_EQ(logging->getWarningCount(), 1);
    // Only "last" counts here, since "single" went to the warnings and the unreadable record was
    // never added.
    EXPECT_EQ(logging->getErrorCount(), 1);
    EXPECT_EQ(logging->getCountText(), "Log count: 3 Warnings: 1 Errors: 1");
    // The filter admits no test records at first.
    EXPECT_EQ(logging->visibleRowCount(), 2);

    const QString output = AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText();
    EXPECT_THAT(output.toStdString(), HasSubstr("Log record skipped: Invalid log version"));
    EXPECT_THAT(output.toStdString(), HasSubstr("Invalid log message received"));
}

// Checks that dropping old records also takes them out of the warning and error counts, both when
// records arrive and when the limit is lowered.
TEST_F(LoggingTest, TheLimitKeepsTheNewestRecordsAndTheirCounts)
{
    setLimit(100);
    // Texts are consecutive numbers, odd ones warnings and even ones errors. Any run of even
    // length therefore holds equal numbers of both, which makes the expected counts easy to
    // derive.
    auto batch = [](int first, int count) {
        std::string request = R"({"action":"Log","LogMessages":[)";
        for (int i = first; i < first + count; ++i) {
            request += (i > first ? "," : "") + record(std::to_string(i), i % 2 ? R"("Warning")" : R"("Error")");
        }
        return request + "]}";
    };
    // One batch larger than the limit: of 0 to 149 the newest hundred remain, so the first is 50.
    dispatch(batch(0, 150));
    EXPECT_EQ(texts().size(), 100u);
    EXPECT_EQ(texts().front(), "50");
    // A single further record pushes out exactly one, and 51 to 150 remain.
    dispatch(batch(150, 1));
    EXPECT_EQ(texts().front(), "51");
    EXPECT_EQ(texts().back(), "150");
    EXPECT_EQ(logging->getWarningCount() + logging->getErrorCount(), 100);
    // The odd numbers from 51 to 149 are fifty.
    EXPECT_EQ(logging->getWarningCount(), 50);

    // Lowering the limit trims at once, without a new record. Although 5 is asked for, ten records
    // are expected to stay: 141 to 150, five odd and five even.
    logging->slotMessageLimitChanged(5);
    EXPECT_EQ(texts().size(), 10u);
    EXPECT_EQ(texts().front(), "141");
    EXPECT_EQ(logging->getWarningCount(), 5);
    EXPECT_EQ(logging->getCountText(), "Log count: 10 Warnings: 5 Errors: 5");
}

TEST_F(LoggingTest, FiltersHideRowsByServiceAndText)
{
    // Three records from two services, so the service list must name Mesher once only.
    dispatch(R"({"action":"Log","LogMessages":[)" + record("mesh ready", R"("Information")", "Mesher") + "," +
             record("model saved", R"("Information")", "Modeler") + "," +
             record("Mesh failed", R"("Error")", "Mesher") + "]}");
    EXPECT_EQ(logging->visibleRowCount(), 3);
    LoggingFilterView& filter = *logging->getFilterView();
    ASSERT_EQ(filter.getServiceList()->count(), 2);
    EXPECT_EQ(filter.getServiceList()->item(0)->text(), "Mesher");

    // Setting the text does not apply the filter by itself; the tests emit returnPressed as the
    // Return key would. Upper case is typed on purpose, as it must match both "mesh ready" and
    // "Mesh failed".
    filter.getTextFilter()->setText("MESH");
    Q_EMIT filter.getTextFilter()->returnPressed();
    EXPECT_EQ(logging->visibleRowCount(), 2);
    // A row has to pass both filters. The two rows that match the text come from Mesher, so none
    // is left.
    filter.getServiceList()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(logging->visibleRowCount(), 0);
    // With the text filter empty and Mesher still unchecked, only "model saved" from Modeler
    // shows.
    filter.getTextFilter()->clear();
    Q_EMIT filter.getTextFilter()->returnPressed();
    EXPECT_EQ(logging->visibleRowCount(), 1);

    AppBase::existingInstance()->resize(1200, 700);
    show(*AppBase::existingInstance());
    screenshot(*AppBase::existingInstance(), "toolkit-logging-filtered");
    // Local time is a matter of display only: the rows and the filter stay.
    logging->getConvertOption()->setChecked(true);
    EXPECT_EQ(logging->visibleRowCount(), 1);
    // With false the time is given in UTC, so the expected text holds in every time zone. The last
    // three digits of the milliseconds, 010, become the fraction.
    EXPECT_EQ(LogTableModel::formatTime(1715000000010, false), "2024-05-06 12:53:20.010");
}

TEST_F(LoggingTest, TheSelectedRecordStaysInViewWhenTheFilterChanges)
{
    std::string request = R"({"action":"Log","LogMessages":[)";
    // Every third record, starting with 0, is a "keep", which makes 100 of the 300.
    for (int i = 0; i < 300; ++i)
        request += (i > 0 ? "," : "") +
                   record(i % 3 ? "noise " + std::to_string(i) : "keep " + std::to_string(i), R"("Information")");
    dispatch(request + "]}");
    AppBase::existingInstance()->resize(1200, 700);
    show(*AppBase::existingInstance());
    QTableView& table = *logging->getTable();
    // Whether the row lies within the table's visible rows, whatever the horizontal scrolling.
    const auto inView = [&](const QModelIndex& index) {
        // The rectangle is relative to the viewport: a negative bottom means the row lies above
        // it, a top at or past the height means below. An invalid index gives an empty rectangle,
        // hence the separate check.
        const QRect row = table.visualRect(index);
        return index.isValid() && row.bottom() >= 0 && row.top() < table.viewport()->height();
    };
    // Record 240 is row 80 among the kept ones, which the first screen of rows does not reach.
    table.selectRow(240);
    // Selecting may itself scroll to the row. It has to be out of view first, or the final check
    // would prove nothing.
    table.scrollToTop();
    ASSERT_FALSE(inView(table.selectionModel()->selectedRows().value(0)));

    logging->getFilterView()->getTextFilter()->setText("keep");
    Q_EMIT logging->getFilterView()->getTextFilter()->returnPressed();
    ASSERT_EQ(logging->visibleRowCount(), 100);
    // Lets layout and scrolling that were put off until the event loop take place before positions
    // are read.
    QCoreApplication::processEvents();
    const QModelIndexList selected = table.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // Row numbers are those of the filtered table, so the record that was row 240 is now 240 / 3 =
    // 80.
    EXPECT_EQ(selected.first().row(), 80);
    EXPECT_TRUE(inView(selected.first()));
}

// Writes records, reads them back through the importer, and then tries the cases in which export
// or import must fail without loss.
TEST_F(LoggingTest, ExportWritesWholeFilesOrReportsAndKeepsTheOldOne)
{
    dispatch(R"({"action":"Log","LogMessages":[)" + record("one", R"("Information")") + "," +
             record("two", R"("Warning","Test")") + "]}");
    const QString path = QString::fromStdString((folder() / "records.bvlog.json").string());
    ASSERT_TRUE(logging->exportToFile(path));

    std::list<bv::LogMessage> read;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(bv::importLogMessagesFromString(file.readAll().toStdString(), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.back().getText(), "two");
    EXPECT_EQ(read.back().getFlags(), bv::WARNING_LOG | bv::TEST_LOG);
    // Compared with the model and not with the 1000 that was sent, because records of a batch get
    // their time on arrival.
    EXPECT_EQ(read.back().getGlobalSystemTime(), logging->getModel()->entries().back().message.getGlobalSystemTime());

    // A target that cannot be written is reported, and is no success.
    const QString output = AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText();
    // Two different failures: a folder that does not exist, and a path that is itself a folder.
    EXPECT_FALSE(logging->exportToFile(QString::fromStdString((folder() / "missing" / "x.bvlog.json").string())));
    EXPECT_FALSE(logging->exportToFile(QString::fromStdString(folder().string())));

    logging->slotClear();
    // With no records there is nothing to export, and the existing file must stay untouched: the
    // import that follows still finds both records in it.
    EXPECT_FALSE(logging->exportToFile(path));
    ASSERT_TRUE(logging->importFromFile(path));
    EXPECT_THAT(texts(), ElementsAre("one", "two"));

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is imported. An empty array is valid JSON without records: the import reports failure and
    // the model keeps what it had.
    std::ofstream(folder() / "empty.bvlog.json") << "[]";
    EXPECT_FALSE(logging->importFromFile(QString::fromStdString((folder() / "empty.bvlog.json").string())));
    EXPECT_THAT(texts(), ElementsAre("one", "two"));
    const std::string after =
        AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText().toStdString();
    EXPECT_THAT(after, HasSubstr("Failed to open file for writing"));
    EXPECT_THAT(after, HasSubstr("No data imported"));
}

// Runs the whole connect path: the dialog registers at a hosted logger, the record logged earlier
// arrives, and the address is stored.
TEST_F(LoggingTest, ConnectingRegistersAtTheLoggerServiceAndShowsItsEarlierRecords)
{
    bv::test::HostedService logger(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    // As a service logs, with the back end's certificate.
    logger.execute(R"({"action":"Log","LogMessage":)" + record("before we came", R"("Warning")") + "}");

    // Must be set up before slotConnect is called, because that call does not return while the
    // dialog is open. The handler acts as the user in the meantime.
    whenModal([&](QWidget& dialog) {
        auto* connect = dynamic_cast<ConnectToLoggerDialog*>(&dialog);
        ASSERT_NE(connect, nullptr);
        connect->setLoggerServiceUrl(QString::fromStdString(logger.getUrl()));
        connect->slotConnect();
        // The dialog hides itself only when the attempt succeeds; after a failure it stays open
        // and this wait would run out.
        ASSERT_TRUE(waitUntil([&] { return !connect->isVisible(); }));
    });
    logging->slotConnect();
    EXPECT_EQ(logging->getLoggerUrl().toStdString(), logger.getUrl());
    EXPECT_THAT(texts(), ElementsAre("before we came"));
    EXPECT_EQ(QSettings("Bravine", "BVToolkit").value("LoggerServiceURL").toString().toStdString(), logger.getUrl());

    // Connect again disconnects.
    logging->slotConnect();
    EXPECT_TRUE(logging->getLoggerUrl().isEmpty());
}

TEST_F(LoggingTest, SetupReportsListTheirServiceEvenWhileRecordsAreIgnored)
{
    bv::ServiceDebugInformation information;
    information.setServiceName("Mesher");
    information.setServiceUrl("127.0.0.1:9000");
    information.setServiceID(0);
    information.setProcessID(42);
    // The prefix is what marks an ordinary log text as a setup report; the service's details
    // follow it as JSON.
    std::string text = bv::DebugHelper::getSetupCompletedMessagePrefix() + information.toJson();
    // The record's text is a JSON string inside the request.
    bv::JsonDocument request(rapidjson::kObjectType);
    bv::LogMessage report("Mesher", "setup", text, bv::INFORMATION_LOG);
    bv::JsonValue object(rapidjson::kObjectType);
    // Uses the request's allocator, since the object becomes part of the request and must not
    // outlive the memory it points to.
    report.addToJsonObject(object, request.GetAllocator());
    request.AddMember("action", "Log", request.GetAllocator());
    // Moves the object into the request, after which the local variable is empty.
    request.AddMember("LogMessage", object, request.GetAllocator());

    logging->getIgnoreOption()->setChecked(true);
    // Sent twice on purpose: the second report must add no row and be mentioned as a duplicate,
    // while ignoring keeps both out of the records.
    dispatch(request.toJson());
    dispatch(request.toJson());
    EXPECT_TRUE(texts().empty());
    QTableWidget* services = logging->getServiceInfo()->getTable();
    ASSERT_EQ(services->rowCount(), 1);
    EXPECT_EQ(services->item(0, 0)->text(), "Mesher");
    // A service ID of 0 is shown as an empty cell, not as a number.
    EXPECT_EQ(services->item(0, 2)->text(), "");
    EXPECT_EQ(services->item(0, 3)->text(), "42");
    const QString output = AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText();
    EXPECT_THAT(output.toStdString(), HasSubstr("Duplicate service information received: "));

    // Column 1 holds the URL, and a double click on it copies the text to the clipboard.
    logging->getServiceInfo()->slotItemDoubleClicked(services->item(0, 1));
    EXPECT_EQ(QApplication::clipboard()->text(), "127.0.0.1:9000");
    EXPECT_THAT(AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText().toStdString(),
                HasSubstr("Copied URL of service \"Mesher\" to clipboard: 127.0.0.1:9000"));

    logging->getIgnoreOption()->setChecked(false);
    // Once records are no longer ignored, the same report is also kept as a normal record.
    dispatch(request.toJson());
    EXPECT_EQ(texts().size(), 1u);
}

/// A second logger service stands in for the toolkit as the listener: what it is sent, it keeps.
TEST_F(LoggingTest, AConnectAttemptCannotBeClosedAndASuccessAfterARefusedCloseStillEndsWithOk)
{
    using bv::test::HostedService;
    HostedService logger(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    HostedService listener(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    // The first argument is the address that gets registered at the logger, so the listener
    // receives what the logger passes on.
    ConnectToLoggerDialog dialog(QString::fromStdString(listener.getUrl()), nullptr);
    dialog.setLoggerServiceUrl(QString::fromStdString(logger.getUrl()));
    dialog.show();
    dialog.slotConnect();
    // slotConnect returns while the attempt is still running, and the dialog is disabled for that
    // time.
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_FALSE(dialog.close()) << "closing is refused while the attempt runs";
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
    // The refused close must leave no cancelled result behind, or the caller would not learn of a
    // registration that exists.
    EXPECT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
    EXPECT_EQ(QSettings("Bravine", "BVToolkit").value("LoggerServiceURL").toString().toStdString(), logger.getUrl());

    // The registration that the caller now learns of is real.
    logger.execute(R"({"action":"Log","LogMessage":)" + record("after connect", "") + "}");
    // The logger passes records on in its own time, so this is polled. The answer to a
    // registration contains the records the listener holds so far.
    EXPECT_TRUE(waitUntil([&] {
        return listener.execute(R"({"action":"Service.Register","Service.URL":"127.0.0.1:1"})").find("after connect") !=
               std::string::npos;
    }));
}

TEST_F(LoggingTest, AFailedConnectAttemptIsReportedAndTheDialogTriesAgain)
{
    // A reserved port on which no service is started, so the attempt has to fail.
    const std::string unused = "127.0.0.1:" + std::to_string(bv::test::reservePort());
    // Stored before the dialog is built, because the dialog reads it then and prefers it to an
    // address of its own.
    QSettings("Bravine", "BVToolkit").setValue("LoggerServiceURL", "kept");
    ConnectToLoggerDialog dialog("127.0.0.1:1", nullptr);
    EXPECT_EQ(dialog.getLoggerServiceUrl(), "kept");
    EXPECT_EQ(dialog.windowTitle(), "Connect to Logger");
    dialog.setLoggerServiceUrl(QString::fromStdString(unused));
    dialog.show();
    dialog.slotConnect();
    // Being enabled again marks the end of a failed attempt, as hiding marks a successful one.
    ASSERT_TRUE(waitUntil([&] { return dialog.isEnabled(); }));
    EXPECT_TRUE(dialog.isVisible());
    // Only a successful connection replaces the stored address.
    EXPECT_EQ(QSettings("Bravine", "BVToolkit").value("LoggerServiceURL").toString(), "kept");
    const std::string output =
        AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText().toStdString();
    EXPECT_THAT(output,
                HasSubstr("[Logger Service Connector] [Error] Failed to send ping message to Logger Service at \"" +
                          unused + "\""));
    // With no attempt running, closing is allowed again.
    EXPECT_TRUE(dialog.close());
}

TEST_F(LoggingTest, ColumnWidthPresetsSurviveARestartAndBadOnesGo)
{
    QTableView* table = logging->getTable();
    // A width unlike the default of 600, so that each later change of this column can be told
    // apart.
    table->setColumnWidth(8, 321);
    logging->saveColumnWidths({}, "Wide");
    logging->applyColumnWidths(Logging::defaultColumnWidths());
    EXPECT_EQ(table->columnWidth(8), 600);
    logging->getColumnBox()->setCurrentText("Wide");
    EXPECT_EQ(table->columnWidth(8), 321);
    // The box returns to its heading after applying a preset, which lets the same preset be picked
    // again.
    EXPECT_EQ(logging->getColumnBox()->currentText(), "> Restore Columns <");

    {
        QSettings settings("Bravine", "BVToolkit");
        logging->prepareToolShutdown(settings);
        // Written after the tool has saved its state, so this is what gets restored. It mixes one
        // full preset of nine widths, one with two widths, one with none, and an element that is
        // no object.
        settings.setValue("Logging.Table.ColumnWidthData",
                          R"([{"Name":"Wide","Widths":[30,140,140,100,100,150,80,150,321]},)"
                          R"({"Name":"Broken","Widths":[0,5]},{"Name":"Empty","Widths":[]},7])");
    }
    // Moves the column away from 321, so that finding 321 later proves the restore and not a
    // leftover.
    table->setColumnWidth(8, 50);
    {
        QSettings settings("Bravine", "BVToolkit");
        logging->restoreToolSettings(settings);
    }
    // The widths of the last run come back, and the readable presets.
    EXPECT_EQ(table->columnWidth(8), 321);
    std::vector<std::string> names;
    for (const auto& [name, widths] : logging->getColumnWidthPresets()) {
        names.push_back(name.toStdString());
    }
    // Reading drops the preset without widths and the bare number. "Broken" has widths and passes;
    // its fault shows only on use.
    EXPECT_THAT(names, ElementsAre("Broken", "Wide"));
    // Choosing the bad preset removes it and reports it.
    logging->getColumnBox()->setCurrentText("Broken");
    EXPECT_EQ(logging->getColumnWidthPresets().count("Broken"), 0u);
    const QString output = AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText();
    EXPECT_THAT(output.toStdString(), HasSubstr("Invalid column width data"));
}

TEST_F(LoggingTest, TheSaveDialogTakesOnlyValidNamesAndAsksBeforeOverwriting)
{
    LogVisualizerColumnWidthSaveDialog dialog({"Wide", "Narrow"}, nullptr);
    QLineEdit* name = dialog.getNameField();
    // Keys are sent one at a time, so the field can refuse each as it comes. A leading digit, a
    // leading blank and a hyphen must not get in, which leaves a text other than the one typed.
    for (const char* typed : {"1abc", " abc", "ab-c"}) {
        name->clear();
        QTest::keyClicks(name, typed);
        EXPECT_NE(name->text().toStdString(), typed);
    }
    // A blank never ends the name, but one typed between two characters stays.
    name->clear();
    QTest::keyClicks(name, "Tall ");
    EXPECT_EQ(name->text(), "Tall");
    // Places the cursor between "Ta" and "ll".
    name->setCursorPosition(2);
    QTest::keyClicks(name, " ");
    EXPECT_EQ(name->text(), "Ta ll");
    EXPECT_TRUE(name->hasAcceptableInput());
    // setText bypasses the check on typed keys, so slotSave has to refuse the trailing blank
    // itself.
    name->setText("Tall ");
    dialog.slotSave();
    EXPECT_NE(dialog.dialogResult(), bv::Dialog::Ok);

    name->clear();
    // Differs from the existing "Wide" only in case, and must still lead to the question about
    // overwriting.
    QTest::keyClicks(name, "wide");
    bool asked = false;
    whenModal([&](QWidget& box) {
        asked = true;
        EXPECT_EQ(box.windowTitle(), "Overwrite existing configuration?");
    });
    dialog.slotSave();
    EXPECT_TRUE(asked);
    // Item 1 is "Narrow", so only "Wide" is left.
    dialog.deleteName(dialog.getList()->item(1));
    EXPECT_EQ(dialog.getConfigurationNames(), QStringList{"Wide"});
    // A double click takes the listed name: the result is "Wide" although "wide" is still typed in
    // the field.
    dialog.slotItemDoubleClicked(dialog.getList()->item(0));
    EXPECT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
    EXPECT_EQ(dialog.getNewName(), "Wide");
}

TEST(ConnectToLoggerDialogReading, KeepsEveryReadableRecordOfAnArray)
{
    std::list<bv::LogMessage> records;
    // The result tells whether the text was an array, not whether each element was readable: the
    // number and the record of version 0.1 are passed over, and it is still true.
    EXPECT_TRUE(
        ConnectToLoggerDialog::readRecords("[" + record("a", "") + ",7," + record("b", "", "S", "0.1") + "]", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().getText(), "a");
    EXPECT_FALSE(ConnectToLoggerDialog::readRecords("{}", records));
    EXPECT_FALSE(ConnectToLoggerDialog::readRecords("no json", records));
}

} // namespace
