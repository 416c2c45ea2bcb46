/*
 * Builds the panel that decides which log records are shown and turns its controls into signals. A
 * record comes in through filterMessage, which first learns its service, user and project and then
 * tests it against every filter. Changes to the filter controls meet in emitFilterChanged, which
 * blockFilterSignals can silence while the panel alters its own widgets. The sets of known and
 * checked services mirror the list widget and must change together with it. restoreSettings and
 * saveSettings carry the choices between sessions under the same keys.
 */
#include "BVToolkit/Logging/LoggingFilterView.h"

#include "BVCore/Json/JsonDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString allEntries = "< All >";

struct TypeEntry {
    const char* text;
    uint64_t flags;
    const char* key;
    bool initial;
};

// An entry's position is also the index of its box in m_types, so the order and count must match
// that array and the loops that run to 7. A mask may hold several bits, and one shared bit is
// enough: 0x70 covers 0x10, 0x20 and 0x40, so a record flagged 0x20 falls under that box.
const TypeEntry typeEntries[7] = {
    {"Detailed", 0x2, "LoggingFilterView.FilterActive.Detailed", true},
    {"Info", 0x1, "LoggingFilterView.FilterActive.Info", true},
    {"Warning", 0x4, "LoggingFilterView.FilterActive.Warning", true},
    {"Error", 0x8, "LoggingFilterView.FilterActive.Error", true},
    {"Inbound Message", 0x70, "LoggingFilterView.FilterActive.Message.In", false},
    {"Outgoing Message", 0x80, "LoggingFilterView.FilterActive.Message.Out", false},
    {"Testing", 0x100, "LoggingFilterView.FilterActive.Test", false},
};

// The parent must really be a QVBoxLayout, as the cast is unchecked. Label and field get their Qt
// parent when addLayout joins the row to a layout that already sits on a widget.
QHBoxLayout* row(QLayout* parent, const QString& label, QWidget* field)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label));
    layout->addWidget(field, 1);
    static_cast<QVBoxLayout*>(parent)->addLayout(layout);
    return layout;
}

// Shows off in red, unlike updateCheckboxColors, which gives an unchecked type box its default
// colour back.
void colourSetting(QCheckBox* box)
{
    box->setStyleSheet(box->isChecked() ? "QCheckBox { color: #20c020; }" : "QCheckBox { color: #c02020; }");
}

} // namespace

