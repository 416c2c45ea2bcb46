/*
 * Lists the site session services known to a hub and creates one SDSSSSEntry for each.
 * refreshList() drops the old entries, locks the URL field and the container, and starts a thread
 * that runs fetchSites(). The result is queued to the GUI thread, where fetchCompleted() builds
 * the entries, starts each one's own fetch and unlocks the widgets. runTool() has to come before
 * the other steps, since it creates the widgets that they use.
 */
#include "BVServiceDebugSwitch/ServiceDebugSwitch.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVServiceDebugSwitch/DebugSwitchRequests.h"
#include "BVServiceDebugSwitch/SDSSSSEntry.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>

#include <thread>

using debugswitch::report;

namespace {

// Read by restoreToolSettings() and written by prepareToolShutdown(); a changed key would lose the
// stored URLs of users.
constexpr char urlKey[] = "ServiceDebugSwitch.HSSUrl";

/// The hub's site session services, or none when it cannot be asked.
std::list<bv::HSSDebugInfo::SSSData> fetchSites(const std::string& url)
{
    // Runs on the worker thread. A failure is reported and gives an empty list, which
    // fetchCompleted() treats like a hub without sites.
    std::string reply;
    if (!debugswitch::send(url, bv::actions::GetDebugInfo, reply)) {
        report(bvtoolkit::APIInterface::Error, QString::fromStdString("Failed to send request to HSS at " + url));
        return {};
    }
    bv::JsonDocument document;
    if (!document.fromJson(reply) || !document.IsObject()) {
        report(bvtoolkit::APIInterface::Error, "Failed to parse HSS response JSON");
        return {};
    }
    bv::HSSDebugInfo info;
    // An exception that left the thread's function would terminate the program.
    try {
        info.setFromJsonObject(document.getConstObject());
    } catch (const std::exception& error) {
        report(bvtoolkit::APIInterface::Error, QString("Failed to parse HSS response JSON: ") + error.what());
        return {};
    }
    return info.getSSSList();
}

} // namespace

ServiceDebugSwitch::ServiceDebugSwitch() = default;

// Defined here because the header only declares SDSSSSEntry, while destroying the unique_ptr list
// needs the complete type.
ServiceDebugSwitch::~ServiceDebugSwitch() = default;

bool ServiceDebugSwitch::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* root = new QWidget;
    content.addView(createCentralWidgetView(root, "Debug Switch"));
    auto* layout = new QVBoxLayout(root);
    auto* row = new QHBoxLayout;
    row->addWidget(new bv::Label("HSS URL:"));
    m_url = new bv::LineEdit;
    m_url->setPlaceholderText("e.g. 127.0.0.1:8091");
    row->addWidget(m_url);
    auto* refresh = new bv::PushButton("Refresh");
    connect(refresh, &QPushButton::clicked, this, &ServiceDebugSwitch::refreshList);
    row->addWidget(refresh);
    row->addStretch();
    layout->addLayout(row);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    m_container = new QWidget;
    scroll->setWidget(m_container);
    layout->addWidget(scroll, 1);
    // Creates the first layout of the container; m_layout is still null at this point, which
    // clear() accepts.
    clear();
    return true;
}

void ServiceDebugSwitch::restoreToolSettings(QSettings& settings)
{
    QString url = settings.value(urlKey, QString()).toString();
    // A stored URL wins. Otherwise both variables are needed, joined as address, colon, port; with
    // just one of them the URL stays empty.
    if (url.isEmpty()) {
        const std::string address = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_SERVICES_ADDRESS");
        const std::string port = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_HSS_PORT");
        if (!address.empty() && !port.empty()) {
            url = QString::fromStdString(address + ":" + port);
        }
    }
    // Without a URL no fetch starts, which spares the user the warning about an empty URL at
    // startup.
    if (!url.isEmpty()) {
        m_url->setText(url);
        refreshList();
    }
}

bool ServiceDebugSwitch::prepareToolShutdown(QSettings& settings)
{
    // The field is null if runTool() has not run. An empty text is stored too, and the next start
    // then looks at the environment variables again.
    if (m_url) {
        settings.setValue(urlKey, m_url->text());
    }
    return true;
}

void ServiceDebugSwitch::clear()
{
    for (const std::unique_ptr<SDSSSSEntry>& entry : m_entries) {
        // Null when the section has already been destroyed with the view.
        if (bv::ExpanderWidget* section = entry->getSection()) {
            section->hide();
        }
    }
    m_entries.clear();
    // A widget can hold only one layout, so the old one has to go before the new one is set. The
    // fresh layout also leaves behind the stretch that fetchCompleted() adds at its end.
    delete m_layout;
    m_layout = new QVBoxLayout(m_container);
}

void ServiceDebugSwitch::refreshList()
{
    // Done before the URL is checked, so an empty URL leaves an empty list rather than the sites
    // of the previous hub.
    clear();
    const QString url = m_url->text();
    if (url.isEmpty()) {
        report(bvtoolkit::APIInterface::Warning, "HSS URL is empty");
        bv::ToolTipHandler::showToolTip(m_url, "Please specify the Hub Session Service URL.",
                                        bv::Alignment::BottomLeft);
        return;
    }
    // Both locks are released in fetchCompleted(), which also runs after a failed fetch.
    m_url->setReadOnly(true);
    m_container->setEnabled(false);
    report(bvtoolkit::APIInterface::Information, "Fetching SSS list from HSS at \"" + url + "\"");
    // The reply comes back on the GUI thread, and only while the tool is there.
    std::thread([tool = QPointer<ServiceDebugSwitch>(this), url = url.toStdString()] {
        std::list<bv::HSSDebugInfo::SSSData> sites = fetchSites(url);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [tool, sites = std::move(sites)] {
                if (tool) {
                    tool->fetchCompleted(sites);
                }
            },
            Qt::QueuedConnection);
    }).detach();
}

void ServiceDebugSwitch::fetchCompleted(const std::list<bv::HSSDebugInfo::SSSData>& sites)
{
    for (const bv::HSSDebugInfo::SSSData& site : sites) {
        const std::string id = std::to_string(site.id);
        // The first argument becomes the title of the section: id 3 gives "SSS 3 (" followed by
        // the URL and ")".
        const bv::ServiceBase record("SSS " + id + " (" + site.url + ")", "SiteSessionService", site.url, site.id);
        auto entry = std::make_unique<SDSSSSEntry>(record, m_container);
        m_layout->addWidget(entry->getQWidget());
        // A lone site is opened at once, as there is nothing to choose from.
        if (sites.size() == 1) {
            entry->getSection()->expand();
        }
        // Each site is asked on its own thread. The call must precede the move below, which leaves
        // the local pointer null.
        entry->refreshData();
        m_entries.push_back(std::move(entry));
    }
    // Takes the spare height, so that collapsed sections stay together at the top.
    m_layout->addStretch();
    m_url->setReadOnly(false);
    m_container->setEnabled(true);
}
