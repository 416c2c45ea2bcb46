#pragma once

#include "BVCommunication/Debug/HSSDebugInfo.h"
#include "BVServiceDebugSwitch/Export.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <list>
#include <memory>

class QVBoxLayout;
class SDSSSSEntry;

namespace bv {
class LineEdit;
}

/// Lists the site session services of a hub session service and the services that each starts, with a switch per
/// service that asks its site session service to start it in debug mode.
class BV_SERVICE_DEBUG_SWITCH_EXPORT ServiceDebugSwitch : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    ServiceDebugSwitch();
    ~ServiceDebugSwitch() override;

    QString getToolName() const override { return "Service Debug Switch"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    bv::LineEdit* getUrlEdit() const { return m_url; }
    QWidget* getContainer() const { return m_container; }
    const std::list<std::unique_ptr<SDSSSSEntry>>& getEntries() const { return m_entries; }

public Q_SLOTS:
    void clear();
    void refreshList();
    void fetchCompleted(const std::list<bv::HSSDebugInfo::SSSData>& sites);

private:
    bv::LineEdit* m_url = nullptr;
    QWidget* m_container = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::list<std::unique_ptr<SDSSSSEntry>> m_entries;
};
