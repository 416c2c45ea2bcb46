// The sections of the back-end information tool: one per record, laid out as group boxes of grids, tables and lists.

#include "BVBackendInfo/BackendInfo.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonText.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitWidgets/AdvancedJsonTree.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/IndicatorWidget.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

template <typename Number>
QString number(Number value)
{
    return QString::number(value);
}

bv::LineEdit* createReadOnlyEdit(const QString& value)
{
    auto* edit = new bv::LineEdit(value);
    edit->setReadOnly(true);
    return edit;
}

bv::IndicatorWidget* createIndicator(bool value)
{
    auto* indicator = new bv::IndicatorWidget(value);
    indicator->setEnabled(false);
    indicator->setSuccessForeground(value);
    indicator->setErrorForeground(!value);
    return indicator;
}

/// Rows of a label and a value widget.
class Grid {
public:
    explicit Grid(QGridLayout* layout) : m_layout(layout) {}

    Grid& add(const char* label, QWidget* value)
    {
        m_layout->addWidget(new bv::Label(label), m_row, 0);
        m_layout->addWidget(value, m_row++, 1);
        return *this;
    }
    Grid& text(const char* label, const QString& value) { return add(label, createReadOnlyEdit(value)); }
    Grid& flag(const char* label, bool value) { return add(label, createIndicator(value)); }
    /// Stretches the row after the last, so that the rows stand at the top.
    void close() { m_layout->setRowStretch(m_row, 1); }

private:
    QGridLayout* m_layout;
    int m_row = 0;
};

QListWidget* createNameList(const std::list<QString>& names)
{
    auto* list = new QListWidget;
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(Qt::ItemIsEnabled);
    }
    return list;
}

template <typename Container, typename ToText>
std::list<QString> textsOf(const Container& values, ToText toText)
{
    std::list<QString> texts;
    for (const auto& value : values) {
        texts.push_back(toText(value));
    }
    return texts;
}

/// One row per entry; each cell is a text or, for a flag, an indicator.
struct Cell {
    QString text;
    std::optional<bool> flag;
    Cell(QString value) : text(std::move(value)) {}
    Cell(const char* value) : text(value) {}
    Cell(bool value) : flag(value) {}
};

bv::Table* createTable(const QStringList& headers, const std::vector<std::vector<Cell>>& rows, const QString& stretched,
                       QWidget* parent)
{
    auto* table = new bv::Table(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
            const Cell& cell = rows[row][column];
            if (cell.flag) {
                table->setCellWidget(row, column, createIndicator(*cell.flag));
            } else {
                table->addItem(row, column, cell.text)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            }
        }
    }
    for (int column = 0; column < headers.size(); ++column) {
        table->horizontalHeader()->setSectionResizeMode(
            column, headers[column] == stretched ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return table;
}

void selectRows(bv::Table* table, int rowHeightExtra)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setMinimumHeight((table->verticalHeader()->defaultSectionSize() + rowHeightExtra) * (table->rowCount() + 2));
}

QScrollArea* createScrollArea(QWidget* content = nullptr)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (content) {
        area->setWidget(content);
    }
    return area;
}

/// A scroll area whose content is a vertical layout.
QVBoxLayout* createScrolledColumn(QScrollArea*& area, bool zeroMargins = false)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    area = createScrollArea(content);
    if (zeroMargins) {
        area->setContentsMargins(0, 0, 0, 0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return layout;
}

bv::ExpanderWidget* createExpander(const QString& title, QWidget* content, QWidget* parent = nullptr)
{
    auto* expander = new bv::ExpanderWidget(title, parent);
    expander->setWidget(content);
    return expander;
}

/// Three groups side by side.
QSplitter* createRecordContent(std::initializer_list<QGroupBox*> groups)
{
    auto* splitter = new QSplitter;
    splitter->setMinimumHeight(400);
    for (QGroupBox* group : groups) {
        splitter->addWidget(group);
    }
    return splitter;
}

QGroupBox* createGroup(const char* title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    group->setLayout(layout);
    return group;
}

QVBoxLayout* createTopMarginColumn()
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 10, 0, 0);
    return layout;
}

bv::Table* createHDSServiceTable(const std::list<bv::HDSDebugInfo::ServiceInfo>& services, QWidget* parent)
{
    std::vector<std::vector<Cell>> rows;
    for (const auto& service : services) {
        rows.push_back({number(service.id), text(service.name), text(service.type), text(service.sessionId),
                        text(service.sssUrl)});
    }
    bv::Table* table = createTable({"ID", "Name", "Type", "Session ID", "SSS Url"}, rows, "Name", parent);
    table->verticalHeader()->hide();
    selectRows(table, 0);
    return table;
}

