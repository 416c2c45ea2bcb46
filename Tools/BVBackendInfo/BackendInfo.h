#pragma once

#include "BVBackendInfo/Export.h"
#include "BVCommunication/Debug/HDSDebugInfo.h"
#include "BVCommunication/Debug/HSSDebugInfo.h"
#include "BVCommunication/Debug/SDRDebugInfo.h"
#include "BVCommunication/Debug/SSSDebugInfo.h"
#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>

class QVBoxLayout;
class QWidget;
namespace bv {
class LineEdit;
class PushButton;
} // namespace bv

/// Gathers the debug information of the back end from a hub session service: its own, that of every site session
/// service, of the hub directory service and of every site directory service, and then that of every running service
/// of every session. Each answer is one section of a scrolling view.
class BV_BACKEND_INFO_EXPORT BackendInfo : public QObject, public bvtoolkit::Tool, public bv::ActionHandler {
    Q_OBJECT

public:
    static constexpr const char* callbackAction = "BackendInfo.AddServiceDebugInfo";

    /// The toolkit's own address, which services answer later.
    explicit BackendInfo(std::function<std::string()> ownUrl = {});
    /// A load that is still going ends without delivering anything.
    ~BackendInfo() override;

    QString getToolName() const override { return "Backend Info"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    void handleAddServiceDebugInfo(bv::JsonDocument& request);

    // For tests.
    bv::LineEdit* getUrlEdit() const { return m_urlEdit; }
    bv::PushButton* getLoadButton() const { return m_loadButton; }
    const std::list<QWidget*>& getSections() const { return m_sections; }
    bool isLoading() const { return m_load != nullptr; }

public Q_SLOTS:
    void slotClear();
    void slotLoad();
    /// The load asks nothing more once its current request has ended.
    void slotCancel();
    void slotAddHSS(const bv::HSSDebugInfo& info);
    void slotAddSSS(const bv::SSSDebugInfo& info);
    void slotAddHDS(const bv::HDSDebugInfo& info);
    void slotAddSDR(const bv::SDRDebugInfo& info);
    void slotAddService(const std::string& serviceName, const std::string& serviceId, const std::string& serviceUrl,
                        const std::string& debugInfoJson);
    void loadWorkerFinished();

private:
    struct Load;

    static void loadWorker(std::shared_ptr<Load> load);
    void addSection(QWidget* section);

    std::function<std::string()> m_ownUrl;
    std::list<QWidget*> m_sections;
    QVBoxLayout* m_sectionsLayout = nullptr;
    bv::LineEdit* m_urlEdit = nullptr;
    bv::PushButton* m_loadButton = nullptr;
    bv::PushButton* m_cancelButton = nullptr;
    bv::PushButton* m_clearButton = nullptr;
    /// The running load, which the worker shares; it never touches the tool itself.
    std::shared_ptr<Load> m_load;
};