LoggingFilterView::LoggingFilterView() : m_root(new QScrollArea)
{
    m_root->setObjectName("LoggingFilterViewRoot");
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    m_text = new QLineEdit;
    m_text->setPlaceholderText("<Confirm by pressing return>");
    m_text->setToolTip("Only messages containing the specified text will be displayed. Case insensitive.");
    row(layout, "Message contains:", m_text);

    auto* types = new QGroupBox("Message Type Filter");
    auto* typesLayout = new QVBoxLayout(types);
    for (int i = 0; i < 7; ++i) {
        m_types[i] = new QCheckBox(typeEntries[i].text);
        // Set before the connection, because the handler walks through all seven pointers in
        // m_types and the later ones are not assigned yet.
        m_types[i]->setChecked(typeEntries[i].initial);
        typesLayout->addWidget(m_types[i]);
        connect(m_types[i], &QCheckBox::stateChanged, this, [this] {
            updateCheckboxColors();
            emitFilterChanged();
        });
    }
    layout->addWidget(types);

    auto* users = new QGroupBox("User Filter");
    m_users = new QComboBox;
    m_users->addItem(allEntries);
    m_users->setToolTip("Only messages from the selected user will be displayed.");
    (new QVBoxLayout(users))->addWidget(m_users);
    layout->addWidget(users);

    auto* projects = new QGroupBox("Project Filter");
    m_projects = new QComboBox;
    m_projects->addItem(allEntries);
    m_projects->setToolTip("Only messages from the selected project will be displayed.");
    (new QVBoxLayout(projects))->addWidget(m_projects);
    layout->addWidget(projects);

    auto* services = new QGroupBox("Service Type Filter");
    auto* servicesLayout = new QVBoxLayout(services);
    m_services = new QListWidget;
    servicesLayout->addWidget(m_services);
    auto* selectAll = new QPushButton("Select All");
    selectAll->setToolTip("Select all services in the list");
    auto* deselectAll = new QPushButton("Deselect All");
    deselectAll->setToolTip("Deselect all services in the list");
    servicesLayout->addWidget(selectAll);
    servicesLayout->addWidget(deselectAll);
    layout->addWidget(services, 1);

    auto* settings = new QGroupBox("Settings");
    auto* settingsLayout = new QVBoxLayout(settings);
    m_limitActive = new QCheckBox("Enable Message Limit");
    m_limitActive->setToolTip("If enabled, only the specified number of messages will be kept in the log. Older "
                              "messages will be removed.");
    settingsLayout->addWidget(m_limitActive);
    m_limit = new QSpinBox;
    m_limit->setRange(100, unlimited);
    m_limit->setValue(20000);
    m_limit->setToolTip("Maximum number of messages that will be kept in the log.");
    row(settingsLayout, "Limit:", m_limit);
    m_intervalActive = new QCheckBox("Use Interval");
    m_intervalActive->setToolTip("If enabled, the log will be updated only in the specified intervals. This can help "
                                 "to reduce the load on the GUI when a lot of messages are incoming.");
    settingsLayout->addWidget(m_intervalActive);
    m_interval = new QSpinBox;
    m_interval->setRange(10, 10000);
    m_interval->setValue(1000);
    m_interval->setSuffix(" ms");
    m_interval->setToolTip("Interval in milliseconds that will be used to update the log view.");
    row(settingsLayout, "Interval:", m_interval);
    m_autoRemove = new QCheckBox("Auto Remove");
    m_autoRemove->setToolTip("If enabled, messages will be automatically removed from the log when the message limit "
                             "is reached.");
    settingsLayout->addWidget(m_autoRemove);
    m_removeAfter = new QSpinBox;
    m_removeAfter->setRange(1, 3600);
    m_removeAfter->setValue(60);
    m_removeAfter->setSuffix(" s");
    m_removeAfter->setToolTip("Interval in seconds after which messages will be removed from the log when auto "
                              "removal is enabled.");
    row(settingsLayout, "Remove after:", m_removeAfter);
    layout->addWidget(settings);

    auto* area = static_cast<QScrollArea*>(m_root);
    // The scroll area takes ownership of content and so of the controls in it, which lets the
    // destructor delete m_root alone.
    area->setWidget(content);
    area->setWidgetResizable(true);

    m_removalTimer.setInterval(1000);
    // The age is read at each tick, so a changed value counts from the next second without a
    // connection of its own. 60 s goes out as 60000 ms, and the top of the range, 3600 s, as
    // 3600000, which fits an int.
    connect(&m_removalTimer, &QTimer::timeout, this,
            [this] { Q_EMIT removeOutdatedLogs(m_removeAfter->value() * 1000); });
    connect(m_text, &QLineEdit::returnPressed, this, &LoggingFilterView::emitFilterChanged);
    connect(m_users, &QComboBox::currentTextChanged, this, &LoggingFilterView::emitFilterChanged);
    connect(m_projects, &QComboBox::currentTextChanged, this, &LoggingFilterView::emitFilterChanged);
    // Keeps m_checkedServices equal to the ticks in the list. The set is updated even while filter
    // signals are blocked; only the emission is held back.
    connect(m_services, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Checked) {
            m_checkedServices.insert(item->text());
        } else {
            m_checkedServices.remove(item->text());
        }
        emitFilterChanged();
    });
    // Each item whose state changes still runs the itemChanged handler, which updates the set.
    // Blocking turns one filterChanged per changed service, say 50, into the single one sent at
    // the end.
    auto setAll = [this](Qt::CheckState state) {
        const bool former = blockFilterSignals();
        for (int i = 0; i < m_services->count(); ++i) {
            m_services->item(i)->setCheckState(state);
        }
        blockFilterSignals(former);
        emitFilterChanged();
    };
    connect(selectAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Checked); });
    connect(deselectAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Unchecked); });
    connect(m_limitActive, &QCheckBox::stateChanged, this, [this] {
        colourSetting(m_limitActive);
        Q_EMIT messageLimitChanged(getMessageLimit());
    });
    // editingFinished comes with return or loss of focus, not with each key. Typing 20000 passes
    // through 200 and 2000, and a listener that trims the log to such a passing limit would lose
    // records.
    connect(m_limit, &QSpinBox::editingFinished, this, [this] { Q_EMIT messageLimitChanged(getMessageLimit()); });
    connect(m_intervalActive, &QCheckBox::stateChanged, this, [this] {
        colourSetting(m_intervalActive);
        Q_EMIT useIntervalChanged();
    });
    connect(m_interval, &QSpinBox::editingFinished, this, [this] { Q_EMIT useIntervalChanged(); });
    connect(m_autoRemove, &QCheckBox::stateChanged, this, [this] {
        colourSetting(m_autoRemove);
        // The timer runs only while the box is checked; restoreSettings relies on this handler to
        // start it.
        if (m_autoRemove->isChecked()) {
            m_removalTimer.start();
        } else {
            m_removalTimer.stop();
        }
    });
    updateCheckboxColors();
    for (QCheckBox* box : {m_limitActive, m_intervalActive, m_autoRemove}) {
        colourSetting(box);
    }
}