bv::Table* createHSSSessionTable(const std::list<bv::HSSDebugInfo::SessionData>& sessions, QWidget* parent)
{
    std::vector<std::vector<Cell>> rows;
    for (const auto& session : sessions) {
        QStringList flags;
        for (const std::string& flag : session.flags) {
            flags.append(text(flag));
        }
        rows.push_back({text(session.sessionId), text(session.userName), flags.join('\n')});
    }
    bv::Table* table = createTable({"Session ID", "User Name", "Flags"}, rows, "Session ID", parent);
    table->verticalHeader()->hide();
    return table;
}

bv::Table* createSSSServiceTable(const std::list<bv::SSSDebugInfo::ServiceInfo>& services, QWidget* parent)
{
    std::vector<std::vector<Cell>> rows;
    for (const auto& s : services) {
        rows.push_back({number(s.id), text(s.name), text(s.type), text(s.url), text(s.websocketUrl), s.isDebug,
                        s.isRequested, s.isAlive, s.isRunning, s.isShuttingDown, s.isHidden, text(s.connectedType)});
    }
    bv::Table* table = createTable({"ID", "Name", "Type", "Url", "Websocket Url", "Debug", "Requested", "Alive",
                                    "Running", "Shutting", "Hidden", "Connected Type"},
                                   rows, "Name", parent);
    table->verticalHeader()->hide();
    selectRows(table, 0);
    return table;
}

void addSDRServiceSection(const QString& sessionId, const std::list<bv::SDRDebugInfo::ServiceInfo>& services, int mode,
                          QVBoxLayout* target, QWidget* parent)
{
    const QString count = QString::number(services.size());
    const QString titles[] = {"Requested Services (" + count + ")",
                              "Initializing Services (" + count + ")",
                              "Session { \"ID\": \"" + sessionId + "\", \"Service Count\": " + count + " }",
                              "Failed Services (" + count + ")",
                              "New Stopping Services (" + count + ")",
                              "Stopping Services (" + count + ")"};
    if (mode < 0 || mode > 5) {
        bvtoolkit::api::getGlobalInterface()->log("Backend Info", bvtoolkit::APIInterface::Error,
                                                  "Unknown mode (" + QString::number(mode) + ")");
        return;
    }
    auto* expander = new bv::ExpanderWidget(titles[mode], parent);
    std::vector<std::vector<Cell>> rows;
    QStringList headers;
    for (const auto& s : services) {
        std::vector<Cell> row{number(s.id), text(s.name), text(s.type)};
        if (mode == 2) {
            row.insert(row.end(), {text(s.url), text(s.websocketUrl), s.isShuttingDown, text(s.sssUrl)});
        } else {
            row.insert(row.end(), {text(s.sessionId), text(s.sssUrl)});
        }
        row.insert(row.end(), {number(s.startCounter), number(s.iniAttempt), number(s.maxCrashRestarts),
                               number(s.maxStartupRestarts)});
        rows.push_back(std::move(row));
    }
    if (mode == 2) {
        headers = {"ID", "Name", "Type", "Url", "Websocket Url", "Is Shutdown", "SSS Url"};
    } else {
        headers = {"ID", "Name", "Type", "Session ID", "SSS Url"};
    }
    headers << "Start Counter"
            << "Initialize Attempt"
            << "Max Crash Restarts"
            << "Max Startup Restarts";
    bv::Table* table = createTable(headers, rows, "Name", expander);
    selectRows(table, 5);
    expander->setWidget(table);
    target->addWidget(expander);
}

QString titled(const char* kind, uint64_t id, const std::string& url)
{
    return QString(kind) + " { \"ID\": " + QString::number(id) + ", \"URL\": \"" + text(url) + "\" }";
}

} // namespace

