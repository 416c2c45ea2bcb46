#pragma once

#include "BVCore/Service/ServiceBase.h"
#include "BVServiceDebugSwitch/Export.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Containers/ExpanderWidget.h"

#include <QObject>
#include <QPointer>

#include <list>
#include <string>

class QTreeWidgetItem;

namespace bv {
class TreeWidget;
class TreeWidgetFilter;
} // namespace bv

/// One site session service: a section with a row and a switch for each service that it starts.
class BV_SERVICE_DEBUG_SWITCH_EXPORT SDSSSSEntry : public QObject, public bv::WidgetBase {
    Q_OBJECT

public:
    struct ServiceDebugInfo {
        std::string name;
        bool debug = false;
    };
    using ServiceDebugInfoList = std::list<ServiceDebugInfo>;

    SDSSSSEntry(const bv::ServiceBase& site, QWidget* parent);
    ~SDSSSSEntry() override;

    QWidget* getQWidget() override;
    const QWidget* getQWidget() const override;
    bv::ExpanderWidget* getSection() const { return m_section; }
    bv::TreeWidget* getTree() const;

    /// What a site's "Debug.Info.Get" reply says: every service of its session types once, by name, with the debug
    /// flag of those it starts in debug mode. Empty, with the reason logged, for a reply that is no object.
    static ServiceDebugInfoList readServices(const std::string& reply, const std::string& url);

public Q_SLOTS:
    void refreshData();
    void workerFinished(const ServiceDebugInfoList& services);
    void itemDoubleClicked(QTreeWidgetItem* item, int column);

private:
    bv::ServiceBase m_site;
    /// Guarded: the section goes with the tool's view when the toolkit stops the tool.
    QPointer<bv::ExpanderWidget> m_section;
    bv::TreeWidgetFilter* m_filter = nullptr;
};
