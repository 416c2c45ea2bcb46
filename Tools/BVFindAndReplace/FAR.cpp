/*
 * Builds the find and replace panel, keeps its fields in the settings, and runs each search or
 * replacement on a worker thread. A run starts by copying the fields into plain values on the GUI
 * thread; the panel is then disabled and the static worker function gets only those values and a
 * pointer to the cancel flag. When the worker is done it queues slotUnlock, which joins the thread
 * and enables the panel again on the GUI thread. runTool has to come before the settings are
 * restored or a run is started, because it creates the widgets that those steps use.
 */
#include "BVFindAndReplace/FAR.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>

#include <system_error>

namespace {

// In milliseconds, as Qt expects it, so a tip stays for five seconds.
constexpr int toolTipDuration = 5000;

// Hands the box back so that it can be created, given its tip and stored in one expression.
QCheckBox* addToolTip(QCheckBox* box, const QString& tip)
{
    box->setToolTip(tip);
    box->setToolTipDuration(toolTipDuration);
    return box;
}

// Packs the boxes into MatchFlag bits: Contains and CaseSensitive ticked give 0x02 | 0x10 = 0x12.
// CaseSensitive only modifies the other tests, so ticking it alone enables none of them. The five
// parameters share one type, so the compiler does not notice boxes passed in the wrong order.
int flagsOf(QCheckBox* caseSensitive, QCheckBox* startsWith, QCheckBox* contains, QCheckBox* endsWith, QCheckBox* regex)
{
    int flags = 0;
    flags |= caseSensitive->isChecked() ? FAR::CaseSensitive : 0;
    flags |= startsWith->isChecked() ? FAR::StartsWith : 0;
    flags |= contains->isChecked() ? FAR::Contains : 0;
    flags |= endsWith->isChecked() ? FAR::EndsWith : 0;
    flags |= regex->isChecked() ? FAR::Regex : 0;
    return flags;
}

} // namespace

FAR::FAR() = default;

