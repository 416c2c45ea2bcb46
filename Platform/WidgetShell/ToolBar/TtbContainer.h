#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

#include <QPointer>

class QAction;
class QToolButton;

namespace tt {
class Group;
class Page;
class SubGroup;
} // namespace tt

namespace wsk {

/// A page, group or sub-group of the main window's tab tool bar. Controls added to it become its widget's children.
class BV_WIDGET_SHELL_EXPORT aTtbContainer : public aObject {
public:
    using aObject::aObject;
    ~aTtbContainer() override;

    QWidget* getWidget() override { return m_widget; }
    const QString& getText() const { return m_text; }

    virtual void addChild(aObject& child) = 0;

protected:
    QPointer<QWidget> m_widget;
    QString m_text;
};

class BV_WIDGET_SHELL_EXPORT aTtbPage : public aTtbContainer {
public:
    aTtbPage(UID uid, UID creator, tt::Page* page, const QString& text);

    tt::Page* getPage() const;
    void addChild(aObject& child) override;
};

class BV_WIDGET_SHELL_EXPORT aTtbGroup : public aTtbContainer {
public:
    aTtbGroup(UID uid, UID creator, tt::Group* group, const QString& text);

    tt::Group* getGroup() const;
    void addChild(aObject& child) override;

    /// A large button for an action that someone else owns.
    QToolButton* addAction(QAction* action);
};

class BV_WIDGET_SHELL_EXPORT aTtbSubGroup : public aTtbContainer {
public:
    aTtbSubGroup(UID uid, UID creator, tt::SubGroup* subGroup, const QString& text);

    tt::SubGroup* getSubGroup() const;
    void addChild(aObject& child) override;
};

} // namespace wsk
