/*
 * An editor for JSON requests that sends them to a service and shows the reply, next to a tree of
 * stored requests. Selecting a request copies it into the input fields, and
 * setRequestFromCurrent() copies the fields back and saves the collection. slotSendMessage()
 * checks the input, locks the view and starts sendWorker() on its own thread. The worker queues
 * its result to the GUI thread, where one of the two result slots unlocks the view through
 * setIdle(). runTool() creates the widgets that all other steps need.
 */
#include "BVTerminal/Terminal.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonText.h"
#include "BVTerminal/TerminalCollectionItem.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVToolkitWidgets/JSONEditor.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace {

using enum bvtoolkit::APIInterface::LogType;

// The text is both the label in the combo box and the key by which findEndpoint() gets the type
// back.
struct Endpoint {
    const char* text;
    bv::MessageType type;
};

constexpr Endpoint endpoints[] = {{"Execute", bv::MessageType::Execute},
                                  {"Queue", bv::MessageType::Queue},
                                  {"Execute One Way TLS", bv::MessageType::ExecuteOneWayTls}};

// The two special entries are recognized by their text in slotServiceNameChanged(), so no
// receiver's label may equal them.
const QString manualEntry = "<Manual>";
const QString editEntry = "<Edit>";
const QString defaultReceiver = "127.0.0.1:XXXX";
const QString defaultMessage = "{\n\t\"action\": \"Ping\"\n}";

// The result points into the constant table and stays valid for the whole run; it is null for an
// unknown text.
const Endpoint* findEndpoint(const QString& text)
{
    const auto* found = std::find_if(std::begin(endpoints), std::end(endpoints),
                                     [&](const Endpoint& endpoint) { return text == endpoint.text; });
    return found == std::end(endpoints) ? nullptr : found;
}

QShortcut* addShortcut(const char* keys, QWidget* parent)
{
    auto* shortcut = new QShortcut(QKeySequence(keys), parent);
    // The keys work only while the focus is inside the parent. Disabling that parent during a
    // request therefore blocks them too.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

} // namespace

Terminal::Terminal() = default;

// The terminal may be null, in which case the text is logged but no error is counted. Errors are
// counted even when there is no interface to log to.
void Terminal::say(Terminal* terminal, bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (terminal && type == Error) {
        ++terminal->m_errorCount;
    }
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("Terminal", type, text);
    }
}

bool Terminal::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    say(this, Information, "Initializing BVTerminal...");
    m_root = new bv::Splitter(Qt::Horizontal);
    m_view = createCentralWidgetView(m_root, "Terminal");
    content.addView(m_view);
    buildWidgets();

    m_rootFilter = new TerminalCollectionFilter(this, "Requests");
    // openEditor() checks this flag, so the root filter cannot be renamed.
    m_rootFilter->setFlags(m_rootFilter->flags() & ~Qt::ItemIsEditable);
    m_tree->addTopLevelItem(m_rootFilter);
    slotLoadRequestCollection();

    // Connected only after the widgets are filled and the collection is loaded, so the changes
    // made while building call none of these slots.
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &Terminal::slotShowNavigationContextMenu);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &Terminal::slotNavigationItemDoubleClicked);
    connect(m_tree, &QTreeWidget::itemChanged, this, &Terminal::slotNavigationItemChanged);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &Terminal::slotSelectionChanged);
    connect(m_sendButton, &QPushButton::clicked, this, &Terminal::slotSendMessage);
    connect(m_receiverCombo, &QComboBox::currentTextChanged, this, &Terminal::slotServiceNameChanged);
    connect(addShortcut("Ctrl+S", m_root), &QShortcut::activated, this, &Terminal::slotUpdateCurrent);
    connect(addShortcut("Ctrl+Return", m_root), &QShortcut::activated, this, &Terminal::slotSendMessage);
    connect(addShortcut("Ctrl+R", m_root), &QShortcut::activated, this, &Terminal::slotRenameCurrent);
    connect(addShortcut("Del", m_root), &QShortcut::activated, this, &Terminal::slotDeleteCurrent);
    connect(addShortcut("Ctrl+D", m_root), &QShortcut::activated, this, &Terminal::slotCloneCurrent);

    say(this, Information, "Terminal initialization completed");
    return true;
}