void BackendInfo::slotAddHSS(const bv::HSSDebugInfo& info)
{
    auto* generalLayout = new QGridLayout;
    Grid(generalLayout)
        .text("Url:", text(info.getUrl()))
        .text("DB Url:", text(info.getDatabaseUrl()))
        .text("Auth Url:", text(info.getAuthorizationUrl()))
        .text("HDS Url:", text(info.getHubDirectoryUrl()))
        .text("SFS Url:", text(info.getShelfUrl()))
        .flag("Worker Running:", info.isWorkerRunning())
        .close();

    QVBoxLayout* sessionsLayout = createTopMarginColumn();
    std::vector<std::vector<Cell>> placements;
    for (const auto& [sessionId, sssId] : info.getSessionToSssList()) {
        placements.push_back({text(sessionId), number(sssId)});
    }
    bv::Table* placementTable = createTable({"Session", "SSS ID"}, placements, "Session", nullptr);
    placementTable->verticalHeader()->hide();
    sessionsLayout->addWidget(placementTable);

    QVBoxLayout* sitesLayout = createTopMarginColumn();
    QScrollArea* sitesArea = nullptr;
    QVBoxLayout* sites = createScrolledColumn(sitesArea, true);
    sitesArea->setMinimumSize(400, 500);
    for (const bv::HSSDebugInfo::SSSData& site : info.getSSSList()) {
        QScrollArea* siteArea = nullptr;
        QVBoxLayout* siteLayout = createScrolledColumn(siteArea);
        siteArea->setMinimumHeight(200);
        auto* grid = new QGridLayout;
        Grid(grid).text("ID:", number(site.id)).text("Url:", text(site.url));
        siteLayout->addLayout(grid);
        siteLayout->addWidget(new bv::Label("Active Sessions:"));
        siteLayout->addWidget(createHSSSessionTable(site.activeSessions, nullptr));
        siteLayout->addWidget(new bv::Label("Initializing Sessions:"));
        siteLayout->addWidget(createHSSSessionTable(site.initializingSessions, nullptr));
        sites->addWidget(createExpander(titled("SSS", site.id, site.url), siteArea));
    }
    sites->addStretch(1);
    sitesLayout->addWidget(sitesArea);

    addSection(createExpander(
        "HSS { \"URL\": \"" + text(info.getUrl()) + "\" }",
        createRecordContent({createGroup("General Info", generalLayout), createGroup("Sessions", sessionsLayout),
                             createGroup("SSS Info", sitesLayout)})));
}

void BackendInfo::slotAddSSS(const bv::SSSDebugInfo& info)
{
    QScrollArea* generalArea = nullptr;
    QVBoxLayout* general = createScrolledColumn(generalArea, true);
    auto* grid = new QGridLayout;
    Grid(grid)
        .flag("Worker Running:", info.getWorkerRunning())
        .text("Url:", text(info.getURL()))
        .text("ID:", number(info.getID()))
        .text("HSS Url:", text(info.getHSSUrl()))
        .flag("HSS Connected:", info.getHSSConnected())
        .text("HDS Url:", text(info.getHDSUrl()))
        .flag("HDS Connected:", info.getHDSConnected())
        .text("Auth Url:", text(info.getAuthUrl()))
        .text("Database Url:", text(info.getDataBaseUrl()))
        .text("SFS Url:", text(info.getSFSUrl()));
    general->addLayout(grid);
    for (const auto& [sessionType, names] : info.getMandatoryServices()) {
        general->addWidget(
            createExpander("Madatory Services (" + text(sessionType) + ")", createNameList(textsOf(names, text))));
    }
    general->addStretch(1);

    QScrollArea* additionalArea = nullptr;
    QVBoxLayout* additional = createScrolledColumn(additionalArea, true);
    const auto counted = [](const char* caption, size_t count) {
        return QString(caption) + " (" + QString::number(count) + ")";
    };
    additional->addWidget(createExpander(counted("Debug Services", info.getDebugServices().size()),
                                         createNameList(textsOf(info.getDebugServices(), text))));
    auto* queue = new bv::TreeWidget;
    queue->setColumnCount(2);
    queue->setHeaderLabels({"SessionID", "Emergency"});
    for (const auto& [sessionId, isEmergency] : info.getShutdownQueue()) {
        auto* item = new bv::TreeWidgetItem;
        item->setText(0, text(sessionId));
        item->setText(1, isEmergency ? "true" : "");
        queue->addTopLevelItem(item);
    }
    additional->addWidget(createExpander(counted("Shutdown Queue", info.getShutdownQueue().size()), queue));
    additional->addWidget(createExpander(counted("Shutdown Completed", info.getShutdownCompletedQueue().size()),
                                         createNameList(textsOf(info.getShutdownCompletedQueue(), text))));
    additional->addWidget(
        createExpander(counted("Blocked Ports", info.getBlockedPorts().size()),
                       createNameList(textsOf(info.getBlockedPorts(), [](uint16_t port) { return number(port); }))));
    additional->addStretch(1);

    QScrollArea* sessionsArea = nullptr;
    QVBoxLayout* sessions = createScrolledColumn(sessionsArea, true);
    for (const bv::SSSDebugInfo::SessionInfo& session : info.getSessions()) {
        QScrollArea* sessionArea = nullptr;
        QVBoxLayout* sessionLayout = createScrolledColumn(sessionArea);
        auto* sessionGrid = new QGridLayout;
        Grid rows(sessionGrid);
        rows.text("ID:", text(session.sessionId))
            .text("Type:", text(session.sessionType))
            .text("User Name:", text(session.userName))
            .text("Project Name:", text(session.projectName))
            .text("Collection Name:", text(session.collectionName))
            .text("User Collection:", text(session.userCollection))
            .text("User Credentials Name:", text(session.userCredName));
        // Passwords are never shown readable.
        bv::LineEdit* userPassword = createReadOnlyEdit(text(session.userCredPassword));
        userPassword->setEchoMode(QLineEdit::Password);
        rows.add("User Credentials Password:", userPassword)
            .text("Database Credentials Name:", text(session.dataBaseCredName));
        bv::LineEdit* databasePassword = createReadOnlyEdit(text(session.dataBaseCredPassword));
        databasePassword->setEchoMode(QLineEdit::Password);
        rows.add("Database Credentials Password:", databasePassword)
            .flag("Health Check Running:", session.isHealthCheckRunning)
            .flag("Shutting Down:", session.isShuttingDown);
        sessionLayout->addLayout(sessionGrid);
        sessionLayout->addWidget(new bv::Label("Services:"));
        sessionLayout->addWidget(createSSSServiceTable(session.services, nullptr));
        sessions->addWidget(createExpander("Session { \"ID\": \"" + text(session.sessionId) + "\" }", sessionArea));
    }

    auto* generalGroupLayout = new QVBoxLayout;
    generalGroupLayout->addWidget(generalArea);
    auto* additionalGroupLayout = new QVBoxLayout;
    additionalGroupLayout->addWidget(additionalArea);
    auto* sessionsGroupLayout = new QVBoxLayout;
    sessionsGroupLayout->addWidget(sessionsArea);
    addSection(createExpander(titled("SSS", info.getID(), info.getURL()),
                              createRecordContent({createGroup("General Info", generalGroupLayout),
                                                   createGroup("Additional Info", additionalGroupLayout),
                                                   createGroup("Sessions", sessionsGroupLayout)})));
}