LoggingFilterView::~LoggingFilterView()
{
    delete m_root;
}

void LoggingFilterView::updateCheckboxColors()
{
    for (QCheckBox* box : m_types) {
        box->setStyleSheet(box->isChecked() ? "QCheckBox { color: #20c020; }" : QString());
    }
}

// filterChanged is emitted nowhere else, so the block flag covers every cause of it. The limit,
// interval and removal signals do not pass through here and are not held back.
void LoggingFilterView::emitFilterChanged()
{
    if (!m_signalsBlocked) {
        Q_EMIT filterChanged();
    }
}

// Callers put the returned state back instead of passing false, so that a block inside another one
// does not end the outer one early. A change made while blocked is dropped, not queued.
bool LoggingFilterView::blockFilterSignals(bool block)
{
    const bool former = m_signalsBlocked;
    m_signalsBlocked = block;
    return former;
}

// A new service starts checked, so its first record is not hidden by the service test. An empty
// name gets an entry as well, unlike in addName.
void LoggingFilterView::addService(const QString& name)
{
    if (m_knownServices.contains(name)) {
        return;
    }
    const bool former = blockFilterSignals();
    m_knownServices.insert(name);
    auto* item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    m_services->addItem(item);
    // The item got its check state before it joined the list, so itemChanged did not run for it
    // and the set must be filled by hand.
    m_checkedServices.insert(name);
    m_services->sortItems();
    blockFilterSignals(former);
}

// The set passed as known must be the one that belongs to the box. An empty name gets no entry, so
// records without a user or project pass only while "< All >" is selected.
void LoggingFilterView::addName(QComboBox* box, QSet<QString>& known, const std::string& name)
{
    if (name.empty()) {
        return;
    }
    const QString text = QString::fromStdString(name);
    if (known.contains(text)) {
        return;
    }
    const bool former = blockFilterSignals();
    known.insert(text);
    box->addItem(text);
    blockFilterSignals(former);
}

// Learning comes before the tests, so that even a rejected record adds its service, user and
// project to the choices.
bool LoggingFilterView::filterMessage(const bv::LogMessage& message)
{
    const QString service = QString::fromStdString(message.getServiceName());
    addService(service);
    addName(m_users, m_knownUsers, message.getUserName());
    addName(m_projects, m_knownProjects, message.getProjectName());

    const uint64_t flags = message.getFlags().toUnderlying();
    bool typeAdmitted = false;
    // One checked type that shares a bit is enough: flags 0x9 pass when either Info (0x1) or Error
    // (0x8) is checked. A record with none of the listed bits, such as 0 or 0x200, is rejected
    // whatever is checked.
    for (int i = 0; i < 7 && !typeAdmitted; ++i) {
        typeAdmitted = m_types[i]->isChecked() && (flags & typeEntries[i].flags);
    }
    if (!typeAdmitted) {
        return false;
    }
    const QString user = m_users->currentText();
    if (user != allEntries && user.toStdString() != message.getUserName()) {
        return false;
    }
    const QString project = m_projects->currentText();
    if (project != allEntries && project.toStdString() != message.getProjectName()) {
        return false;
    }
    if (!m_checkedServices.contains(service)) {
        return false;
    }
    const QString text = m_text->text();
    return text.isEmpty() || QString::fromStdString(message.getText()).contains(text, Qt::CaseInsensitive);
}

int LoggingFilterView::getMessageLimit() const
{
    return m_limitActive->isChecked() ? m_limit->value() : unlimited;
}

