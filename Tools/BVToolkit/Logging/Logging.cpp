/*
 * Receives log records, keeps the newest of them in a table model and shows those that pass the
 * filter. handleLog reads a request and gives its records to appendLogMessages, either directly
 * or, in interval mode, through a buffer that a timer empties. appendLogMessages also picks out
 * service setup reports, makes room within the limit and keeps the warning and error counters.
 * Those counters match the model only while records leave it through Logging::removeFront or
 * slotClear. The widgets and the model come from runTool, so it has to run before records can be
 * shown.
 */
#include "BVToolkit/Logging/Logging.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Logging/LogModeSetter.h"
#include "BVToolkit/Logging/LogServiceDebugInfo.h"
#include "BVToolkit/Logging/LogTableModel.h"
#include "BVToolkit/Logging/LogVisualizationItemViewDialog.h"
#include "BVToolkit/Logging/LoggingFilterView.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr char c_sender[] = "Log Visualization";

/// Milliseconds on the steady clock: a record's age must not change when the system time is set.
std::int64_t now()
{
    // The steady clock has an arbitrary starting point, so the value is good only for differences
    // within this run.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Keeps the newest records within the limit.
template <typename List>
void trimToLimit(List& messages, int limit)
{
    // The front is the oldest end: with 12 records and a limit of 10 the first 2 go. The test also
    // keeps the unsigned subtraction from wrapping.
    if (messages.size() > static_cast<std::size_t>(limit)) {
        messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - limit));
    }
}

} // namespace

void Logging::report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log(c_sender, type, text);
    }
}

QString Logging::logMessageTypeString(const bv::LogMessage& message)
{
    // The order here is the order in the result: 0x6 gives "Detailed | Warning". Bits that are not
    // listed add nothing, and no flags at all give an empty string.
    static const std::pair<uint64_t, const char*> names[] = {
        {0x2, "Detailed"},         {0x1, "Info"},     {0x8, "Error"},
        {0x4, "Warning"},          {0x10, "Msg In"},  {0x20, "Msg Queue"},
        {0x40, "Msg one-way TLS"}, {0x80, "Msg Out"}, {0x100, "Test"},
    };
    const uint64_t flags = message.getFlags().toUnderlying();
    QStringList parts;
    for (const auto& [flag, name] : names) {
        if (flags & flag) {
            parts.append(name);
        }
    }
    return parts.join(" | ");
}

Logging::Logging()
{
    m_intervalTimer.setInterval(1000);
    // Each round is started anew once the buffer has been handled, so a slow append cannot be
    // overtaken by the next timeout.
    m_intervalTimer.setSingleShot(true);
    connect(&m_intervalTimer, &QTimer::timeout, this, &Logging::slotIntervalTimeout);
}

Logging::~Logging()
{
    // The model and the proxy are missing here because they are children of this object and are
    // deleted by it.
    delete m_serviceInfo;
    delete m_modeSetter;
    delete m_filterView;
}