void BackendInfo::slotAddHDS(const bv::HDSDebugInfo& info)
{
    auto* generalLayout = new QGridLayout;
    Grid(generalLayout)
        .text("Url:", text(info.getURL()))
        .text("HSS Url:", text(info.getHSSUrl()))
        .flag("Startup Worker Running:", info.getStartupWorkerRunning())
        .flag("Startup Worker Stopping:", info.getStartupWorkerStopping())
        .close();

    auto* requestedLayout = new QVBoxLayout;
    requestedLayout->addWidget(createHDSServiceTable(info.getRequestedServices(), nullptr));

    QVBoxLayout* directoriesLayout = createTopMarginColumn();
    QScrollArea* directoriesArea = nullptr;
    QVBoxLayout* directories = createScrolledColumn(directoriesArea, true);
    directoriesArea->setMinimumSize(400, 500);
    for (const bv::HDSDebugInfo::SDRInfo& directory : info.getSiteDirectoryServices()) {
        QScrollArea* directoryArea = nullptr;
        QVBoxLayout* directoryLayout = createScrolledColumn(directoryArea);
        directoryLayout->addWidget(new bv::Label("Supported Services:"));
        directoryLayout->addWidget(createNameList(textsOf(directory.supportedServices, text)));
        directoryLayout->addWidget(new bv::Label("Services:"));
        directoryLayout->addWidget(createHDSServiceTable(directory.services, nullptr), 1);
        directories->addWidget(createExpander(titled("SDR", directory.serviceId, directory.url), directoryArea));
    }
    directories->addStretch(1);
    directoriesLayout->addWidget(directoriesArea);

    addSection(createExpander("HDS { \"URL\": \"" + text(info.getURL()) + "\" }",
                              createRecordContent({createGroup("General Info", generalLayout),
                                                   createGroup("Requested Services", requestedLayout),
                                                   createGroup("SDR Info", directoriesLayout)})));
}

