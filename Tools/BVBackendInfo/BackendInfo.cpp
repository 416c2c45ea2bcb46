/*
 * Shows what the services of a back end report about themselves, starting from the one URL the
 * user enters. slotLoad starts a detached thread, which asks the hub session service, its site
 * session services, the hub directory, its site directories and then the running services of the
 * sessions; the replies name the URLs to ask next. The thread touches no widgets: it hands results
 * to the GUI thread through Load::deliver, and loadWorkerFinished comes last. m_load is set while
 * a load runs. Services that answer later come in through handleAddServiceDebugInfo, independent
 * of any load.
 */
#include "BVBackendInfo/BackendInfo.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include <thread>

namespace {

using enum bvtoolkit::APIInterface::LogType;

// Settings are found by this exact spelling; with another one, a URL saved before would no longer
// be restored.
const QString urlKey = "BackedInfo.HSSUrl";

void say(bvtoolkit::APIInterface::LogType type, const std::string& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Backend Info", type, QString::fromStdString(text));
}

// Declared without a body, so gather compiles only for the records that have names below.
template <typename Record>
struct Kind;
template <>
struct Kind<bv::HSSDebugInfo> {
    static constexpr const char* words = "Hub Session Service";
    static constexpr const char* letters = "HSS";
};
template <>
struct Kind<bv::SSSDebugInfo> {
    static constexpr const char* words = "Site Session Service";
    static constexpr const char* letters = "SSS";
};
template <>
struct Kind<bv::HDSDebugInfo> {
    static constexpr const char* words = "Hub Directory Service";
    static constexpr const char* letters = "HDS";
};
template <>
struct Kind<bv::SDRDebugInfo> {
    static constexpr const char* words = "Site Directory Service";
    static constexpr const char* letters = "SDR";
};

/// Asks a session or directory service for its record. False, with the reason logged, when none came.
template <typename Record>
bool gather(const std::string& url, Record& record)
{
    const std::string k = Kind<Record>::letters;
    say(Information, std::string("Gathering ") + Kind<Record>::words + " information from \"" + url + "\"...");
    std::string reply;
    if (!bv::msg::send("", url, bv::MessageType::Execute,
                       bv::JsonDocument().add("action", bv::actions::GetDebugInfo).toJson(), reply,
                       bv::msg::DefaultTimeout)) {
        say(Error, "Failed to get " + k + " debug information from " + k + " at \"" + url + "\"");
        return false;
    }
    if (reply.empty()) {
        say(Error, "Received empty response from " + k + " at \"" + url + "\"");
        return false;
    }
    bv::JsonDocument document;
    if (!document.fromJson(reply) || !document.IsObject()) {
        say(Error, "Failed to parse " + k + " response from " + k + " at \"" + url + "\".");
        return false;
    }
    record.setFromJsonObject(document.getConstObject());
    return true;
}

} // namespace

/// What one load gathers. The worker owns it with the tool, and hands every result to the GUI thread, where it
/// reaches the tool only while the tool exists.
struct BackendInfo::Load {
    std::string hssUrl;
    // Sent as "Sender.URL", for the services that answer later.
    std::string ownUrl;
    QPointer<BackendInfo> tool;
    // Set by the GUI thread and read by the worker between requests, so a request already sent is
    // still waited for.
    std::atomic<bool> isCancelled = false;
    std::list<bv::HSSDebugInfo> hss;
    std::list<bv::SSSDebugInfo> sss;
    std::list<bv::HDSDebugInfo> hds;
    std::list<bv::SDRDebugInfo> sdr;

    /// Runs the step on the GUI thread, if the tool still exists.
    template <typename Step>
    void deliver(Step step)
    {
        // Queued calls to one receiver run in the order they were posted, so results arrive as
        // they were gathered and the finish comes after them.
        QMetaObject::invokeMethod(
            qApp,
            [tool = tool, step = std::move(step)] {
                // Checked here and not when posting, since the tool may be destroyed while the
                // call waits in the queue.
                if (tool) {
                    step(*tool);
                }
            },
            Qt::QueuedConnection);
    }
};

BackendInfo::BackendInfo(std::function<std::string()> ownUrl) : m_ownUrl(std::move(ownUrl))
{
    connectAction(callbackAction, this, &BackendInfo::handleAddServiceDebugInfo);
}

BackendInfo::~BackendInfo()
{
    if (m_load) {
        // The thread is not joined; its share of the Load keeps the data alive, and steps still
        // queued find the tool gone.
        m_load->isCancelled = true;
    }
}