void Terminal::buildWidgets()
{
    auto* leftPane = new QWidget(m_root);
    auto* leftLayout = new QVBoxLayout(leftPane);
    m_tree = new QTreeWidget(leftPane);
    leftLayout->addWidget(m_tree, 1);

    auto* rightPane = new QWidget(m_root);
    auto* rightLayout = new QVBoxLayout(rightPane);
    auto* workSplitter = new bv::Splitter(Qt::Vertical, rightPane);
    m_progressBar = new QProgressBar(rightPane);
    rightLayout->addWidget(workSplitter, 1);
    rightLayout->addWidget(m_progressBar, 0);
    m_root->addWidget(leftPane);
    m_root->addWidget(rightPane);

    auto* configurationGroup = new QGroupBox("Configuration");
    auto* grid = new QGridLayout(configurationGroup);
    m_receiverCombo = new QComboBox;
    m_urlEdit = new QLineEdit;
    m_endpointCombo = new QComboBox;
    m_sendButton = new QPushButton("Send");
    grid->addWidget(new QLabel("Receiver Name:"), 0, 0);
    grid->addWidget(m_receiverCombo, 0, 1);
    grid->addWidget(new QLabel("Enpoint:"), 0, 2);
    grid->addWidget(m_endpointCombo, 0, 3);
    grid->addWidget(new QLabel("Receiver URL:"), 1, 0);
    grid->addWidget(m_urlEdit, 1, 1);
    grid->addWidget(m_sendButton, 1, 5);
    // The empty column 4 takes the spare width and pushes the Send button in column 5 to the right
    // edge.
    grid->setColumnStretch(4, 1);

    auto* messageGroup = new QGroupBox;
    auto* messageLayout = new QVBoxLayout(messageGroup);
    m_messageEditor = new JSONEditor;
    messageLayout->addWidget(m_messageEditor);

    auto* responseGroup = new QGroupBox;
    auto* responseLayout = new QVBoxLayout(responseGroup);
    m_responseEditor = new JSONEditor;
    m_responseEditor->setReadOnly(true);
    m_lengthLabel = new QLabel("Response legnth: 0");
    responseLayout->addWidget(m_responseEditor, 1);
    responseLayout->addWidget(m_lengthLabel, 0);

    workSplitter->addWidget(configurationGroup);
    workSplitter->addWidget(messageGroup);
    workSplitter->addWidget(responseGroup);
    // Extra height goes to the message editor, the second of the three parts.
    workSplitter->setStretchFactor(1, 1);

    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keeps the tree in order by name, also after an item is added or renamed.
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(0, Qt::AscendingOrder);

    // The padded short names line up only in a fixed-pitch font.
    QFont comboFont = m_receiverCombo->font();
    comboFont.setFixedPitch(true);
    comboFont.setFamily("Consolas");
    comboFont.setStyleHint(QFont::Monospace);
    m_receiverCombo->setFont(comboFont);
    // Must come first, as the combo box is filled from this list.
    initializeDefaultReceivers();
    fillReceiverComboBox();

    for (const Endpoint& endpoint : endpoints) {
        m_endpointCombo->addItem(endpoint.text);
    }
    m_endpointCombo->setCurrentText("Execute");

    m_progressBar->setStyleSheet("QProgressBar {border: none; text-align: center; } QProgressBar::chunk "
                                 "{background-color: #FFE61D; width: 1px; }");
    m_progressBar->setMaximumHeight(5);
    // A range of 0 to 1 with value 0 shows an empty, resting bar; slotSendMessage() switches it to
    // the busy display.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_sendButton->setMinimumWidth(50);
}