bool Logging::runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content)
{
    report(bvtoolkit::APIInterface::Information, "Initializing Logging...");
    auto* splitter = new QSplitter(Qt::Vertical);
    m_centralWidget = splitter;
    auto* options = new QWidget;
    auto* optionsLayout = new QVBoxLayout(options);
    auto* row = new QHBoxLayout;
    optionsLayout->addLayout(row);
    m_convertOption = new QCheckBox("Convert to Local Time");
    m_ignoreOption = new QCheckBox("Ignore new messages");
    m_autoScrollOption = new QCheckBox("Auto scroll to bottom");
    auto* clear = new QPushButton("Clear");
    clear->setToolTip("Will clear the Log Messages");
    auto* clearAll = new QPushButton("Clear All");
    clearAll->setToolTip("Will clear the Log Messages and the Service Filter list");
    row->addStretch(1);
    m_columnBox = new QComboBox;
    m_columnBox->setEditable(false);
    m_columnBox->setPlaceholderText("Restore Columns");
    for (QWidget* widget : std::initializer_list<QWidget*>{m_columnBox, m_convertOption, m_ignoreOption,
                                                           m_autoScrollOption, clear, clearAll}) {
        row->addWidget(widget);
    }

    m_model = new LogTableModel;
    // setModel does not take ownership of a model, so this object becomes the parent.
    m_model->setParent(this);
    m_proxy = new LogFilterProxy(this);
    m_proxy->setSourceModel(m_model);
    m_table = new QTableView;
    // The view sees the proxy's rows. Its indexes have to go through mapToSource before they can
    // be used on the model's entries.
    m_table->setModel(m_proxy);
    m_table->setAlternatingRowColors(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    // With fixed heights the view need not measure rows when records arrive.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The message is the last column and takes the width that the others leave.
    m_table->horizontalHeader()->setStretchLastSection(true);
    applyColumnWidths(defaultColumnWidths());
    m_table->setWordWrap(false);
    splitter->addWidget(options);
    splitter->addWidget(m_table);
    splitter->setStretchFactor(1, 1);

    m_errorLabel = new QLabel;
    m_warningLabel = new QLabel;
    m_countLabel = new QLabel;
    content.addView(createCentralWidgetView(splitter, "Log Visualization"));
    m_modeSetter = new LogModeSetter;
    content.addView(createSideWidgetView(m_modeSetter->getRootWidget(), "Log Switch"));
    m_filterView = new LoggingFilterView;
    content.addView(createSideWidgetView(m_filterView->getRootWidget(), "Log Options"));
    m_serviceInfo = new LogServiceDebugInfo;
    content.addView(createSideWidgetView(m_serviceInfo->getRootWidget(), "Service Info"));
    content.addStatusWidget(m_errorLabel);
    content.addStatusWidget(m_warningLabel);
    content.addStatusWidget(m_countLabel);
    updateCheckboxColors();
    // Needs both the model and the three labels, so it stands after their creation.
    updateCountLabels();

    connect(m_filterView, &LoggingFilterView::filterChanged, this, &Logging::slotFilterChanged);
    connect(m_filterView, &LoggingFilterView::messageLimitChanged, this, &Logging::slotMessageLimitChanged);
    connect(m_filterView, &LoggingFilterView::useIntervalChanged, this, &Logging::slotUseIntervalChanged);
    connect(m_filterView, &LoggingFilterView::removeOutdatedLogs, this, &Logging::slotRemoveOutdated);
    // A refilter changes only the flags in the model; this connection makes the proxy read them
    // again.
    connect(m_model, &LogTableModel::visibilityChanged, m_proxy, &LogFilterProxy::update);
    connect(m_convertOption, &QCheckBox::stateChanged, this, [this] {
        updateCheckboxColors();
        m_model->setUseLocalTime(m_convertOption->isChecked());
    });
    connect(m_ignoreOption, &QCheckBox::stateChanged, this, &Logging::updateCheckboxColors);
    connect(m_autoScrollOption, &QCheckBox::stateChanged, this, [this] {
        updateCheckboxColors();
        if (m_autoScrollOption->isChecked()) {
            m_table->scrollToBottom();
        }
    });
    connect(clear, &QPushButton::clicked, this, &Logging::slotClear);
    // The box is filled before its signal is connected, so this first filling does not call the
    // slot.
    updateColumnWidthList();
    connect(m_columnBox, &QComboBox::currentTextChanged, this, &Logging::slotColumnWidthModeChanged);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { viewRecord(index); });
    // Lets eventFilter see the table's key presses, so that Return opens a record as a double
    // click does.
    m_table->installEventFilter(this);
    connect(clearAll, &QPushButton::clicked, this, &Logging::slotClearAll);

    // Registered after the model and the widgets exist, because handleLog passes records on to
    // them.
    connectAction("Log", this, &Logging::handleLog);

    m_connectAction = rootMenu->addAction(bv::IconManager::getIcon("Toolkit/Disconnected.png"), "Connect");
    m_autoConnectAction = rootMenu->addAction("Auto-Connect");
    rootMenu->addSeparator();
    QAction* import = rootMenu->addAction(bv::IconManager::getIcon("Toolkit/Import.png"), "Import");
    QAction* importFiles =
        rootMenu->addAction(bv::IconManager::getIcon("Toolkit/ImportFileLogs.png"), "Import File logs");
    connect(importFiles, &QAction::triggered, this, &Logging::slotImportFileLogs);
    QAction* exportAction = rootMenu->addAction(bv::IconManager::getIcon("Toolkit/Export.png"), "Export");
    connect(m_connectAction, &QAction::triggered, this, &Logging::slotConnect);
    connect(m_autoConnectAction, &QAction::triggered, this, &Logging::slotToggleAutoConnect);
    connect(import, &QAction::triggered, this, &Logging::slotImport);
    connect(exportAction, &QAction::triggered, this, &Logging::slotExport);

    report(bvtoolkit::APIInterface::Information, "Initialization completed");
    return true;
}

