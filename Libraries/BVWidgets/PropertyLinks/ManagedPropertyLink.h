#pragma once

#include "BVWidgets/PropertyLinks/WidgetPropertyManager.h"

#include <QObject>

namespace bv {

/// The base of objects that are attached to a property manager for as long as they live.
class BV_WIDGETS_EXPORT ManagedPropertyLink : public QObject {
    Q_OBJECT

public:
    explicit ManagedPropertyLink(WidgetPropertyManager* manager) : m_manager(manager)
    {
        manager->addPropertyLink(this);
    }
    ~ManagedPropertyLink() override
    {
        if (m_manager)
            m_manager->forgetPropertyLink(this);
    }

    /// Null once the manager has ended.
    WidgetPropertyManager* getWidgetPropertyManager() const { return m_manager; }

private:
    friend class WidgetPropertyManager;

    WidgetPropertyManager* m_manager;
};

} // namespace bv
