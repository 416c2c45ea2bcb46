/*
 * Shows one site session service as an expandable section whose tree holds a row with a debug
 * switch for each of its services. refreshData() empties and disables the tree, then a detached
 * thread asks the site and turns the reply into a list with readServices(). A call queued to the
 * GUI thread hands that list to workerFinished(), which adds the rows and enables the tree again.
 * A disabled tree therefore means that a fetch is under way. The entry owns its section, but the
 * section may be destroyed first.
 */
#include "BVServiceDebugSwitch/SDSSSSEntry.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Debug/SSSDebugInfo.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVServiceDebugSwitch/DebugSwitchRequests.h"
#include "BVServiceDebugSwitch/SDSServiceEntry.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>

#include <set>
#include <thread>

using debugswitch::report;

// m_site is a copy, so the caller may pass a local record, as ServiceDebugSwitch::fetchCompleted()
// does.
SDSSSSEntry::SDSSSSEntry(const bv::ServiceBase& site, QWidget* parent)
    : m_site(site), m_section(new bv::ExpanderWidget(QString::fromStdString(site.getServiceName()), parent))
{
    auto* content = new QWidget;
    content->setMinimumHeight(600);
    auto* layout = new QVBoxLayout(content);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* refresh = new bv::PushButton("Refresh " + QString::fromStdString(site.getServiceName()));
    connect(refresh, &QPushButton::clicked, this, &SDSSSSEntry::refreshData);
    row->addWidget(refresh);
    layout->addLayout(row);
    m_filter = new bv::TreeWidgetFilter(content);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_filter->setParent(this);
    layout->addWidget(m_filter->getQWidget(), 1);
    bv::TreeWidget* tree = getTree();
    tree->setColumnCount(3);
    tree->setHeaderLabels({"Name", "", ""});
    tree->setRootIsDecorated(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The empty third column takes the spare width, which keeps each switch right beside its name.
    tree->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_section->setWidget(content);
}

SDSSSSEntry::~SDSSSSEntry()
{
    // The pointer is null when the section has already gone with its view, and deleting null does
    // nothing.
    delete m_section.data();
}

QWidget* SDSSSSEntry::getQWidget()
{
    return m_section;
}

const QWidget* SDSSSSEntry::getQWidget() const
{
    return m_section;
}

bv::TreeWidget* SDSSSSEntry::getTree() const
{
    return m_filter->getTreeWidget();
}

SDSSSSEntry::ServiceDebugInfoList SDSSSSEntry::readServices(const std::string& reply, const std::string& url)
{
    bv::JsonDocument document;
    if (!document.fromJson(reply) || !document.IsObject()) {
        report(bvtoolkit::APIInterface::Error, QString::fromStdString("Failed to parse response from SSS at " + url));
        return {};
    }
    bv::SSSDebugInfo info;
    // This runs on the worker thread, where an exception that escaped would end the whole program.
    try {
        info.setFromJsonObject(document.getConstObject());
    } catch (const std::exception& error) {
        report(bvtoolkit::APIInterface::Error,
               QString::fromStdString("Failed to parse response from SSS at " + url + ": " + error.what()));
        return {};
    }
    const std::set<std::string> debug(info.getDebugServices().begin(), info.getDebugServices().end());
    // The set merges names that occur under several session types. With Development {Modeler,
    // Mesher}, Electrostatics {Mesher, Solver} and debug services {Modeler, NotStarted}, the
    // result is Mesher off, Modeler on, Solver off; NotStarted is dropped because no session type
    // lists it.
    std::set<std::string> all;
    for (const auto& [sessionType, names] : info.getMandatoryServices()) {
        all.insert(names.begin(), names.end());
    }
    ServiceDebugInfoList services;
    for (const std::string& name : all) {
        services.push_back({name, debug.contains(name)});
    }
    return services;
}

void SDSSSSEntry::refreshData()
{
    getTree()->clear();
    getTree()->setEnabled(false);
    // Read here on the GUI thread, so that the worker has its own copy and needs no access to
    // m_site.
    const std::string url = m_site.getServiceURL();
    report(bvtoolkit::APIInterface::Information,
           QString::fromStdString("Fetching service information from SSS at \"" + url + "\""));
    // An entry that is cleared meanwhile gets nothing; the worker touches none of its members.
    std::thread([entry = QPointer<SDSSSSEntry>(this), url] {
        std::string reply;
        ServiceDebugInfoList services;
        if (debugswitch::send(url, bv::actions::GetDebugInfo, reply)) {
            services = readServices(reply, url);
        } else {
            report(bvtoolkit::APIInterface::Error, QString::fromStdString("Failed to send request to SSS at " + url));
        }
        // Queued to the application object because the entry may be gone by now. This also happens
        // after a failure, with an empty list, so the tree does not stay disabled.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [entry, services = std::move(services)] {
                if (entry) {
                    entry->workerFinished(services);
                }
            },
            Qt::QueuedConnection);
    }).detach();
}

void SDSSSSEntry::workerFinished(const ServiceDebugInfoList& services)
{
    for (const ServiceDebugInfo& service : services) {
        // The row adds itself to the tree, which then owns it.
        new SDSServiceEntry(getTree(), m_site.getServiceURL(), service.name, service.debug);
    }
    getTree()->sortItems(0, Qt::AscendingOrder);
    getTree()->setEnabled(true);
}

void SDSSSSEntry::itemDoubleClicked(QTreeWidgetItem* item, int)
{
    // This only moves the switch; the request to the site follows from the switch's own signal.
    if (auto* service = dynamic_cast<SDSServiceEntry*>(item)) {
        service->toggle();
    } else {
        report(bvtoolkit::APIInterface::Warning, "Double clicked item is not of type SDSServiceEntry");
    }
}
