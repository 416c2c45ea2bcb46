#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QObject>
#include <list>
#include <memory>
#include <string>

namespace bv {

class Label;
class Property;
class PropertyGridItem;
class PropertyGroup;

/// The row of one group. It passes on the signals of all rows below it.
class BV_WIDGETS_EXPORT PropertyGridGroup : public QObject, public TreeWidgetItem {
    Q_OBJECT

public:
    explicit PropertyGridGroup(QWidget* parent = nullptr);

    /// Adds the rows of the properties, then those of the child groups that are not empty.
    void setupFromConfig(const PropertyGroup* config);

    /// Puts the widgets of this row and of all below it into the tree, which must hold the row by now.
    void finishSetup();

    /// The name and the title, and with the children also their current values.
    std::unique_ptr<PropertyGroup> createConfiguration(bool includeChildren) const;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    QString getTitle() const;
    void setTitle(const QString& title);

    PropertyGridGroup* getParentPropertyGroup() const { return m_parentGroup; }
    void setParentPropertyGroup(PropertyGridGroup* group) { m_parentGroup = group; }

    PropertyGridGroup* addChildGroup(std::unique_ptr<PropertyGridGroup> group);
    PropertyGridItem* addProperty(std::unique_ptr<PropertyGridItem> item);

    std::list<PropertyGridGroup*> childGroups() const;
    std::list<PropertyGridItem*> childProperties() const;

    /// The first of that name, depth first, or null.
    PropertyGridGroup* findChildGroup(const std::string& name, bool recursive) const;
    PropertyGridItem* findChildProperty(const std::string& name, bool recursive) const;

    /// Shows whether the group is expanded.
    void updateStateIcon();

Q_SIGNALS:
    void itemInputValueChanged(const bv::Property* property);
    void itemDeleteRequested(const bv::Property* property);

private Q_SLOTS:
    void slotColorStyleChanged();

private:
    QWidget* m_parentWidget;
    PropertyGridGroup* m_parentGroup = nullptr;
    std::string m_name;
    OwnedWidget<QWidget> m_titleWidget;
    Label* m_iconLabel;
    Label* m_titleLabel;
};

} // namespace bv