void Logging::restoreToolSettings(QSettings& settings)
{
    // This box stands for the whole interface: runTool creates it together with the other widgets
    // used in this block.
    if (m_convertOption) {
        // A changed state runs the handlers connected in runTool, which pass the time zone to the
        // model and recolour the boxes.
        m_convertOption->setChecked(settings.value("Logging.ConvertToLocal", false).toBool());
        m_autoScrollOption->setChecked(settings.value("Logging.AutoScrollToBottom", true).toBool());
        m_presets.clear();
        const QJsonDocument presets =
            QJsonDocument::fromJson(settings.value("Logging.Table.ColumnWidthData").toByteArray());
        // Missing or malformed data yields an empty array, and the list of presets then stays
        // empty.
        for (const QJsonValue& element : presets.array()) {
            const QJsonObject preset = element.toObject();
            // A damaged preset is skipped and the others are still read.
            if (!preset.value("Name").isString() || !preset.value("Widths").isArray()) {
                continue;
            }
            QList<int> widths;
            for (const QJsonValue& width : preset.value("Widths").toArray()) {
                if (width.isDouble()) {
                    widths.append(width.toInt());
                }
            }
            if (!widths.isEmpty()) {
                // If a name occurs twice, the later entry replaces the earlier one.
                m_presets[preset.value("Name").toString()] = widths;
            }
        }
        updateColumnWidthList();
        // The widths of the last run, once the table is laid out.
        const QStringList stored =
            settings.value("Logging.Table.ColumnWidth").toString().split(';', Qt::SkipEmptyParts);
        // The stored text ends with a semicolon, and skipping empty parts keeps it from counting
        // as a further column. Widths are applied only if there is one for each column, so a list
        // saved with another number of columns is passed over.
        if (stored.size() == LogTableModel::ColumnCount) {
            QList<int> widths;
            for (const QString& width : stored) {
                widths.append(width.toInt());
            }
            applyColumnWidths(widths);
        }
    }
    if (m_modeSetter) {
        m_modeSetter->restoreSettings(settings);
    }
    if (m_filterView) {
        m_filterView->restoreSettings(settings);
    }
    const bool autoConnect = settings.value("Logging.AutoConnect", false).toBool();
    if (m_autoConnectAction) {
        m_autoConnectAction->setIcon(bv::IconManager::getIcon(autoConnect ? "Toolkit/True.png" : "Toolkit/False.png"));
    }
    if (autoConnect) {
        report(bvtoolkit::APIInterface::Information, "Auto connect requested, request queued");
        // Queued, so that the connection attempt starts from the event loop after the settings
        // have been restored.
        QMetaObject::invokeMethod(this, &Logging::slotAutoConnect, Qt::QueuedConnection);
    }
}

