/*
 * Implements the toolkit's main window, which is also the single object that tools use for output,
 * status and settings. initialize() builds the views and restores the window while it is disabled;
 * three queued steps then register the tools, restore the view layout and enable the window. Log
 * lines from every thread end in one pending list that the GUI thread writes to the output view in
 * batches. Closing stores the geometry and layout before it ends the tools.
 */
#include "BVToolkit/Application/AppBase.h"

#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVToolkit/External/ExternalLibrary.h"
#include "BVToolkit/Registry/ToolManager.h"
#include "BVToolkit/Registry/ToolViewManager.h"
#include "BVToolkit/Shell/MenuManager.h"
#include "BVToolkit/Shell/StatusManager.h"
#include "BVToolkit/Tools/BuiltInTools.h"
#include "BVToolkitAPI/Tool.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Style/ColorStyle.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Text/StyledTextConverter.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTextCursor>

#include <DockManager.h>
#include <DockWidget.h>

#include <atomic>
#include <sstream>

namespace {

// Null before the first instance() call and again after the destructor.
std::atomic<AppBase*> theInstance = nullptr;

/// "Dec 28 2026", from the compiler's "Dec 28 2026" or "Dec  8 2026".
QString buildDate()
{
    return QString(__DATE__).simplified();
}

QString buildTime()
{
    return QString(__TIME__);
}

} // namespace

// Records the constructing thread as the GUI thread, so the first instance() call belongs on that
// thread, as Qt demands for any widget.
AppBase::AppBase() : m_guiThread(std::this_thread::get_id())
{}

AppBase* AppBase::instance()
{
    if (!theInstance) {
        theInstance = new AppBase;
    }
    return theInstance;
}

// Never creates the window, so the result is null outside its lifetime. Suited to callers that
// must not bring it to life by asking.
AppBase* AppBase::existingInstance()
{
    return theInstance;
}

AppBase::~AppBase()
{
    // Comes first so that no log message is delivered to a window that is already being taken
    // apart.
    bv::LogDispatcher::instance().forgetReceiver(this);
    // The registry ends the tools while the window, its menu bar, status bar and docked views still exist.
    delete m_toolManager;
    m_toolManager = nullptr;
    m_loggingTool = nullptr;
    // The banner cannot be closed, so no one else ends it.
    delete m_bannerView;
    // Cleared last, so that tools ending above still find the window; an instance() call from them
    // would otherwise create a second one.
    theInstance = nullptr;
}