FAR::~FAR()
{
    // The flag is set before the join so that a run still going can stop early. The thread has to
    // be joined here in any case: destroying a joinable std::thread ends the program, and the
    // worker reads m_cancel through a pointer into this object.
    m_cancel = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

bool FAR::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* splitter = new bv::Splitter;
    m_view = createCentralWidgetView(splitter, "FAR");
    content.addView(m_view);
    // This is the widget that slotLock disables. Qt disables the children along with it, so the
    // filters and both tabs are covered.
    m_viewWidget = splitter;

    auto* filterArea = new QWidget;
    auto* filterGrid = new QGridLayout(filterArea);
    auto* filterScroll = new QScrollArea;
    // Lets the filter area grow with the scroll area; otherwise it would keep its own size however
    // wide the splitter pane is.
    filterScroll->setWidgetResizable(true);
    filterScroll->setWidget(filterArea);
    splitter->addWidget(filterScroll);

    auto* heading = new QLabel("Filter");
    QFont headingFont = heading->font();
    headingFont.setPointSize(12);
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    filterGrid->addWidget(heading, 0, 0);
    // The heading has row 0, so the filters take rows 1 to 4. A further filter needs a row of its
    // own, as well as a place in FilterSet, readFilterSet and the two settings methods.
    m_whitelistFiles = createFilterWidgets("Whitelist Files:",
                                           "The full path of a file must contain at least one of the entries (entries "
                                           "separated by newline). Disabled if no entries are provided.",
                                           filterGrid, 1);
    m_blacklistFiles = createFilterWidgets("Blacklist Files:",
                                           "The full path of a file may not contain any of the entries (entries "
                                           "separated by newline). Disabled if no entries are provided.",
                                           filterGrid, 2);
    m_whitelistDirectories = createFilterWidgets(
        "Whitelist Directories:",
        "The full path of a directory must contain at least one of the entries (entries separated by newline). Note "
        "that nested directories may not be found if their parent directory does not match the filter. Disabled if no "
        "entries are provided.",
        filterGrid, 3);
    m_blacklistDirectories = createFilterWidgets(
        "Blacklist Directories:",
        "The full path of a directory may not contain any of the entries (entries separated by newline). Note that "
        "nested directories may not be found if their parent directory does not match the filter. Disabled if no "
        "entries are provided.",
        filterGrid, 4);
    // Column 1 holds the entry editors, so they take the spare width while labels and boxes keep
    // theirs.
    filterGrid->setColumnStretch(1, 1);
    // The filters keep room for their labels and boxes; the splitter gives the rest to the run controls.
    filterScroll->setMinimumWidth(filterArea->minimumSizeHint().width() + 20);

    auto* rightPanel = new QWidget;
    auto* rightLayout = new QVBoxLayout(rightPanel);
    splitter->addWidget(rightPanel);
    auto* rootRow = new QHBoxLayout;
    rootRow->addWidget(new QLabel("Root directory:"));
    m_root = new QLineEdit;
    // Object names let a widget be looked up with findChild without access to the private members.
    m_root->setObjectName("RootDirectory");
    rootRow->addWidget(m_root, 1);
    auto* browse = new QPushButton("Browse");
    rootRow->addWidget(browse);
    rightLayout->addLayout(rootRow);
    auto* tabs = new QTabWidget;
    tabs->setTabPosition(QTabWidget::North);
    rightLayout->addWidget(tabs, 1);
    connect(browse, &QPushButton::clicked, this, &FAR::slotBrowseRoot);

    auto* findTab = new QWidget;
    auto* findLayout = new QVBoxLayout(findTab);
    auto* findGrid = new QGridLayout;
    findGrid->addWidget(new QLabel("Text:"), 0, 0);
    m_findText = new QLineEdit;
    m_findText->setObjectName("FindText");
    findGrid->addWidget(m_findText, 0, 1);
    findGrid->addWidget(new QLabel("Mode:"), 1, 0);
    m_findCaseSensitive = new QCheckBox("Case Sesitive");
    m_findStartsWith = new QCheckBox("Starts With");
    m_findContains = new QCheckBox("Contains");
    // A search needs at least one enabled test, so Contains starts ticked. restoreToolSettings
    // uses the same default for a missing key; keep the two in step.
    m_findContains->setChecked(true);
    m_findEndsWith = new QCheckBox("Ends With");
    m_findRegex = new QCheckBox("Regex");
    findGrid->addWidget(m_findCaseSensitive, 1, 1);
    findGrid->addWidget(m_findStartsWith, 2, 1);
    findGrid->addWidget(m_findContains, 3, 1);
    findGrid->addWidget(m_findEndsWith, 4, 1);
    findGrid->addWidget(m_findRegex, 5, 1);
    findLayout->addLayout(findGrid);
    findLayout->addStretch();
    auto* findButtons = new QHBoxLayout;
    findButtons->addStretch();
    auto* findButton = new QPushButton("Find Text");
    findButtons->addWidget(findButton);
    findLayout->addLayout(findButtons);
    connect(findButton, &QPushButton::clicked, this, &FAR::slotFindText);
    tabs->addTab(findTab, "Find Text");

    auto* replaceTab = new QWidget;
    auto* replaceLayout = new QVBoxLayout(replaceTab);
    auto* replaceGrid = new QGridLayout;
    replaceGrid->addWidget(new QLabel("Text:"), 0, 0);
    m_replaceText = new QLineEdit;
    m_replaceText->setObjectName("ReplaceText");
    replaceGrid->addWidget(m_replaceText, 0, 1);
    m_replaceCaseSensitive = new QCheckBox("Case Sensitive");
    replaceGrid->addWidget(m_replaceCaseSensitive, 1, 1);
    replaceGrid->addWidget(new QLabel("Replace With:"), 2, 0);
    m_replaceWith = new QLineEdit;
    m_replaceWith->setObjectName("ReplaceWith");
    replaceGrid->addWidget(m_replaceWith, 2, 1);
    replaceLayout->addLayout(replaceGrid);
    replaceLayout->addStretch();
    auto* replaceButtons = new QHBoxLayout;
    replaceButtons->addStretch();
    auto* replaceButton = new QPushButton("Replace Text");
    replaceButtons->addWidget(replaceButton);
    replaceLayout->addLayout(replaceButtons);
    connect(replaceButton, &QPushButton::clicked, this, &FAR::slotReplaceText);
    tabs->addTab(replaceTab, "Replace Text");
    return true;
}

