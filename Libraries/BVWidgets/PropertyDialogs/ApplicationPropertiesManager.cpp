/*
 * Keeps the settings of each owner apart and builds one dialog from them, with a root group for
 * every owner that has settings. Edits travel the other way: the dialog's signals bring properties
 * below their owner's group, which is cut off and passed on as a separate argument. `m_dialog`
 * points at the running dialog, so that settings and titles set meanwhile reach it.
 */
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"

#include "BVCore/Logging/Log.h"

#include <QScopedValueRollback>

namespace bv {

ApplicationPropertiesManager& ApplicationPropertiesManager::instance()
{
    static ApplicationPropertiesManager manager;
    return manager;
}

void ApplicationPropertiesManager::add(const std::string& owner, const PropertyGridCfg& settings)
{
    PropertyBase::MergeFlags flags = PropertyBase::MergeValues | PropertyBase::AddMissing;
    flags.set(PropertyBase::MergeConfig, m_replaceOnMerge);
    // The first call for an owner creates its empty entry here, and the merge then adds everything
    // as missing.
    m_settings[owner].mergeWith(settings, flags);
    if (m_dialog)
        m_dialog->setupFromConfiguration(buildDialogConfiguration());
}

Dialog::DialogResult ApplicationPropertiesManager::showDialog()
{
    const PropertyDialogCfg config = buildDialogConfiguration();
    if (m_dialog || config.getGridConfig().isEmpty())
        return Dialog::Cancel;

    PropertyDialog dialog(config);
    // Declared after the dialog and so destroyed before it: `m_dialog` is null again by the time
    // the dialog goes, on every way out.
    const QScopedValueRollback<PropertyDialog*> current(m_dialog, &dialog);
    dialog.setWindowTitle(m_dialogTitle);
    connect(&dialog, &PropertyDialog::propertiesChanged, this, &ApplicationPropertiesManager::slotPropertiesChanged);
    connect(&dialog, &PropertyDialog::propertyDeleteRequested, this,
            &ApplicationPropertiesManager::slotPropertyDeleteRequested);

    const Dialog::DialogResult result = dialog.showDialog();
    // A cancelled dialog may already have reported edits through the signals, but it adds nothing
    // to this list.
    if (result == Dialog::Ok) {
        for (const Property* property : dialog.getChangedProperties())
            m_changedProperties.push_back(property->createCopyWithParents());
    }
    return result;
}

void ApplicationPropertiesManager::setDialogTitle(const QString& title)
{
    m_dialogTitle = title;
    if (m_dialog)
        m_dialog->setWindowTitle(title);
}

std::list<const Property*> ApplicationPropertiesManager::getChangedProperties() const
{
    std::list<const Property*> properties;
    for (const PropertyWithParents& change : m_changedProperties)
        properties.push_back(change.get());
    return properties;
}

void ApplicationPropertiesManager::slotPropertiesChanged(const std::list<const Property*>& properties)
{
    // A page shows the groups of one owner only.
    std::string owner;
    std::vector<PropertyWithParents> copies;
    std::list<const Property*> cleaned;
    // The listed pointers belong to `copies`, which ends with this slot. A receiver that wants to
    // keep a property must copy it.
    for (const Property* property : properties)
        cleaned.push_back(copies.emplace_back(createCleanedSlotProperty(property, owner)).get());
    Q_EMIT propertiesChanged(owner, cleaned);
}

void ApplicationPropertiesManager::slotPropertyDeleteRequested(const Property* property)
{
    std::string owner;
    const PropertyWithParents cleaned = createCleanedSlotProperty(property, owner);
    Q_EMIT propertyDeleteRequested(owner, cleaned.get());
}

PropertyDialogCfg ApplicationPropertiesManager::buildDialogConfiguration() const
{
    PropertyDialogCfg config;
    for (const auto& [owner, settings] : m_settings) {
        if (settings.isEmpty())
            continue;
        // The extra level keeps groups of the same name apart when they come from different
        // owners.
        PropertyGroup* ownerGroup = config.addRootGroup(owner);
        for (const std::unique_ptr<PropertyGroup>& group : settings.getRootGroups()) {
            if (!group->isEmpty())
                ownerGroup->addChildGroup(group->createCopy());
        }
    }
    return config;
}

PropertyWithParents ApplicationPropertiesManager::createCleanedSlotProperty(const Property* property,
                                                                            std::string& owner)
{
    PropertyWithParents copy = property->createCopyWithParents();
    PropertyGroup* root = copy->getRootGroup();
    if (!root || root->getChildGroups().empty()) {
        BV_LOG_ERROR("Data mismatch");
        return copy;
    }
    owner = root->getName();
    // For a property at app > Plot > width, the owner becomes "app" and the group Plot is taken
    // out of the copy. `ownersRoot` then owns that group only until the return, so the result has
    // to be a second copy, with Plot as its root.
    const std::unique_ptr<PropertyGroup> ownersRoot = root->forgetChildGroup(root->getChildGroups().front().get());
    return copy->createCopyWithParents();
}

} // namespace bv
