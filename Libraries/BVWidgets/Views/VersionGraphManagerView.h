/*
 * Shows a version graph manager in a dockable view, which has to own both the manager object and
 * the root widget that it provides.
 */
#pragma once

#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class BV_WIDGETS_EXPORT VersionGraphManagerView : public WidgetView {
public:
    explicit VersionGraphManagerView(QWidget* parent = nullptr) : VersionGraphManagerView(nullptr, parent) {}

    /// Takes the manager over, or creates one.
    VersionGraphManagerView(VersionGraphManager* manager, QWidget* parent)
        : WidgetView(WidgetViewBase::ViewType::Version, parent), m_manager(manager ? manager : new VersionGraphManager)
    {
        // As a child of the view, the manager is deleted by the view's destructor. Its root widget
        // goes into the dock and is held there through a guarded pointer.
        m_manager->setParent(this);
        addWidgetInterfaceToDock(m_manager);
    }

    QWidget* getViewWidget() override { return m_manager->getQWidget(); }
    VersionGraphManager* getVersionGraphManager() const { return m_manager; }

private:
    VersionGraphManager* m_manager;
};

} // namespace bv