bool BackendInfo::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    auto* topRow = new QHBoxLayout;
    m_urlEdit = new bv::LineEdit;
    m_loadButton = new bv::PushButton("Load");
    m_cancelButton = new bv::PushButton("Cancel");
    m_clearButton = new bv::PushButton("Clear");
    topRow->addWidget(new bv::Label("HSS URL:"));
    topRow->addWidget(m_urlEdit);
    topRow->addWidget(m_loadButton);
    topRow->addWidget(m_cancelButton);
    topRow->addStretch(1);
    topRow->addWidget(m_clearButton);
    layout->addLayout(topRow);

    auto* scrollArea = new QScrollArea;
    scrollArea->setWidgetResizable(true);
    auto* scrolled = new QWidget;
    auto* scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, 0);
    // The sections have a layout of their own above the stretch, so that those added later stay
    // together at the top.
    m_sectionsLayout = new QVBoxLayout;
    scrolledLayout->addLayout(m_sectionsLayout);
    scrolledLayout->addStretch(1);
    scrollArea->setWidget(scrolled);
    layout->addWidget(scrollArea, 1);

    connect(m_loadButton, &QPushButton::clicked, this, &BackendInfo::slotLoad);
    connect(m_cancelButton, &QPushButton::clicked, this, &BackendInfo::slotCancel);
    connect(m_clearButton, &QPushButton::clicked, this, &BackendInfo::slotClear);
    content.addView(createCentralWidgetView(root, getToolName()));
    return true;
}

void BackendInfo::restoreToolSettings(QSettings& settings)
{
    // Needs the widgets made by runTool; with no URL saved, the field is empty and slotLoad
    // refuses to start.
    m_urlEdit->setText(settings.value(urlKey, QString()).toString());
}

bool BackendInfo::prepareToolShutdown(QSettings& settings)
{
    settings.setValue(urlKey, m_urlEdit->text());
    // Does not wait for the worker, which stops at its next check.
    if (m_load) {
        m_load->isCancelled = true;
    }
    return true;
}

void BackendInfo::slotLoad()
{
    if (m_urlEdit->text().isEmpty()) {
        say(Error, "No HSS URL provided");
        return;
    }
    if (m_load) {
        say(Error, "Loading already in progress");
        return;
    }
    slotClear();
    m_cancelButton->setEnabled(true);
    m_loadButton->setEnabled(false);
    m_clearButton->setEnabled(false);

    m_load = std::make_shared<Load>();
    m_load->hssUrl = m_urlEdit->text().toStdString();
    m_load->ownUrl = m_ownUrl ? m_ownUrl() : std::string();
    m_load->tool = this;
    try {
        // The thread gets a shared_ptr of its own, so the Load stays alive for it even when the
        // tool has let go of m_load.
        std::thread(&BackendInfo::loadWorker, m_load).detach();
    } catch (const std::exception& error) {
        say(Error, std::string("Failed to start loading: ") + error.what());
        // With no thread to deliver the finish, it is called directly, to release m_load and the
        // buttons.
        loadWorkerFinished();
    }
}

void BackendInfo::slotCancel()
{
    if (m_load) {
        m_load->isCancelled = true;
    }
}