// The widgets are created without a parent. The grid already belongs to the filter area, so adding
// them, or the layout that holds them, makes that area their owner, and the returned struct only
// points at them. The boxes go into column 3, and column 2 stays empty.
FAR::FilterWidgets FAR::createFilterWidgets(const QString& label, const QString& toolTip, QGridLayout* grid, int row)
{
    FilterWidgets widgets;
    auto* title = new QLabel(label);
    title->setToolTip(toolTip);
    title->setToolTipDuration(toolTipDuration);
    widgets.text = new QPlainTextEdit;
    widgets.text->setToolTip(toolTip);
    widgets.text->setToolTipDuration(toolTipDuration);
    widgets.caseSensitive = new QCheckBox("Case sensitive");
    widgets.startsWith = addToolTip(new QCheckBox("Starts with"), "If active the entries will be checked as path "
                                                                  "starts with. If no option selected the filter "
                                                                  "will be ignored.");
    widgets.contains = addToolTip(new QCheckBox("Contains"), "If active the entries will be checked as path contains. "
                                                             "If no option selected the filter will be ignored.");
    widgets.endsWith = addToolTip(new QCheckBox("Ends with"), "If active the entries will be checked as path ends "
                                                              "with. If no option selected the filter will be "
                                                              "ignored.");
    widgets.regex = addToolTip(new QCheckBox("Regex"), "If active the entries will interpreted as a regex. If no "
                                                       "option selected the filter will be ignored.");
    auto* boxes = new QVBoxLayout;
    // The order in this list is the order of the boxes from top to bottom.
    for (QCheckBox* box :
         {widgets.caseSensitive, widgets.startsWith, widgets.contains, widgets.endsWith, widgets.regex}) {
        boxes->addWidget(box);
    }
    grid->addWidget(title, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(widgets.text, row, 1);
    grid->addLayout(boxes, row, 3);
    return widgets;
}

// Takes one entry per line and drops empty lines, so "src\n\nlib" gives the two entries "src" and
// "lib", and an empty editor gives none. Lines are not trimmed: a space at either end is part of
// the entry.
FAR::Filter FAR::readFilter(const FilterWidgets& widgets)
{
    Filter filter;
    filter.entries = widgets.text->toPlainText().split('\n', Qt::SkipEmptyParts);
    filter.flags =
        flagsOf(widgets.caseSensitive, widgets.startsWith, widgets.contains, widgets.endsWith, widgets.regex);
    return filter;
}

FAR::FilterSet FAR::readFilterSet() const
{
    // The values fill FilterSet by position, so their order must follow its members: files before
    // directories, and the whitelist before the blacklist in each pair. All four have the same
    // type, so a swap would still compile.
    return {readFilter(m_whitelistFiles), readFilter(m_blacklistFiles), readFilter(m_whitelistDirectories),
            readFilter(m_blacklistDirectories)};
}

void FAR::slotBrowseRoot()
{
    m_root->setText(QFileDialog::getExistingDirectory(m_view->getViewWidget(), "Select root browse directory",
                                                      m_root->text(), QFileDialog::ShowDirsOnly));
}

void FAR::slotFindText()
{
    // The fields are read here because widgets may be used only on the GUI thread; the worker gets
    // copies that later edits cannot change.
    const FilterSet filters = readFilterSet();
    // The lock must come before startRun. If the thread cannot be started, startRun calls
    // slotUnlock itself, and a lock set after that would leave the panel disabled with no run to
    // end it.
    slotLock();
    const int flags = flagsOf(m_findCaseSensitive, m_findStartsWith, m_findContains, m_findEndsWith, m_findRegex);
    // The lambda captures everything by value except the cancel flag, which it reaches by pointer.
    // That pointer stays valid because the destructor joins the thread before the member is gone.
    startRun([root = m_root->text(), text = m_findText->text(), flags, filters, cancel = &m_cancel] {
        findTextWorker(root, text, flags, filters, cancel);
    });
}

void FAR::slotReplaceText()
{
    const FilterSet filters = readFilterSet();
    slotLock();
    // The replace tab offers no choice of test, so Contains is fixed and only case sensitivity
    // varies: the flags are 0x02 or, with the box ticked, 0x12.
    const int flags = Contains | (m_replaceCaseSensitive->isChecked() ? CaseSensitive : 0);
    startRun([root = m_root->text(), text = m_replaceText->text(), replacement = m_replaceWith->text(), flags, filters,
              cancel = &m_cancel] { replaceTextWorker(root, text, replacement, flags, filters, cancel); });
}

// Starts the given work on a new thread after ending the previous one. The work must not touch
// widgets, since it runs off the GUI thread.
void FAR::startRun(std::function<void()> run)
{
    // Even a finished thread stays joinable until it is joined, and assigning over a joinable
    // std::thread ends the program. The flag is cleared only after this call, because endRun may
    // set it and the new run would then start out cancelled.
    endRun();
    m_cancel = false;
    m_running = true;
    try {
        // The tool joins the thread before it ends, so the queued unlock never reaches a deleted tool.
        m_worker = std::thread([this, run = std::move(run)] {
            run();
            // Queued, so the slot runs on the thread the tool lives in. Called directly, it would
            // enable a widget from the worker and make the worker join itself. The method is
            // looked up by name, so a renamed slot fails only at run time.
            QMetaObject::invokeMethod(this, "slotUnlock", Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        // The interface may be null, in which case the failure goes unlogged but the panel is
        // still unlocked below.
        if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
            api->log("FAR", bvtoolkit::APIInterface::Error,
                     QString("Failed to start the search: ") + QString::fromLocal8Bit(error.what()));
        }
        // No thread was started, so no queued unlock will arrive; this call resets m_running and
        // enables the panel in its place.
        slotUnlock();
    }
}

// Cancels and waits, and does nothing when there is no thread to join. The join blocks the caller
// until the worker has noticed the flag and returned. m_running is left alone here; slotUnlock
// clears it.
void FAR::endRun()
{
    if (m_worker.joinable()) {
        m_cancel = true;
        m_worker.join();
    }
}

void FAR::slotLock()
{
    if (m_viewWidget) {
        m_viewWidget->setEnabled(false);
    }
}

// Ends a run on the GUI thread. When it arrives through the queue, the worker has finished its
// work and the join is short. After endRun or a failed start there is nothing to join, and only
// the state is reset.
void FAR::slotUnlock()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_running = false;
    if (m_viewWidget) {
        m_viewWidget->setEnabled(true);
    }
}

// The entries are stored under the key itself and each box under a suffix. ".C" is the case box
// and ".H" the Contains box, so the two are easily mixed up. restoreFilterSettings must read the
// same suffixes, and a changed one loses what users have stored.
void FAR::saveFilterSettings(QSettings& settings, const QString& key, const FilterWidgets& widgets)
{
    settings.setValue(key, widgets.text->toPlainText());
    settings.setValue(key + ".C", widgets.caseSensitive->isChecked());
    settings.setValue(key + ".S", widgets.startsWith->isChecked());
    settings.setValue(key + ".H", widgets.contains->isChecked());
    settings.setValue(key + ".E", widgets.endsWith->isChecked());
    settings.setValue(key + ".R", widgets.regex->isChecked());
}

// A missing key gives an empty filter with no box ticked, so values left from before do not
// survive.
void FAR::restoreFilterSettings(QSettings& settings, const QString& key, const FilterWidgets& widgets)
{
    widgets.text->setPlainText(settings.value(key, QString()).toString());
    widgets.caseSensitive->setChecked(settings.value(key + ".C", false).toBool());
    widgets.startsWith->setChecked(settings.value(key + ".S", false).toBool());
    widgets.contains->setChecked(settings.value(key + ".H", false).toBool());
    widgets.endsWith->setChecked(settings.value(key + ".E", false).toBool());
    widgets.regex->setChecked(settings.value(key + ".R", false).toBool());
}

// Uses the widgets without checking them, so runTool must have created them first.
void FAR::restoreToolSettings(QSettings& settings)
{
    restoreFilterSettings(settings, "FAR.WLF", m_whitelistFiles);
    restoreFilterSettings(settings, "FAR.BLF", m_blacklistFiles);
    restoreFilterSettings(settings, "FAR.WLD", m_whitelistDirectories);
    restoreFilterSettings(settings, "FAR.BLD", m_blacklistDirectories);
    m_root->setText(settings.value("FAR.RootDir", QString()).toString());
    m_findText->setText(settings.value("FAR.FindTxt", QString()).toString());
    m_findCaseSensitive->setChecked(settings.value("FAR.FindTxt.C", false).toBool());
    m_findStartsWith->setChecked(settings.value("FAR.FindTxt.S", false).toBool());
    // The one box whose default is true: with nothing stored, a search still has a test enabled. A
    // stored false is kept.
    m_findContains->setChecked(settings.value("FAR.FindTxt.H", true).toBool());
    m_findEndsWith->setChecked(settings.value("FAR.FindTxt.E", false).toBool());
    m_findRegex->setChecked(settings.value("FAR.FindTxt.R", false).toBool());
    m_replaceText->setText(settings.value("FAR.ReplaceTxt.Txt", QString()).toString());
    m_replaceCaseSensitive->setChecked(settings.value("FAR.ReplaceTxt.C", false).toBool());
    m_replaceWith->setText(settings.value("FAR.ReplaceTxt.WTxt", QString()).toString());
}

bool FAR::prepareToolShutdown(QSettings& settings)
{
    // m_root is null until runTool has built the panel. Without this check, a tool that was never
    // opened would use null widgets here.
    if (m_root) {
        settings.setValue("FAR.RootDir", m_root->text());
        settings.setValue("FAR.FindTxt", m_findText->text());
        settings.setValue("FAR.FindTxt.C", m_findCaseSensitive->isChecked());
        settings.setValue("FAR.FindTxt.S", m_findStartsWith->isChecked());
        settings.setValue("FAR.FindTxt.H", m_findContains->isChecked());
        settings.setValue("FAR.FindTxt.E", m_findEndsWith->isChecked());
        settings.setValue("FAR.FindTxt.R", m_findRegex->isChecked());
        settings.setValue("FAR.ReplaceTxt.Txt", m_replaceText->text());
        settings.setValue("FAR.ReplaceTxt.C", m_replaceCaseSensitive->isChecked());
        settings.setValue("FAR.ReplaceTxt.WTxt", m_replaceWith->text());
        saveFilterSettings(settings, "FAR.WLF", m_whitelistFiles);
        saveFilterSettings(settings, "FAR.BLF", m_blacklistFiles);
        saveFilterSettings(settings, "FAR.WLD", m_whitelistDirectories);
        saveFilterSettings(settings, "FAR.BLD", m_blacklistDirectories);
    }
    // Outside the check above, and after the settings are written: saving only reads widgets, so
    // it need not wait for the run to stop.
    endRun();
    return true;
}