void BackendInfo::slotAddSDR(const bv::SDRDebugInfo& info)
{
    auto* generalLayout = new QGridLayout;
    Grid(generalLayout)
        .text("Url:", text(info.getURL()))
        .text("ID:", number(info.getId()))
        .text("HDS Url:", text(info.getHDSURL()))
        .flag("HDS Connected:", info.getHDSConnected())
        .text("Services IP:", text(info.getServicesIPAddress()))
        .text("Last Error:", text(info.getLastError()))
        .flag("Worker Running:", info.getWorkerRunning())
        .text("Check Alive Frequency:", number(info.getServiceCheckAliveFrequency()) + "s")
        .add("Used Ports:", createNameList(textsOf(info.getUsedPorts(), [](uint16_t port) { return number(port); })))
        .close();

    const bv::SDRDebugInfo::ConfigInfo& config = info.getConfig();
    QScrollArea* configArea = nullptr;
    QVBoxLayout* configLayout = createScrolledColumn(configArea);
    auto* configGrid = new QGridLayout;
    Grid(configGrid)
        .flag("Config Imported:", config.configImported)
        .text("Launcher Path:", text(config.launcherPath))
        .text("Services Path:", text(config.servicesLibraryPath))
        .text("Start Workers:", number(config.serviceStartWorkerCount))
        .text("Initialize Workers:", number(config.initializeWorkerCount))
        .text("Default Startup Restarts:", number(config.defaultMaxStartupRestarts))
        .text("Default Crash Restarts:", number(config.defaultMaxCrashRestarts));
    configLayout->addLayout(configGrid);
    configLayout->addWidget(new bv::Label("Supported Services:"));
    std::vector<std::vector<Cell>> supported;
    for (const auto& service : config.supportedServices) {
        supported.push_back({text(service.name), text(service.type), number(service.maxCrashRestarts),
                             number(service.maxStartupRestarts)});
    }
    bv::Table* supportedTable =
        createTable({"Name", "Type", "Crash Restarts", "Startup Restarts"}, supported, "Name", nullptr);
    supportedTable->verticalHeader()->hide();
    configLayout->addWidget(supportedTable, 1);

    QScrollArea* managerArea = nullptr;
    QVBoxLayout* manager = createScrolledColumn(managerArea);
    QWidget* managerContent = managerArea->widget();
    addSDRServiceSection({}, info.getRequestedServices(), 0, manager, managerContent);
    addSDRServiceSection({}, info.getInitializingServices(), 1, manager, managerContent);
    auto* alive = new QWidget;
    auto* aliveLayout = new QVBoxLayout(alive);
    for (const auto& [session, services] : info.getAliveSessions()) {
        addSDRServiceSection(text(session.sessionId), services, 2, aliveLayout, alive);
    }
    manager->addWidget(createExpander("Alive Sessions (" + QString::number(info.getAliveSessions().size()) + ")", alive,
                                      managerContent));
    addSDRServiceSection({}, info.getFailedServices(), 3, manager, managerContent);
    addSDRServiceSection({}, info.getNewStoppingServices(), 4, manager, managerContent);
    addSDRServiceSection({}, info.getStoppingServices(), 5, manager, managerContent);
    manager->addStretch(1);

    auto* configGroupLayout = new QVBoxLayout;
    configGroupLayout->addWidget(configArea);
    auto* managerGroupLayout = new QVBoxLayout;
    managerGroupLayout->addWidget(managerArea);
    addSection(createExpander(
        titled("SDR", info.getId(), info.getURL()),
        createRecordContent({createGroup("General Info", generalLayout), createGroup("Config", configGroupLayout),
                             createGroup("Service Manager", managerGroupLayout)})));
}

void BackendInfo::slotAddService(const std::string& serviceName, const std::string& serviceId,
                                 const std::string& serviceUrl, const std::string& debugInfoJson)
{
    const std::string described =
        "{ \"Name\": \"" + serviceName + "\", \"ID\": \"" + serviceId + "\", \"Url\": \"" + serviceUrl + "\"";
    if (debugInfoJson.empty()) {
        bvtoolkit::api::getGlobalInterface()->log("Backend Info", bvtoolkit::APIInterface::Warning,
                                                  text("No debug information provided " + described + " }"));
        return;
    }
    bv::JsonDocument document;
    if (const rapidjson::ParseResult result = document.parse(debugInfoJson);
        !result || !(document.IsObject() || document.IsArray())) {
        bvtoolkit::api::getGlobalInterface()->log(
            "Backend Info", bvtoolkit::APIInterface::Warning,
            text("Failed to parse service debug information " + described + ", \"Error\": \"" +
                 bv::json::toErrorString(result.Code(), result.Offset()) + "\" }"));
        document = bv::JsonDocument();
    }
    auto* expander = new bv::ExpanderWidget(text("Service " + described + " }"));
    auto* tree = new bv::AdvancedJsonTree(expander);
    tree->setFromJsonDocument(document);
    expander->setWidget(tree);
    addSection(expander);
}