void Terminal::initializeDefaultReceivers()
{
    // Each line gives the full name, the short name and the URL. The order here is also the order
    // in the combo box.
    m_receivers = {
        {"Logger Service", "Log", "127.0.0.1:8090"},        {"Authorization Service", "Auth", "127.0.0.1:8092"},
        {"Hub Session Service", "HSS", "127.0.0.1:8091"},   {"Site Session Service", "SSS", "127.0.0.1:8093"},
        {"Hub Directory Service", "HDS", "127.0.0.1:9094"}, {"Site Directory Service", "SDR", "127.0.0.1:9095"},
    };
}

// Row i of the combo box must stand for m_receivers[i], because slotServiceNameChanged() uses the
// row as an index. The two special entries therefore come after all receivers, here in rows 6 and
// 7.
void Terminal::fillReceiverComboBox()
{
    qsizetype longest = 0;
    for (const TerminalReceiver& receiver : m_receivers) {
        longest = std::max(longest, receiver.shortName.size());
    }
    // Three spaces follow the longest short name. "Auth" has 4 characters, so the width is 7, and
    // "Log" gets 4 spaces before its full name. An empty list gives no padding.
    const qsizetype width = longest == 0 ? 0 : longest + 3;
    for (const TerminalReceiver& receiver : m_receivers) {
        m_receiverCombo->addItem(receiver.shortName.leftJustified(width, ' ') + receiver.name);
    }
    m_receiverCombo->addItem(manualEntry);
    m_receiverCombo->addItem(editEntry);
    // Leaves the URL field open for typing until a receiver is chosen.
    m_receiverCombo->setCurrentText(manualEntry);
}

// Needs the widgets from runTool(). Without stored values the defaults fill both fields.
void Terminal::restoreToolSettings(QSettings& settings)
{
    m_urlEdit->setText(settings.value("Terminal.Receiver", defaultReceiver).toString());
    m_messageEditor->setPlainText(settings.value("Terminal.Message", defaultMessage).toString());
}

bool Terminal::prepareToolShutdown(QSettings& settings)
{
    // Before runTool() there are no fields to read, so the stored values stay as they are.
    if (m_root) {
        settings.setValue("Terminal.Receiver", m_urlEdit->text());
        settings.setValue("Terminal.Message", m_messageEditor->toPlainText());
    }
    return true;
}

void Terminal::slotServiceNameChanged()
{
    const QString text = m_receiverCombo->currentText();
    if (text == editEntry) {
        // This change raises the signal again, and the second run takes the manual branch, which
        // enables the URL field.
        m_receiverCombo->setCurrentText(manualEntry);
    } else if (text == manualEntry) {
        m_urlEdit->setEnabled(true);
    } else if (const int index = m_receiverCombo->currentIndex();
               index < 0 || index >= static_cast<int>(m_receivers.size())) {
        say(this, Error, "Invalid receiver selected: \"" + text + "\"");
        m_receiverCombo->setCurrentText(manualEntry);
    } else {
        // The URL belongs to the chosen receiver, so it is shown but cannot be edited.
        m_urlEdit->setEnabled(false);
        m_urlEdit->setText(m_receivers[index].url);
    }
}

void Terminal::applyRequest(TerminalRequest* request)
{
    // A stored request has its own URL. Left on a named receiver, the combo box would name the
    // wrong one and keep the URL field disabled.
    m_receiverCombo->setCurrentText(manualEntry);
    m_urlEdit->setText(request->getUrl());
    m_messageEditor->setPlainText(request->getMessage());
    // If no entry has the request's type, the combo box keeps its current choice.
    for (const Endpoint& endpoint : endpoints) {
        if (endpoint.type == request->getEndpoint()) {
            m_endpointCombo->setCurrentText(endpoint.text);
        }
    }
}

