/*
 * Measures how fast the table of the logging tool takes in records. main starts the application
 * off-screen, waits for the main window, opens the tool and calls takeIn with different record
 * counts. takeIn passes prepared requests straight to the action dispatcher and handles events
 * after each one, so the work of the table is part of the time. Comparing 100,000 with 10,000
 * records shows whether the cost grows in step with the count, which would give a ratio near 10.
 */
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Logging/LogTableModel.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVToolkit/Logging/LoggingFilterView.h"
#include "BVToolkit/Registry/ToolManager.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "Support/Sandbox/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QSpinBox>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int batchSize = 500;

/// Requests as the logger service sends them: batches of records of several services and kinds.
std::vector<std::string> requests(int recordCount)
{
    static const char* services[] = {"ModelService", "Mesher", "SiteSessionService", "Solver"};
    // Service and kind are picked by the same index, so each service keeps one kind: the records
    // of "Mesher" are all "Detailed".
    static const char* flags[] = {R"("Information")", R"("Detailed")", R"("Warning")", R"("Error")"};
    std::vector<std::string> result;
    for (int first = 0; first < recordCount; first += batchSize) {
        std::string request = R"({"action":"Log","LogMessages":[)";
        // The last batch may be shorter: 1,200 records make batches of 500, 500 and 200.
        for (int i = first; i < std::min(recordCount, first + batchSize); ++i) {
            // The comma stands before each record but the first of its batch, which keeps the JSON
            // array valid.
            request += std::string(i > first ? "," : "") + R"({"Log.Service":")" + services[i % 4] +
                       R"(","Log.Function":"bv::Worker::run","Log.Message":"Step )" + std::to_string(i) +
                       R"( of the run is done","Log.Time.Local":1715000000000,"Log.Time.Global":0,)"
                       R"("Log.Data.Version":"1.1","Log.User":"ada","Log.Project":"Antenna","Log.Flags":[)" +
                       flags[i % 4] + "]}";
        }
        result.push_back(request + "]}");
    }
    return result;
}

/// Milliseconds from the first request to the table having drawn the last one.
double takeIn(Logging& logging, int recordCount)
{
    // Built before the clock starts, so composing the text is not measured.
    const std::vector<std::string> batches = requests(recordCount);
    // Records of the former run would spoil the count below. The events that clearing causes are
    // handled before the clock starts.
    logging.slotClear();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& request : batches) {
        bv::ActionDispatcher::instance().dispatch(request, bv::MessageType::Execute);
        QApplication::processEvents();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A run that lost records would look fast, so a wrong count ends the program before a figure
    // is printed. With a limit of 20,000, a run of 100,000 records must leave 20,000.
    if (logging.getModel()->entries().size() !=
        static_cast<std::size_t>(std::min(recordCount, logging.getFilterView()->getMessageLimit()))) {
        std::fprintf(stderr, "Wrong number of records\n");
        std::exit(1);
    }
    return milliseconds;
}

/// Qt's notes about the off-screen platform would bury the figures.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Debug and info messages are dropped altogether, warnings only when they contain one of the
    // two phrases.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.contains("propagateSizeHints") &&
        !text.contains("XDG_RUNTIME_DIR")) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

} // namespace

int main()
{
    qInstallMessageHandler(quietQt);
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bv::ScratchFolder settings("log-view-benchmark");
    // Keeps the run apart from the user's own settings. It affects only QSettings objects created
    // afterwards, so it stands before the application and the window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.getPath().string()));
    // QApplication keeps references to the count and the array, so both must live as long as it
    // does.
    static int argumentCount = 1;
    static char name[] = "log-view";
    static char* arguments[] = {name, nullptr};
    QApplication application(argumentCount, arguments);
    const QString bin = QString::fromStdString(bv::test::binFolder().string());
    bv::IconManager::addSearchPath(bin + "/icons/");
    bv::GlobalColorStyle::instance().addStyleRootSearchPath(bin + "/ColorStyles/");
    bv::GlobalColorStyle::instance().setApplication(&application);
    // The search path has to be added before this scan.
    bv::GlobalColorStyle::instance().scanForStyleFiles();
    bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());

    AppBase* window = AppBase::instance();
    window->initialize("127.0.0.1:1");
    // exec() is never called, so this loop has to handle the events that start-up depends on.
    while (!window->isEnabled()) {
        QApplication::processEvents();
    }
    window->getToolManager()->runTool("Logging");
    auto* logging = dynamic_cast<Logging*>(window->getToolManager()->findTool("Logging"));
    window->resize(1400, 900);
    QApplication::processEvents();

    takeIn(*logging, 2'000); // warm up
    const double small = takeIn(*logging, 10'000);
    const double large = takeIn(*logging, 100'000);
    // Milliseconds times 1,000 over the count gives microseconds: 500 ms for 10,000 records are 50
    // us each.
    std::printf("10,000 records: %.0f ms (%.1f us each)\n", small, small * 1000 / 10'000);
    std::printf("100,000 records: %.0f ms (%.1f us each)\n", large, large * 1000 / 100'000);

    // With the limit of 20,000 on, the oldest records go as new ones come.
    logging->getFilterView()->getLimitSpin()->setValue(20'000);
    logging->getFilterView()->getLimitBox()->setChecked(true);
    const double limited = takeIn(*logging, 100'000);
    std::printf("100,000 records with a limit of 20,000: %.0f ms\n", limited);
    // The ratio is only printed; the exit code does not depend on it.
    std::printf("ratio 100,000 / 10,000: %.2f (at most 12)\n", large / small);
    // _Exit runs no destructors or exit handlers and need not flush streams, so figures sent to a
    // pipe or file could be lost without this.
    std::fflush(stdout);
    std::_Exit(0);
}