bool Logging::prepareToolShutdown(QSettings& settings)
{
    if (m_convertOption) {
        settings.setValue("Logging.ConvertToLocal", m_convertOption->isChecked());
        settings.setValue("Logging.AutoScrollToBottom", m_autoScrollOption->isChecked());
        QString widths;
        for (int width : currentColumnWidths()) {
            // Writes a semicolon after each width, as in "20;150;", which is the form that
            // restoreToolSettings splits.
            widths += QString::number(width) + ";";
        }
        settings.setValue("Logging.Table.ColumnWidth", widths);
    }
    if (m_modeSetter) {
        m_modeSetter->saveSettings(settings);
    }
    if (m_filterView) {
        m_filterView->saveSettings(settings);
    }
    QJsonArray presets;
    for (const auto& [name, widths] : m_presets) {
        QJsonArray values;
        for (int width : widths) {
            values.append(width);
        }
        presets.append(QJsonObject{{"Name", name}, {"Widths", values}});
    }
    settings.setValue("Logging.Table.ColumnWidthData", QJsonDocument(presets).toJson(QJsonDocument::Compact));
    // Comes last, so the settings are already written when the deregistration fails and false is
    // returned.
    if (!disconnectFromLogger()) {
        report(bvtoolkit::APIInterface::Error,
               "Failed to send deregistration request to LoggerService \"" + m_loggerUrl + "\"");
        return false;
    }
    return true;
}

// Takes a batch under "LogMessages" or a single record under "LogMessage"; a batch is preferred if
// both are present. Each path returns an empty string, so trouble shows up only in the reports
// made here.
std::string Logging::handleLog(bv::JsonDocument& request)
{
    std::vector<bv::LogMessage> messages;
    auto read = [&](const bv::JsonValue& object, bool stamp) {
        // Elements that are no objects are passed over without a report.
        if (!object.IsObject()) {
            return;
        }
        bv::LogMessage message;
        try {
            message.setFromJsonObject(object.GetObject());
        } catch (const std::exception& error) {
            // One unreadable record costs only itself.
            report(bvtoolkit::APIInterface::Warning, QString("Log record skipped: ") + error.what());
            return;
        }
        // Records of a batch get the present time as their global time, while a single record
        // keeps the time that it carries.
        if (stamp) {
            message.setCurrentTimeAsGlobalSystemTime();
        }
        messages.push_back(std::move(message));
    };
    if (request.HasMember("LogMessages") && request["LogMessages"].IsArray()) {
        for (const bv::JsonValue& object : request["LogMessages"].GetArray()) {
            read(object, true);
        }
    } else if (request.HasMember("LogMessage")) {
        read(request["LogMessage"], false);
    } else {
        report(bvtoolkit::APIInterface::Error, "Invalid log message received");
        return {};
    }
    if (messages.empty()) {
        return {};
    }
    // In interval mode the records wait in order of arrival. The message limit is applied when the
    // timer hands them to appendLogMessages.
    if (m_filterView && m_filterView->getUseInterval()) {
        std::move(messages.begin(), messages.end(), std::back_inserter(m_intervalBuffer));
        return {};
    }
    appendLogMessages(std::move(messages));
    return {};
}

void Logging::countRecord(const bv::LogMessage& message, int direction)
{
    // The direction is 1 for a record that comes in and -1 for one that leaves. Both use the same
    // test, so a record takes back exactly what it added. One with both flags counts as a warning
    // only.
    if (message.getFlags().has(bv::WARNING_LOG)) {
        m_warningCount += direction;
    } else if (message.getFlags().has(bv::ERROR_LOG)) {
        m_errorCount += direction;
    }
}

void Logging::removeFront(std::size_t count)
{
    const auto& entries = m_model->entries();
    // Limited first, because the loop below indexes the entries.
    count = std::min(count, entries.size());
    // The counters are lowered while the records still exist; after the model's own removeFront
    // their flags are gone.
    for (std::size_t i = 0; i < count; ++i) {
        countRecord(entries[i].message, -1);
    }
    m_model->removeFront(count);
}