void AppBase::initialize(const QString& url)
{
    m_url = url;
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        BV_LOG_AS("AppBase::initialize", bv::DETAILED_LOG, "BVToolkit url set to: " + url.toStdString());
    }
    setCustomDeleteLogNotifier(true);
    // Messages can arrive from here on, but log() drops them until m_outputView is set further
    // down.
    bv::LogDispatcher::instance().addReceiver(this);

    auto& views = bv::GlobalWidgetViewManager::instance();
    views.initialize();
    ads::CDockManager* dockManager = views.getDockManager();

    bvtoolkit::api::initialize(this);

    m_toolManager = new ToolManager(this);
    setMenuBar(m_toolManager->getMenuManager());
    setStatusBar(m_toolManager->getStatusManager());
    m_externalLibraryManager = std::make_unique<ExternalLibraryManager>();

    using Base = bv::WidgetViewBase;
    // The build banner is the central view. It is permanent and has no tab, so the user cannot
    // close it.
    m_bannerView = new bv::PlainTextEditView(dockManager);
    bv::PlainTextEditView* banner = m_bannerView;
    banner->setViewData(
        Base("Debug", "Bravine", Base::ViewDockLocation::Default, Base::ViewType::Text, Base::ViewIsCentral));
    banner->setViewIsPermanent();
    banner->getPlainTextEdit()->setPlainText("Bravine - Build " + buildDate() + " - " + buildTime() + "\n\n");
    banner->getPlainTextEdit()->setReadOnly(true);
    if (banner->getViewDockWidget()) {
        banner->getViewDockWidget()->setFeature(ads::CDockWidget::NoTab, true);
    }
    m_toolManager->getToolViewManager()->addIgnoredView(banner);

    m_outputView = new bv::PlainTextEditView(dockManager);
    m_outputView->setViewData(Base("Output", "Output", Base::ViewDockLocation::Bottom, Base::ViewType::Text,
                                   Base::ViewIsSide | Base::ViewDefaultCloseHandling | Base::ViewIsCloseable));
    QPlainTextEdit* output = m_outputView->getPlainTextEdit();
    output->setObjectName("BVToolkit_Output");
    output->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font = output->font();
    font.setFamily("Consolas");
    font.setStyleHint(QFont::Monospace);
    output->setFont(font);
    output->setReadOnly(true);
    m_toolManager->getToolViewManager()->addIgnoredView(m_outputView);

    setCentralWidget(dockManager);
    setWindowTitle("BVToolkit");
    setWindowIcon(bv::IconManager::getApplicationIcon());

    views.addView(bv::BasicServiceInformation(), banner);
    views.addView(bv::BasicServiceInformation(), m_outputView);
    views.setConfigFlags(bv::WidgetViewManager::InputFocusCentralViewOnFocusChange |
                         bv::WidgetViewManager::UseBestAreaFinderOnViewInsert);

    m_recenterShortcut = new QShortcut(QKeySequence(Qt::Key_F11), this, nullptr, nullptr, Qt::WindowShortcut);
    setObjectName("BVToolkit_MainWindow");
    // The window stays disabled until slotFinalizeInit, which keeps the user from acting before
    // the tools are registered and the layout is restored.
    setEnabled(false);

    {
        // The keys are those closeEvent writes; the defaults apply at the first start. Position
        // and size are set before showMaximized, so that leaving the maximized state has a normal
        // geometry to return to.
        const auto settings = createSettingsInstance();
        const bool maximized = settings->value("IsMaximized", false).toBool();
        move(settings->value("PosX", 50).toInt(), settings->value("PosY", 50).toInt());
        resize(settings->value("SizeX", 800).toInt(), settings->value("SizeY", 600).toInt());
        // The version 0 must equal the one given to saveState in closeEvent, or Qt refuses the
        // state. The empty array of a first start is refused as well and changes nothing.
        restoreState(settings->value("WindowState").toByteArray(), 0);
        ensurePolished();
        if (layout()) {
            layout()->activate();
        }
        update();
        if (maximized) {
            showMaximized();
        } else {
            showNormal();
        }
    }

    // Leaving through the menu takes the same way as closing the window, so closeEvent stores the
    // settings in both cases.
    connect(m_toolManager->getMenuManager(), &MenuManager::exitRequested, this, &QWidget::close);
    connect(m_recenterShortcut, &QShortcut::activated, this, &AppBase::slotRecenter);
    connect(&bv::GlobalColorStyle::instance(), &bv::GlobalColorStyle::currentStyleChanged, this,
            &AppBase::slotColorStyleChanged);

    bv::ActionDispatcher::instance().setDefaultMessageTypes(bv::AllMessageTypes);
    connectAction("DisplayData", this, &AppBase::handleDisplayData, bv::AllMessageTypes);

    // Queued, so that the tools are created only once the event loop runs and initialize() has
    // returned.
    QMetaObject::invokeMethod(this, &AppBase::slotInitialize, Qt::QueuedConnection);
    if (bv::LogDispatcher::mayLog(bv::INFORMATION_LOG)) {
        BV_LOG_AS("AppBase::initialize", bv::INFORMATION_LOG, "Initializing");
    }
}

// Several calls add up in order. They must come before slotInitializeTools and slotFinalizeInit,
// which read the list.
void AppBase::parseStartArgs(const std::string& args)
{
    m_startArguments.splice(m_startArguments.end(), parseStartArguments(args));
}

// Splits at white space, without any quoting, and compares the words exactly. "-noauto -x
// -logexport" gives NoAutoStart and LogExport, with a warning for "-x".
std::list<AppBase::StartArgument> AppBase::parseStartArguments(const std::string& args)
{
    std::list<StartArgument> arguments;
    std::istringstream words(args);
    std::string word;
    while (words >> word) {
        if (word == "-logexport") {
            arguments.push_back(LogExport);
        } else if (word == "-noauto") {
            arguments.push_back(NoAutoStart);
        } else {
            BV_LOG_AS("AppBase::parseStartArgs", bv::WARNING_LOG, "Unknown start argument \"" + word + "\"");
        }
    }
    return arguments;
}