void Terminal::setRequestFromCurrent(TerminalRequest* request)
{
    request->setUrl(m_urlEdit->text());
    request->setEndpoint(getCurrentEndpoint());
    request->setMessage(m_messageEditor->toPlainText());
    say(this, Information, "Request updated");
    // Saved at once, so an update does not wait for the tool to shut down.
    slotSaveRequestCollection();
}

bv::MessageType Terminal::getCurrentEndpoint() const
{
    const Endpoint* endpoint = findEndpoint(m_endpointCombo->currentText());
    // An unknown text falls back to Execute here, whereas slotSendMessage() refuses it.
    return endpoint ? endpoint->type : bv::MessageType::Execute;
}

void Terminal::slotSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.size() > 1) {
        say(this, Warning, "Multiselection not supported");
    } else if (selected.size() == 1) {
        // A filter is not a request, so selecting one leaves the input fields alone. Selecting a
        // request replaces their contents at once.
        if (auto* request = dynamic_cast<TerminalRequest*>(selected.front())) {
            applyRequest(request);
        }
    }
}

void Terminal::slotUpdateCurrent()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    if (selected.size() > 1) {
        say(this, Warning, "Multiselection is not supported");
    }
    // The first selected item is the one updated. Nothing happens when it is a filter.
    if (auto* request = dynamic_cast<TerminalRequest*>(selected.front())) {
        setRequestFromCurrent(request);
    }
}

void Terminal::slotRenameCurrent()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    if (selected.size() > 1) {
        say(this, Warning, "Multiselection is not supported");
    }
    if (dynamic_cast<TerminalCollectionItem*>(selected.front())) {
        openEditor(selected.front());
    }
}

// Items are removed and added only through the context menus.
void Terminal::slotDeleteCurrent()
{}
void Terminal::slotCloneCurrent()
{}
void Terminal::slotNavigationItemDoubleClicked(QTreeWidgetItem*, int)
{}

void Terminal::openEditor(QTreeWidgetItem* item)
{
    // Items without this flag, such as the root filter, are left alone.
    if (item->flags().testFlag(Qt::ItemIsEditable)) {
        m_tree->editItem(item, 0);
    }
}

void Terminal::slotShowNavigationContextMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_tree->itemAt(position);
    // A click on empty space opens no menu.
    if (!item) {
        return;
    }
    // Climbs to the top-level item, because menus are offered only for the root filter and what
    // lies below it.
    QTreeWidgetItem* top = item;
    while (top->parent()) {
        top = top->parent();
    }
    if (top != m_rootFilter) {
        say(this, Error, "Unknown navigation root item");
    } else if (auto* filter = dynamic_cast<TerminalCollectionFilter*>(item)) {
        showFilterContextMenu(position, filter);
    } else if (auto* request = dynamic_cast<TerminalRequest*>(item)) {
        showRequestContextMenu(position, request);
    } else {
        say(this, Error, "Navigation item cast failed");
    }
}