void Logging::appendLogMessages(std::vector<bv::LogMessage> messages)
{
    if (!m_model || messages.empty()) {
        return;
    }
    // Setup reports reach the service list even while new records are ignored.
    const std::string prefix = bv::DebugHelper::getSetupCompletedMessagePrefix();
    for (const bv::LogMessage& message : messages) {
        if (message.getText().starts_with(prefix)) {
            bv::JsonDocument document;
            // What follows the prefix has to be a JSON object. Otherwise the record is treated
            // like any other.
            if (document.fromJson(std::string_view(message.getText()).substr(prefix.size())) && document.IsObject()) {
                bv::ServiceDebugInformation information;
                try {
                    information.setFromJsonObject(static_cast<const bv::JsonDocument&>(document).GetObject());
                    m_serviceInfo->appendServiceInfo(information);
                } catch (const std::exception&) {
                    // Shown as the record it is.
                }
            }
        }
    }
    // Records that arrive while this is ticked are dropped, not kept for later.
    if (m_ignoreOption->isChecked()) {
        return;
    }
    const int limit = m_filterView->getMessageLimit();
    // Trimming the batch first means that records which would not fit are neither counted nor
    // inserted.
    trimToLimit(messages, limit);
    const std::size_t total = m_model->entries().size() + messages.size();
    // With a limit of 10, 8 entries and 5 new records the total is 13, so the 3 oldest go. A batch
    // of 25 is first cut to 10; the total is then 18 and all 8 older entries go.
    if (total > static_cast<std::size_t>(limit)) {
        removeFront(total - limit);
    }
    // Has to come before the append, which moves the messages away.
    for (const bv::LogMessage& message : messages) {
        countRecord(message, 1);
    }
    // A filterChanged signal during the append would start a refilter between the model's begin
    // and end of the insertion. The former state is put back afterwards, so a block set by a
    // caller stays in force.
    const bool former = m_filterView->blockFilterSignals();
    // One arrival time serves the whole batch. It is the time of this call, so for buffered
    // records it is when the buffer was emptied, and slotRemoveOutdated measures age from there.
    m_model->append(std::move(messages), now(),
                    [this](const bv::LogMessage& m) { return m_filterView->filterMessage(m); });
    m_filterView->blockFilterSignals(former);
    if (m_autoScrollOption->isChecked()) {
        m_table->scrollToBottom();
    }
    updateCountLabels();
}

int Logging::visibleRowCount() const
{
    // Counts the rows that pass the filter, whereas the count label shows all records held.
    return m_proxy ? m_proxy->rowCount() : 0;
}

QString Logging::getCountText() const
{
    return m_countLabel->text() + " " + m_warningLabel->text() + " " + m_errorLabel->text();
}

void Logging::updateCountLabels()
{
    if (!m_countLabel) {
        return;
    }
    m_countLabel->setText("Log count: " + QString::number(m_model->entries().size()));
    m_warningLabel->setText("Warnings: " + QString::number(m_warningCount));
    m_errorLabel->setText("Errors: " + QString::number(m_errorCount));
}

void Logging::updateCheckboxColors()
{
    // An empty sheet gives an unticked box its normal colour back.
    auto colour = [](QCheckBox* box, const char* sheet) { box->setStyleSheet(box->isChecked() ? sheet : ""); };
    colour(m_convertOption, "QCheckBox { color: #20c020; }");
    colour(m_autoScrollOption, "QCheckBox { color: #20c020; }");
    colour(m_ignoreOption, "QCheckBox { color: #c02020; }");
}

void Logging::viewRecord(const QModelIndex& index)
{
    // An invalid index maps to row -1, which the check below turns away.
    const int row = m_proxy->mapToSource(index).row();
    if (row < 0 || row >= static_cast<int>(m_model->entries().size())) {
        return;
    }
    // The dialog copies the record, so it does not depend on the entry staying in the model. The
    // number is the present position counted from 1: once 3 older records are removed, message 4
    // is shown as message 1.
    LogVisualizationItemViewDialog dialog(m_model->entries()[row].message, static_cast<std::uint64_t>(row) + 1,
                                          m_table);
    dialog.showDialog();
}