std::string AppBase::handleDisplayData(bv::JsonDocument& document)
{
    const std::string text = bv::json::getString(document, "Data", "");
    // log() moves itself to the GUI thread, so the handler may run on whichever thread dispatches
    // the action.
    log("DisplayData Request", Information, QString::fromStdString(text));
    return {};
}

void AppBase::slotInitialize()
{
    // Lets the event loop take one more turn before the tools are created.
    QMetaObject::invokeMethod(this, &AppBase::slotInitializeTools, Qt::QueuedConnection);
}

void AppBase::slotInitializeTools()
{
    // The start argument holds only while the tools are being added; the former value returns
    // below. A flag that was already true stays true.
    const bool formerNoAutoStart = m_noAutoStart;
    if (std::find(m_startArguments.begin(), m_startArguments.end(), NoAutoStart) != m_startArguments.end()) {
        m_noAutoStart = true;
    }
    for (bvtoolkit::Tool* tool : createBuiltInTools()) {
        // Kept for the "-logexport" argument, which slotFinalizeInit handles once everything is
        // registered.
        if (tool->getToolName() == "Logging") {
            m_loggingTool = tool;
        }
        m_toolManager->addTool(tool);
    }
    m_externalLibraryManager->initialize(m_toolManager);
    if (bv::LogDispatcher::mayLog(bv::INFORMATION_LOG)) {
        BV_LOG_AS("AppBase::slotInitializeTools", bv::INFORMATION_LOG,
                  "Welcome to BVToolkit (Build: " + buildDate().toStdString() + " " + buildTime().toStdString() + ")");
    }
    // Queued, so it runs after this function has returned and directly connected receivers of
    // toolsRegistered are done.
    QMetaObject::invokeMethod(this, &AppBase::slotFinalizeInit, Qt::QueuedConnection);
    m_noAutoStart = formerNoAutoStart;
    Q_EMIT toolsRegistered();
}

// Last step of the start. The view layout is restored here and not in initialize(), because the
// tools and the views they opened did not exist then.
void AppBase::slotFinalizeInit()
{
    {
        const auto settings = createSettingsInstance();
        bv::GlobalWidgetViewManager::instance().restoreState(settings->value("ViewState").toByteArray().toStdString(),
                                                             0);
    }
    // The focus may already lie in a view, and no later change would announce it. The tool view
    // manager is therefore told directly, with no former view.
    if (QWidget* focused = QApplication::focusWidget()) {
        if (bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findViewFromWidget(focused)) {
            m_toolManager->getToolViewManager()->slotViewFocusChanged(nullptr, view);
        }
    }
    setEnabled(true);
    for (StartArgument argument : m_startArguments) {
        if (argument != LogExport) {
            continue;
        }
        // The tool may already be running, in which case it is not started again.
        if (m_loggingTool && !m_loggingTool->getToolIsRunning()) {
            m_toolManager->runTool(m_loggingTool->getToolName());
        }
        if (m_loggingTool && m_loggingTool->getToolIsRunning()) {
            // The method is looked up by name at run time, so runQuickExport must stay a slot or
            // invokable under exactly this name; the compiler does not notice a rename.
            QMetaObject::invokeMethod(dynamic_cast<QObject*>(m_loggingTool), "runQuickExport", Qt::QueuedConnection);
        } else {
            BV_LOG_AS("AppBase::slotFinalizeInit", bv::ERROR_LOG, "Failed to start logger");
        }
    }
}

void AppBase::slotProcessMessage(QString json)
{
    // Treats the text as if it had arrived as an Execute message, so it reaches the same handlers.
    bv::ActionDispatcher::instance().dispatch(json.toStdString(), bv::MessageType::Execute);
}

