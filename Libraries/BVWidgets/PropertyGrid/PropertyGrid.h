#pragma once

#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyWithParents.h"
#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QObject>
#include <QWidget>
#include <list>
#include <map>

class QTreeWidgetItem;

namespace bv {

class PropertyGridGroup;
class PropertyGridItem;
class TreeWidget;

/// Shows groups of properties as an editable tree, and reports each edit.
///
/// Edits of properties that are flagged `GroupChanges` are only announced as temporary. They are reported together on
/// "Apply" or with the next edit of another property, and are undone by "Cancel".
///
/// A property sent with a signal sits in empty copies of its groups, and ends when the signal returns. A receiver may
/// refill the grid.
class BV_WIDGETS_EXPORT PropertyGrid : public QObject, public WidgetBase {
    Q_OBJECT

public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    QWidget* getQWidget() override { return m_mainWidget.get(); }
    const QWidget* getQWidget() const override { return m_mainWidget.get(); }
    TreeWidget* getTreeWidget() const { return m_tree; }

    /// Replaces the whole content, and sends no signal.
    void setupGridFromConfig(const PropertyGridCfg& config);

    /// What is shown, with the current values.
    PropertyGridCfg createGridConfig() const;

    PropertyGridGroup* addGroup(std::unique_ptr<PropertyGridGroup> group);

    /// A path starts with the name of a root group, and takes the first namesake at each level. Null when there is
    /// none.
    PropertyGridGroup* findGroup(const std::string& name) const { return findGroup(std::list{name}); }
    PropertyGridGroup* findGroup(const std::list<std::string>& path) const;
    PropertyGridItem* findItem(const std::string& groupName, const std::string& propertyName) const
    {
        return findItem(std::list{groupName}, propertyName);
    }
    PropertyGridItem* findItem(const std::list<std::string>& groupPath, const std::string& propertyName) const;

    /// Depth first.
    std::list<PropertyGridItem*> getAllItems() const;

    void focusProperty(const std::string& groupName, const std::string& propertyName)
    {
        focusProperty(std::list{groupName}, propertyName);
    }
    void focusProperty(const std::list<std::string>& groupPath, const std::string& propertyName);

    /// Ends an edit that is under way, and sends what the inputs have still to report now.
    void finishEditing();

    /// Why the first input that holds a refused text refuses it, naming its property; empty while every input holds a
    /// value.
    QString getInputErrorText() const;

    /// Only stored: a modal grid belongs to an operation in progress, not to the selection.
    bool getIsModal() const { return m_isModal; }
    void setIsModal(bool isModal) { m_isModal = isModal; }

Q_SIGNALS:
    void temporaryChangesCleared();
    void propertiesChanged(const std::list<const bv::Property*>& properties);
    void propertyTemporarlyChanged(const bv::Property* property);
    void propertyDeleteRequested(const bv::Property* property);

public Q_SLOTS:
    /// Also ends the modal state and forgets grouped changes. Sends no signal.
    void clear();

    void applyChanges();
    void cancelChanges();

private Q_SLOTS:
    void slotPropertyChanged(const bv::Property* property);
    void slotItemExpanded(QTreeWidgetItem* item);

private:
    /// By property path.
    using ChangeBuffer = std::map<std::string, PropertyWithParents>;

    void groupPropertyChange(const Property* property);

    /// Reports the grouped changes, followed by the property if there is one.
    void reportChanges(const Property* property);

    ChangeBuffer takeChangeBuffer();

    OwnedWidget<QWidget> m_mainWidget;
    TreeWidget* m_tree;
    QWidget* m_buttonBar;
    bool m_isModal = false;
    ChangeBuffer m_changeBuffer;
};

} // namespace bv