namespace {

QAction* addEntry(QMenu& menu, const char* icon, const QString& text, const QString& toolTip = {},
                  const char* shortcut = nullptr)
{
    QAction* action = menu.addAction(bv::IconManager::getIcon(QString("Toolkit/") + icon), text);
    action->setToolTip(toolTip);
    if (shortcut) {
        action->setShortcut(QKeySequence(shortcut));
        // Qt may hide shortcuts in context menus, depending on the platform, so this asks for them
        // to be shown.
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

} // namespace

void Terminal::showFilterContextMenu(const QPoint& position, TerminalCollectionFilter* filter)
{
    QMenu menu(m_tree);
    menu.setToolTipsVisible(true);
    QAction* addFilterEntry = addEntry(menu, "NewFolder.png", "Add Filter", "Add new child filter to this filter");
    // Both stay null for the root filter, which may be neither removed nor renamed.
    QAction* removeEntry = nullptr;
    QAction* renameEntry = nullptr;
    if (filter != m_rootFilter) {
        removeEntry = addEntry(menu, "Remove.png", "Remove", "Remove this filter and all of its childs", "Del");
        renameEntry = addEntry(menu, "Rename.png", "Rename", "Enter rename mode", "Ctrl+R");
    }
    menu.addSeparator();
    QAction* newRequestEntry = addEntry(menu, "Add.png", "New Request");
    menu.addSeparator();
    QAction* importEntry = addEntry(menu, "ImportRequests.png", "Import Request(s)");
    QAction* exportEntry = addEntry(menu, "ExportRequests.png", "Export Request(s)");

    // The position is relative to the viewport, not to the tree widget with its frame, so the
    // viewport has to convert it.
    QAction* chosen = menu.exec(m_tree->viewport()->mapToGlobal(position));
    // This check must come before the comparisons. On the root filter removeEntry is null, so a
    // cancelled menu would match it and call removeFilter().
    if (!chosen) {
        return;
    }
    if (chosen == addFilterEntry) {
        addFilter(filter);
    } else if (chosen == removeEntry) {
        removeFilter(filter);
    } else if (chosen == renameEntry) {
        openEditor(filter);
    } else if (chosen == newRequestEntry) {
        addRequest(filter);
    } else if (chosen == importEntry) {
        importCollection(filter);
    } else if (chosen == exportEntry) {
        exportCollection(filter);
    }
}

void Terminal::showRequestContextMenu(const QPoint& position, TerminalRequest* request)
{
    QMenu menu(m_tree);
    menu.setToolTipsVisible(true);
    QAction* applyEntry = addEntry(menu, "Ok.png", "Apply", "Set this as currently active configuration");
    QAction* sendEntry =
        addEntry(menu, "Go.png", "Apply and Send", "Set this as currently active configuration and send the message");
    menu.addSeparator();
    QAction* updateEntry = addEntry(menu, "DownPage.png", "Set values from current",
                                    "Set values from currently active configuration", "Ctrl+S");
    menu.addSeparator();
    QAction* removeEntry = addEntry(menu, "Remove.png", "Remove", "Remove this request", "Del");
    QAction* renameEntry = addEntry(menu, "Rename.png", "Rename", "Enter rename mode", "Ctrl+R");

    // A cancelled menu gives null, which matches none of the entries, since all of them exist
    // here.
    QAction* chosen = menu.exec(m_tree->viewport()->mapToGlobal(position));
    if (chosen == applyEntry) {
        applyRequest(request);
    } else if (chosen == sendEntry) {
        // Sending reads the input fields and not the request, so the request has to be applied
        // first.
        applyRequest(request);
        slotSendMessage();
    } else if (chosen == updateEntry) {
        setRequestFromCurrent(request);
    } else if (chosen == removeEntry) {
        removeRequest(request);
    } else if (chosen == renameEntry) {
        openEditor(request);
    }
}

void Terminal::slotSendMessage()
{
    // The shortcuts stay reachable in tests; the disabled view blocks them for the user.
    if (m_isSending) {
        return;
    }
    // All input is checked before the view is locked, so a rejected input can simply return.
    const QString url = m_urlEdit->text();
    if (url.isEmpty()) {
        say(this, Error, "Input error: No receiver URL provided");
        return;
    }
    const Endpoint* endpoint = findEndpoint(m_endpointCombo->currentText());
    if (!endpoint) {
        say(this, Error, "Input error: Unknown endpoint selected");
        return;
    }
    std::string payload;
    if (const QString error = createPayload(m_messageEditor->toPlainText(), payload); !error.isEmpty()) {
        say(this, Error, "Invalid message format (expected JSON Object): " + error);
        return;
    }

    // Set before the thread starts, so that its result always finds the busy state to undo. Only
    // the GUI thread uses this flag.
    m_isSending = true;
    m_sendButton->setEnabled(false);
    m_root->setEnabled(false);
    // An equal minimum and maximum make the bar show activity without a known end.
    m_progressBar->setRange(0, 0);
    // Cleared now, so a failed request does not leave the previous reply on display.
    m_responseEditor->clear();
    m_lengthLabel->setText("Response legnth: 0");
    // Starting a thread can throw. No result would then arrive to unlock the view, so it is done
    // here.
    try {
        std::thread(sendWorker, QPointer<Terminal>(this), url.toStdString(), endpoint->type, std::move(payload))
            .detach();
    } catch (const std::exception& error) {
        setIdle();
        say(this, Error, "Failed to start the request: " + QString::fromStdString(error.what()));
    }
}

// Returns an empty text on success and the parser's message otherwise; payload is written only on
// success.
QString Terminal::createPayload(const QString& message, std::string& payload)
{
    // Parsed and written back with the full precision of the integers, such as the all-ones identifier.
    bv::JsonDocument document;
    if (const rapidjson::ParseResult result = document.parse(message.toStdString()); !result) {
        return QString::fromStdString(bv::json::toErrorString(result));
    }
    payload = document.toJson();
    return {};
}

// Runs on its own thread with its own copies of the input. The result goes to the application
// object, which is still there when the terminal is not.
void Terminal::sendWorker(QPointer<Terminal> terminal, std::string url, bv::MessageType type, std::string payload)
{
    try {
        std::string response;
        const bool success = bv::msg::send("", url, type, payload, response, bv::msg::DefaultTimeout);
        // The pointer is only read on the GUI thread, where it is null once the terminal has ended.
        const bool queued =
            success ? QMetaObject::invokeMethod(
                          qApp,
                          [terminal, reply = QByteArray::fromStdString(response)] {
                              if (terminal) {
                                  terminal->slotMessageSendSuccessful(reply);
                              }
                          },
                          Qt::QueuedConnection)
                    : QMetaObject::invokeMethod(
                          qApp,
                          [terminal, error = "Failed to send message to \"" + QString::fromStdString(url) + "\""] {
                              if (terminal) {
                                  terminal->slotMessageSendFailed(error);
                              }
                          },
                          Qt::QueuedConnection);
        if (!queued) {
            bvtoolkit::api::getGlobalInterface()->log("Terminal Worker", Error,
                                                      success ? "Failed to queue send success call"
                                                              : "Failed to queue send failed call");
        }
    } catch (const std::exception& error) {
        bvtoolkit::api::getGlobalInterface()->log("Terminal Worker", Error, QString::fromStdString(error.what()));
    } catch (...) {
        bvtoolkit::api::getGlobalInterface()->log("Terminal Worker", Error, "Unknown error");
    }
}

// Undoes every lock set in slotSendMessage(); anything newly locked there must be released here as
// well.
void Terminal::setIdle()
{
    m_isSending = false;
    m_sendButton->setEnabled(true);
    m_root->setEnabled(true);
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
}

void Terminal::slotMessageSendSuccessful(const QByteArray& response)
{
    // The result may arrive when the view no longer exists, and then there is nothing to unlock or
    // fill.
    if (!m_root) {
        return;
    }
    setIdle();
    // Counts the bytes received, not the text displayed: the reply {"a":1} gives 7, however it is
    // indented below.
    m_lengthLabel->setText("Response legnth: " + QString::number(response.size()));
    bv::JsonDocument document;
    // Valid JSON is shown indented. Anything else, such as a plain word, appears as it came, and
    // an empty reply is not parsed at all.
    if (!response.isEmpty() && document.parse(std::string_view(response.constData(), response.size()))) {
        m_responseEditor->setPlainText(QString::fromStdString(bv::json::toPrettyString(document.getRoot())));
    } else {
        m_responseEditor->setPlainText(QString::fromUtf8(response));
    }
}

void Terminal::slotMessageSendFailed(const QString& error)
{
    if (!m_root) {
        return;
    }
    // The response editor stays empty, as it was cleared when the request was sent.
    setIdle();
    say(this, Error, error);
}