// Callable from other threads, since it only stores the line and leaves the editor to flushOutput.
void AppBase::appendOutput(const QString& text, bool isHtml)
{
    if (!m_outputView) {
        return;
    }
    std::lock_guard lock(m_outputMutex);
    // Only the line that finds the list empty posts a flush. If 500 lines arrive before the GUI
    // thread gets to it, they share one call. Test and push happen under the same lock, so a flush
    // cannot empty the list between them.
    if (m_pendingOutput.empty()) {
        QMetaObject::invokeMethod(this, &AppBase::flushOutput, Qt::QueuedConnection);
    }
    m_pendingOutput.push_back({text, isHtml});
}

void AppBase::flushOutput()
{
    // The list is swapped out under the lock and written after its release, so other threads can
    // add lines while the editor is busy. Those lines find an empty list and post the next flush.
    std::vector<PendingOutput> pending;
    {
        std::lock_guard lock(m_outputMutex);
        pending.swap(m_pendingOutput);
    }
    // The list is empty here when getOutputView() has flushed before the queued call ran.
    if (pending.empty() || !m_outputView) {
        return;
    }
    QPlainTextEdit* editor = m_outputView->getPlainTextEdit();
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    // One edit block lays the document out once for the whole batch.
    cursor.beginEditBlock();
    for (const PendingOutput& line : pending) {
        if (line.isHtml) {
            // Runs of blanks stay, so that reports laid out in columns keep them.
            cursor.insertHtml("<span style=\"white-space:pre-wrap\">" + line.text + "</span>");
        } else {
            cursor.insertText(line.text);
        }
        // Ends each line with a new block, so the next batch starts on a line of its own.
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    // Moves the editor's cursor to the end, which scrolls to the newest line and drops a selection
    // the user had made.
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

bv::PlainTextEditView* AppBase::getOutputView()
{
    // Brings the view up to date for a caller that reads its text. On another thread the lines
    // stay pending, because the editor may only be touched on the GUI thread.
    if (isGuiThread()) {
        flushOutput();
    }
    return m_outputView;
}

void AppBase::slotAppendOutputText(QString text)
{
    appendOutput(text, false);
}

void AppBase::slotAppendOutputHtml(QString html)
{
    appendOutput(html, true);
}

void AppBase::log(const QString& sender, LogType type, const QString& message)
{
    if (!m_outputView) {
        return;
    }
    if (!isGuiThread()) {
        // The line is styled from the colour style, which belongs to the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, sender, type, message] { log(sender, type, message); }, Qt::QueuedConnection);
        return;
    }
    using bv::StyledText;
    // The report calls log() again with Error, which passes this test, so the recursion ends after
    // one step.
    if (type < Information || type > Test) {
        log("BVToolkit", Error,
            "Unknown log type for message { \"Sender\": \"" + sender + "\", \"Type\": " + QString::number(type) +
                ", \"Message\": \"" + message + "\" }");
        return;
    }
    bv::StyledTextBuilder text;
    text << "[" << StyledText::LightHighlight << StyledText::TIME_HHMMSSZZZZ << StyledText::ClearStyle << "] ";
    if (!sender.isEmpty()) {
        text << "[" << StyledText::Highlight << sender.toStdString() << StyledText::ClearStyle << "] ";
    }
    switch (type) {
    case Warning: text << "[" << StyledText::Warning << "Warning" << StyledText::ClearStyle << "] "; break;
    case Error: text << "[" << StyledText::Error << "Error" << StyledText::ClearStyle << "] "; break;
    case Test: text << "[" << StyledText::Comment << "Test" << StyledText::ClearStyle << "] "; break;
    // Plain information gets no tag after the sender.
    default: break;
    }
    text << message.toStdString();
    slotAppendOutputHtml(bv::StyledTextConverter::toHtml(text));
}

void AppBase::log(const bv::LogMessage& message)
{
    if (!m_outputView) {
        return;
    }
    // Compares the whole flag value, so a combination of flags, or a level such as DETAILED_LOG,
    // is shown as Information.
    const bv::LogFlags flags = message.getFlags();
    LogType type = Information;
    if (flags == bv::WARNING_LOG) {
        type = Warning;
    } else if (flags == bv::ERROR_LOG) {
        type = Error;
    } else if (flags == bv::TEST_LOG) {
        type = Test;
    }
    log(QString::fromStdString(message.getFunctionName()), type, QString::fromStdString(message.getText()));
}

bool AppBase::addTool(bvtoolkit::Tool* tool)
{
    return m_toolManager->addTool(tool);
}

void AppBase::setCurrentStatus(const QString& text)
{
    if (isGuiThread()) {
        slotSetStatus(text);
    } else {
        // Found by name at run time, so slotSetStatus must remain a slot or invokable taking one
        // QString. Q_ARG copies the text for the queued call.
        QMetaObject::invokeMethod(this, "slotSetStatus", Qt::QueuedConnection, Q_ARG(QString, text));
    }
}

void AppBase::setErrorStatus(const QString& text)
{
    if (isGuiThread()) {
        slotSetErrorStatus(text);
    } else {
        // The same rule holds for the name and parameter of slotSetErrorStatus.
        QMetaObject::invokeMethod(this, "slotSetErrorStatus", Qt::QueuedConnection, Q_ARG(QString, text));
    }
}

void AppBase::slotSetStatus(QString text)
{
    m_toolManager->getStatusManager()->setCurrentStatus(text);
}

void AppBase::slotSetErrorStatus(QString text)
{
    m_toolManager->getStatusManager()->setErrorStatus(text);
}

std::shared_ptr<QSettings> AppBase::createSettingsInstance()
{
    // Every call makes a new object on the same stored settings. The callers here keep it in a
    // short block, since QSettings writes its changes out at the latest when it is destroyed.
    return std::make_shared<QSettings>("Bravine", "BVToolkit");
}

void AppBase::slotRecenter()
{
    // Leaves the maximized or minimized state first, so that the position and size below apply to
    // the normal window.
    showNormal();
    move(0, 0);
    resize(800, 600);
}

void AppBase::closeEvent(QCloseEvent* event)
{
    {
        // Saved before the tools are stopped, while their views are still part of the layout.
        const auto settings = createSettingsInstance();
        settings->setValue("IsMaximized", isMaximized());
        settings->setValue("SizeX", width());
        settings->setValue("SizeY", height());
        settings->setValue("PosX", x());
        settings->setValue("PosY", y());
        settings->setValue("WindowState", saveState(0));
        settings->setValue("ViewState",
                           QByteArray::fromStdString(bv::GlobalWidgetViewManager::instance().saveState(0)));
    }
    // All tools are stopped first and only then removed from the manager.
    m_toolManager->stopAll();
    m_toolManager->clear();
    QMainWindow::closeEvent(event);
}

void AppBase::setUseTransparencyCheckerboard(bool use)
{
    m_useCheckerboard = use;
    applyTransparencyStyle();
}

void AppBase::slotColorStyleChanged()
{
    applyTransparencyStyle();
}

// Replaces the entry for transparent areas in a copy of the current style and stores the copy
// back. It has to run again after each style change, because a newly chosen style brings its own
// entry.
void AppBase::applyTransparencyStyle()
{
    auto& styles = bv::GlobalColorStyle::instance();
    bv::ColorStyle style = styles.getCurrentStyle();
    bv::ColorStyleValue value;
    value.setEntryKey(bv::ColorStyleValueEntry::Transparent);
    if (m_useCheckerboard) {
        // Both colours are references into the style and not fixed values, so the pattern follows
        // the style's widget backgrounds.
        value.setPainter(std::make_unique<bv::CheckerboardPainter2D>(
            std::make_unique<bv::StyleRefPainter2D>(bv::ColorStyleValueEntry::WidgetAlternateBackground),
            std::make_unique<bv::StyleRefPainter2D>(bv::ColorStyleValueEntry::WidgetBackground)));
    } else {
        value.setColor(bv::Color(0, 0, 0, 0));
    }
    style.addValue(value, true);
    // Without the blocker a currentStyleChanged signal from addStyle would lead through
    // slotColorStyleChanged back into this function, without end. Other listeners are not told of
    // this change either.
    const QSignalBlocker blocker(&styles);
    styles.addStyle(style, true);
}