bool Logging::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key; the one on the number pad is Key_Enter and goes on to the
        // table. Returning true keeps a handled key from the table.
        if (key->key() == Qt::Key_Return && !m_table->selectionModel()->selectedRows().isEmpty()) {
            viewRecord(m_table->selectionModel()->selectedRows().first());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Logging::slotClear()
{
    if (!m_model) {
        return;
    }
    m_model->clear();
    // Nothing is left to count down, so the counters are set to zero directly.
    m_warningCount = 0;
    m_errorCount = 0;
    updateCountLabels();
}

void Logging::slotClearAll()
{
    slotClear();
    if (m_filterView) {
        m_filterView->clearServices();
    }
    report(bvtoolkit::APIInterface::Information, "Logging Clear All completed");
}

void Logging::slotFilterChanged()
{
    if (!m_model) {
        return;
    }
    // The selected record stays in view while the rows around it come and go.
    const QModelIndexList selected = m_table->selectionModel()->selectedRows(LogTableModel::Message);
    // Held as a persistent index of the model, not of the proxy: it follows the record when rows
    // are removed in front of it and becomes invalid when the record itself goes.
    const QPersistentModelIndex record = selected.isEmpty() ? QModelIndex() : m_proxy->mapToSource(selected.first());
    m_model->refilter([this](const bv::LogMessage& m) { return m_filterView->filterMessage(m); });
    if (record.isValid()) {
        // Queued, so that the table has laid out its new rows first.
        QMetaObject::invokeMethod(
            this, [this, record] { scrollToRecord(record); }, Qt::QueuedConnection);
    }
}

void Logging::scrollToRecord(const QPersistentModelIndex& record)
{
    // By the time the queued call runs, the record may have been removed or filtered out. Either
    // case gives an invalid index and the view stays where it is.
    const QModelIndex row = record.isValid() ? m_proxy->mapFromSource(record) : QModelIndex();
    if (row.isValid()) {
        m_table->scrollTo(row, QAbstractItemView::EnsureVisible);
    }
}

void Logging::slotMessageLimitChanged(int limit)
{
    if (!m_model) {
        return;
    }
    // At least 10 records are kept here: with 25 entries and a limit of 3, 15 are removed.
    const std::size_t effective = static_cast<std::size_t>(std::max(limit, 10));
    if (m_model->entries().size() > effective) {
        removeFront(m_model->entries().size() - effective);
    }
    updateCountLabels();
}

void Logging::slotUseIntervalChanged()
{
    // Stopping first makes a new interval count from now instead of from the previous start.
    m_intervalTimer.stop();
    if (m_filterView->getUseInterval()) {
        m_intervalTimer.setInterval(m_filterView->getIntervalMilliseconds());
        m_intervalTimer.start();
    } else if (!m_intervalBuffer.empty()) {
        // Leaving interval mode shows the waiting records at once, as no timeout will come to
        // fetch them. The exchange empties the member before the append begins.
        appendLogMessages(std::exchange(m_intervalBuffer, {}));
    }
}

void Logging::slotIntervalTimeout()
{
    appendLogMessages(std::exchange(m_intervalBuffer, {}));
    // Asked again after the append, so the timer runs on only while interval mode is still active.
    if (m_filterView->getUseInterval()) {
        m_intervalTimer.start();
    }
}

void Logging::slotRemoveOutdated(int millisecondsSinceLog)
{
    if (!m_model) {
        return;
    }
    const std::int64_t current = now();
    std::size_t outdated = 0;
    for (const auto& entry : m_model->entries()) {
        // Entries are in order of arrival, so the first one that is young enough ends the search.
        // With an arrival of 1000 and an age of 5000 a record still stays at 6000 and goes at
        // 6001.
        if (entry.arrival + millisecondsSinceLog >= current) {
            break;
        }
        ++outdated;
    }
    // Uses this class's removeFront and not the model's, so that the warning and error counters
    // follow.
    removeFront(outdated);
    updateCountLabels();
}
