#pragma once

#include "BVWidgets/PropertyDialogs/PropertyDialog.h"

namespace bv {

/// Gathers the settings of several owners and shows them in one dialog. For the GUI thread only.
///
/// Changes are reported while the dialog is open, in the groups that the owner gave them. Keeping them, and adding
/// the new values here, is the owner's business.
class BV_WIDGETS_EXPORT ApplicationPropertiesManager : public QObject {
    Q_OBJECT

public:
    static ApplicationPropertiesManager& instance();

    /// Merges into what the owner has added before, and refreshes an open dialog.
    void add(const std::string& owner, const PropertyGridCfg& settings);

    /// Forgets the settings of all owners.
    void clear() { m_settings.clear(); }

    /// `Cancel` at once when there is nothing to show, or when the dialog is open already.
    Dialog::DialogResult showDialog();

    /// Null unless it is open.
    const PropertyDialog* getDialog() const { return m_dialog; }

    QString getDialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& title);

    /// Whether `add` also takes over titles, flags, limits and options, and not only values.
    bool getReplaceExistingPropertiesOnMerge() const { return m_replaceOnMerge; }
    void setReplaceExistingPropertiesOnMerge(bool replace) { m_replaceOnMerge = replace; }

    /// The changes made in all dialogs that were confirmed, each below a root group named after its owner.
    std::list<const Property*> getChangedProperties() const;

Q_SIGNALS:
    void propertiesChanged(const std::string& owner, const std::list<const bv::Property*>& properties);
    void propertyDeleteRequested(const std::string& owner, const bv::Property* property);

private Q_SLOTS:
    void slotPropertiesChanged(const std::list<const bv::Property*>& properties);
    void slotPropertyDeleteRequested(const bv::Property* property);

private:
    ApplicationPropertiesManager() = default;

    PropertyDialogCfg buildDialogConfiguration() const;

    /// A copy in its groups, without the outermost one, which names the owner.
    static PropertyWithParents createCleanedSlotProperty(const Property* property, std::string& owner);

    bool m_replaceOnMerge = false;
    std::vector<PropertyWithParents> m_changedProperties;
    std::map<std::string, PropertyGridCfg> m_settings;
    PropertyDialog* m_dialog = nullptr;
    QString m_dialogTitle;
};

} // namespace bv
