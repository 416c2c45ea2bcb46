#pragma once

#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Properties/PropertyWithParents.h"
#include "BVWidgets/Dialogs/Dialog.h"

#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace bv {

class Label;
class PropertyGrid;
class TreeWidgetFilter;

/// Edits groups of properties page by page: a tree of the groups beside a grid that shows the selected one.
///
/// Leaving a page or confirming the dialog ends the edit that is under way and applies grouped changes; a text that a
/// field of the page refuses keeps the dialog open, with the reason under the grid. The filter
/// above the tree finds groups by their titles: the grid shows the selected one while it is found, or else the first
/// found, and nothing when none is.
class BV_WIDGETS_EXPORT PropertyDialog : public Dialog {
    Q_OBJECT

public:
    explicit PropertyDialog(const PropertyDialogCfg& config, QWidget* parent = nullptr);
    ~PropertyDialog() override;

    /// Replaces the groups. The selection and the scroll position stay if the selected group is still there.
    void setupFromConfiguration(const PropertyDialogCfg& config);

    /// All groups, with the edits made on any page.
    PropertyDialogCfg createConfiguration() const;

    /// Every reported change in its order, each in empty copies of its groups. They end with the dialog.
    std::list<const Property*> getChangedProperties() const;

    const PropertyGrid* getPropertyGrid() const { return m_grid.get(); }
    void setConfirmButtonEnabled(bool enabled);

    /// Free for the caller's use. An unknown key is logged and gives an invalid variant.
    void addData(const QString& key, const QVariant& value) { m_data[key] = value; }
    QVariant getData(const QString& key) const;

Q_SIGNALS:
    void propertiesChanged(const std::list<const bv::Property*>& properties);
    void propertyDeleteRequested(const bv::Property* property);
    void propertyGridRefreshed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void slotConfirm();
    void slotTreeSelectionChanged();
    void slotPropertiesChanged(const std::list<const bv::Property*>& properties);
    void slotSearchChanged(const QString& text);
    void slotSearchCleared();

private:
    void iniGroup(QTreeWidgetItem& parentEntry, PropertyGroup& group);
    void finishPage();
    void showSelectedPage();
    /// Selects a page that the filter found, keeping the selected one while it is found.
    void showSearchResult();
    void keepEdit(const Property& edited);

    PropertyGridCfg m_content;
    std::map<const QTreeWidgetItem*, PropertyGroup*> m_pages;
    PropertyGroup* m_shownGroup = nullptr;
    /// Empty when nothing is searched for.
    QString m_searchText;
    std::map<QString, QVariant> m_data;
    std::vector<PropertyWithParents> m_changedProperties;
    std::unique_ptr<TreeWidgetFilter> m_navigation;
    std::unique_ptr<PropertyGrid> m_grid;
    PushButton* m_confirmButton;
    /// Why a text on the page is refused, while the dialog stays open for it.
    Label* m_refusal;
};

} // namespace bv