bool LoggingFilterView::getUseInterval() const
{
    return m_intervalActive->isChecked();
}

int LoggingFilterView::getIntervalMilliseconds() const
{
    return m_interval->value();
}

// The known set must be emptied with the list, or addService would take a returning service for
// listed and not show it again. A service that was unchecked comes back checked with its next
// record. Users and projects stay.
void LoggingFilterView::clearServices()
{
    const bool former = blockFilterSignals();
    m_services->clear();
    m_knownServices.clear();
    m_checkedServices.clear();
    blockFilterSignals(former);
}

// Applies the stored values through the widgets, so that their handlers set the colours and start
// or stop the removal timer as after a click.
void LoggingFilterView::restoreSettings(QSettings& settings)
{
    const bool former = blockFilterSignals();
    for (int i = 0; i < 7; ++i) {
        m_types[i]->setChecked(settings.value(typeEntries[i].key, typeEntries[i].initial).toBool());
    }
    m_limitActive->setChecked(settings.value("LoggingFilterView.MessageLimitActive", false).toBool());
    // setValue clamps to the range of the spin box: a stored 50 becomes 100, and text that is no
    // number reads as 0 and also becomes 100.
    m_limit->setValue(settings.value("LoggingFilterView.MessageLimit", 20000).toInt());
    m_intervalActive->setChecked(settings.value("LoggingFilterView.IntervalActive", false).toBool());
    m_interval->setValue(settings.value("LoggingFilterView.IntervalMilliseconds", 1000).toInt());
    m_autoRemove->setChecked(settings.value("LoggingFilterView.AutoRemovalActive", false).toBool());
    m_removeAfter->setValue(settings.value("LoggingFilterView.AutoRemovalInterval", 60).toInt());

    // A missing or unparsable value gives an empty array, so the loop is skipped.
    const QJsonDocument list =
        QJsonDocument::fromJson(settings.value("LoggingFilterView.ServiceFilter.List").toByteArray());
    for (const QJsonValue& element : list.array()) {
        const QJsonObject entry = element.toObject();
        if (!entry.value("Name").isString() || !entry.value("Active").isBool()) {
            continue;
        }
        const QString name = entry.value("Name").toString();
        // A service already listed keeps its present tick, and of two stored entries with the same
        // name the first counts.
        if (m_knownServices.contains(name)) {
            continue;
        }
        m_knownServices.insert(name);
        auto* item = new QListWidgetItem(name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.value("Active").toBool() ? Qt::Checked : Qt::Unchecked);
        if (entry.value("Active").toBool()) {
            m_checkedServices.insert(name);
        }
        m_services->addItem(item);
    }
    m_services->sortItems();
    updateCheckboxColors();
    blockFilterSignals(former);
    // Must follow the lifting of the block, or it would be dropped. The two signals below are sent
    // by hand because setValue on a spin box does not raise editingFinished.
    emitFilterChanged();
    Q_EMIT messageLimitChanged(getMessageLimit());
    Q_EMIT useIntervalChanged();
}

void LoggingFilterView::saveSettings(QSettings& settings) const
{
    for (int i = 0; i < 7; ++i) {
        settings.setValue(typeEntries[i].key, m_types[i]->isChecked());
    }
    settings.setValue("LoggingFilterView.MessageLimitActive", m_limitActive->isChecked());
    settings.setValue("LoggingFilterView.MessageLimit", m_limit->value());
    settings.setValue("LoggingFilterView.IntervalActive", m_intervalActive->isChecked());
    settings.setValue("LoggingFilterView.IntervalMilliseconds", m_interval->value());
    settings.setValue("LoggingFilterView.AutoRemovalActive", m_autoRemove->isChecked());
    settings.setValue("LoggingFilterView.AutoRemovalInterval", m_removeAfter->value());
    // Unchecked services are stored too, since a service missing from the list would come back
    // checked through addService. An entry reads {"Active":false,"Name":"Net"}.
    QJsonArray list;
    for (int i = 0; i < m_services->count(); ++i) {
        const QListWidgetItem* item = m_services->item(i);
        list.append(QJsonObject{{"Name", item->text()}, {"Active", item->checkState() == Qt::Checked}});
    }
    settings.setValue("LoggingFilterView.ServiceFilter.List", QJsonDocument(list).toJson(QJsonDocument::Compact));
}