void BackendInfo::loadWorker(std::shared_ptr<Load> load)
{
    // Every way out of the worker must go through this; otherwise m_load would stay set and
    // slotLoad would refuse each later load.
    const auto finish = [&] { load->deliver([](BackendInfo& tool) { tool.loadWorkerFinished(); }); };
    // An exception that left the thread's function would end the process, so both handlers log it
    // and go on to finish.
    try {
        bv::HSSDebugInfo hss;
        // Without the hub's record there are no further URLs to ask, so the load ends.
        if (load->isCancelled || !gather(load->hssUrl, hss)) {
            finish();
            return;
        }
        load->hss.push_back(hss);
        load->deliver([hss](BackendInfo& tool) { tool.slotAddHSS(hss); });

        for (const bv::HSSDebugInfo::SSSData& site : hss.getSSSList()) {
            bv::SSSDebugInfo sss;
            // A site that fails is skipped and the others are still asked; after a cancel the loop
            // runs out without sending.
            if (!load->isCancelled && gather(site.url, sss)) {
                load->sss.push_back(sss);
                load->deliver([sss](BackendInfo& tool) { tool.slotAddSSS(sss); });
            }
        }

        bv::HDSDebugInfo hds;
        // A failure here ends the load, and the services in the sessions are not asked either.
        if (load->isCancelled || !gather(hss.getHubDirectoryUrl(), hds)) {
            finish();
            return;
        }
        load->hds.push_back(hds);
        load->deliver([hds](BackendInfo& tool) { tool.slotAddHDS(hds); });

        for (const bv::HDSDebugInfo::SDRInfo& directory : hds.getSiteDirectoryServices()) {
            bv::SDRDebugInfo sdr;
            if (!load->isCancelled && gather(directory.url, sdr)) {
                load->sdr.push_back(sdr);
                load->deliver([sdr](BackendInfo& tool) { tool.slotAddSDR(sdr); });
            }
        }

        // One text serves all services. The callback action is the one the constructor connected,
        // so later answers reach handleAddServiceDebugInfo.
        const std::string request = bv::JsonDocument()
                                        .add("action", bv::actions::GetDebugInfo)
                                        .add("CallbackAction", std::string(callbackAction))
                                        .add("Sender.URL", load->ownUrl)
                                        .toJson();
        // Two site records with one session each, of three services with one stopped, give 2 x 1 x
        // 2 = 4 requests.
        for (const bv::SSSDebugInfo& sss : load->sss) {
            for (const bv::SSSDebugInfo::SessionInfo& session : sss.getSessions()) {
                for (const bv::SSSDebugInfo::ServiceInfo& service : session.services) {
                    if (!service.isRunning || load->isCancelled) {
                        continue;
                    }
                    const std::string id = std::to_string(service.id);
                    say(Information, "Gathering Service information { \"ServiceName\": \"" + service.name +
                                         "\", \"Url\": \"" + service.url + "\" }...");
                    std::string reply;
                    if (!bv::msg::send("", service.url, bv::MessageType::Execute, request, reply,
                                       bv::msg::DefaultTimeout, bv::msg::LogRequest)) {
                        say(Error, "Failed to get Service debug information from Service at \"" + service.url + "\"");
                        continue;
                    }
                    const bv::ReturnMessage answer = bv::ReturnMessage::fromJson(reply);
                    if (answer.getStatus() != bv::ReturnMessage::Ok) {
                        say(Error, "Service at \"" + service.url + "\" returned error: " + answer.getWhat());
                        continue;
                    }
                    // Anything else is answered later, through the callback.
                    if (const std::string& text = answer.getWhat(); !text.empty() && text.front() == '{') {
                        load->deliver([name = service.name, id, url = service.url, text](BackendInfo& tool) {
                            tool.slotAddService(name, id, url, text);
                        });
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        say(Error, std::string("Loading the back end's information failed: ") + error.what());
    } catch (...) {
        say(Error, "Loading the back end's information failed");
    }
    finish();
}

void BackendInfo::loadWorkerFinished()
{
    // Drops the tool's share of the Load and lets slotLoad start again. Also reached after a
    // cancel or a failure.
    m_load.reset();
    m_cancelButton->setEnabled(false);
    m_loadButton->setEnabled(true);
    m_clearButton->setEnabled(true);
    say(Information, "Getting Backend data worker finished");
}

void BackendInfo::slotClear()
{
    for (QWidget* section : m_sections) {
        section->hide();
        m_sectionsLayout->removeWidget(section);
        delete section;
    }
    m_sections.clear();
}

void BackendInfo::addSection(QWidget* section)
{
    m_sectionsLayout->addWidget(section);
    // The list is what slotClear goes by; a section that is only in the layout would never be
    // removed.
    m_sections.push_back(section);
}

void BackendInfo::handleAddServiceDebugInfo(bv::JsonDocument& request)
{
    // Answers that come before runTool has made the layout are dropped.
    if (!m_sectionsLayout) {
        return;
    }
    const std::string name = bv::json::getString(request, "Service.Name", "");
    const std::string id = bv::json::getString(request, "Service.ID", "");
    const std::string url = bv::json::getString(request, "Service.URL", "");
    const std::string data = bv::json::getString(request, "Data", "");
    if (data.empty()) {
        say(Error, "Received empty debug information from Service { \"ServiceName\": \"" + name + "\", \"Url\": \"" +
                       url + "\" }");
        return;
    }
    // Not tied to m_load, so an answer that comes after the load has finished still gets through.
    // With the tool as context, Qt drops the call if the tool is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, name, id, url, data] { slotAddService(name, id, url, data); }, Qt::QueuedConnection);
}
