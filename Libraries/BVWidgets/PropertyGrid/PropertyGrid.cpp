/*
 * Fills a tree with a row for each configured group and its properties, reads the current values
 * back from the rows, and turns edits into reports. An edit climbs from its row through the groups
 * to slotPropertyChanged, which either stores a copy in m_changeBuffer or reports it at once
 * together with what is stored there. The button bar is visible while the buffer holds changes,
 * because takeChangeBuffer both empties the one and hides the other. Receivers may refill the grid
 * during a signal, so rows are brought up to date before reporting.
 */
#include "BVWidgets/PropertyGrid/PropertyGrid.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyGrid/ChildRows.h"
#include "BVWidgets/PropertyGrid/PropertyGridGroup.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyGrid/PropertyGridTree.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

namespace bv {

PropertyGrid::PropertyGrid(QWidget* parent)
    : m_mainWidget(new QWidget(parent)), m_tree(new PropertyGridTree(m_mainWidget.get())),
      m_buttonBar(new QWidget(m_mainWidget.get()))
{
    auto* applyButton = new PushButton("Apply", m_buttonBar);
    auto* cancelButton = new PushButton("Cancel", m_buttonBar);
    auto* buttons = new QHBoxLayout(m_buttonBar);
    buttons->addStretch(1);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    m_buttonBar->hide();

    auto* layout = new QVBoxLayout(m_mainWidget.get());
    layout->setContentsMargins({});
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_buttonBar);

    // Both signals share a slot, because the icon is chosen from the state the row has by then.
    connect(m_tree, &TreeWidget::itemExpanded, this, &PropertyGrid::slotItemExpanded);
    connect(m_tree, &TreeWidget::itemCollapsed, this, &PropertyGrid::slotItemExpanded);
    connect(applyButton, &PushButton::clicked, this, &PropertyGrid::applyChanges);
    connect(cancelButton, &PushButton::clicked, this, &PropertyGrid::cancelChanges);
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::setupGridFromConfig(const PropertyGridCfg& config)
{
    clear();
    // clear() lifts its own block on return, so filling needs another: finishSetup expands rows,
    // which would emit itemExpanded. The rows set their icons themselves.
    const QSignalBlocker silence(m_tree);
    // Must follow clear(), which resets the flag.
    m_isModal = config.getIsModal();
    for (const std::unique_ptr<PropertyGroup>& groupConfig : config.getRootGroups()) {
        auto group = std::make_unique<PropertyGridGroup>(m_tree->viewport());
        group->setupFromConfig(groupConfig.get());
        // The group has to be in the tree before finishSetup, which looks up the tree to place its
        // widgets.
        addGroup(std::move(group))->finishSetup();
    }
    static_cast<PropertyGridTree*>(m_tree)->fitNameColumn();
}

PropertyGridCfg PropertyGrid::createGridConfig() const
{
    PropertyGridCfg config;
    for (int index = 0; index < m_tree->topLevelItemCount(); ++index) {
        if (const auto* group = dynamic_cast<PropertyGridGroup*>(m_tree->topLevelItem(index)))
            config.addRootGroup(group->createConfiguration(true));
        else
            BV_LOG_ERROR("Unknown top level item");
    }
    return config;
}

PropertyGridGroup* PropertyGrid::addGroup(std::unique_ptr<PropertyGridGroup> group)
{
    if (group->getName().empty())
        BV_LOG_WARNING("Group name is empty. Group wont be findable trough find group");
    connect(group.get(), &PropertyGridGroup::itemInputValueChanged, this, &PropertyGrid::slotPropertyChanged);
    connect(group.get(), &PropertyGridGroup::itemDeleteRequested, this, &PropertyGrid::propertyDeleteRequested);
    // The tree owns the row from here on, so the pointer is released rather than deleted a second
    // time.
    m_tree->addTopLevelItem(group.get());
    return group.release();
}

PropertyGridGroup* PropertyGrid::findGroup(const std::list<std::string>& path) const
{
    PropertyGridGroup* group = nullptr;
    for (const std::string& name : path) {
        // The invisible root has the top level rows as children, so one search serves all levels.
        // For the path A, B it finds A under the root and then B directly under A. There is no way
        // back: if the first A has no B, a second A is not tried. An empty path gives null.
        const QTreeWidgetItem* parent = group ? group : m_tree->invisibleRootItem();
        group = findChildRow<PropertyGridGroup>(
            *parent, false, [&name](const PropertyGridGroup& row) { return row.getName() == name; });
        if (!group)
            break;
    }
    return group;
}

PropertyGridItem* PropertyGrid::findItem(const std::list<std::string>& groupPath, const std::string& propertyName) const
{
    const PropertyGridGroup* group = findGroup(groupPath);
    return group ? group->findChildProperty(propertyName, false) : nullptr;
}

std::list<PropertyGridItem*> PropertyGrid::getAllItems() const
{
    std::list<PropertyGridItem*> items;
    for (QTreeWidgetItemIterator row(m_tree); *row; ++row) {
        if (auto* item = dynamic_cast<PropertyGridItem*>(*row))
            items.push_back(item);
    }
    return items;
}

void PropertyGrid::focusProperty(const std::list<std::string>& groupPath, const std::string& propertyName)
{
    if (const PropertyGridItem* item = findItem(groupPath, propertyName)) {
        m_tree->scrollToItem(item, QAbstractItemView::EnsureVisible);
        // The input exists, because findChildProperty matches no row without one.
        item->getInput()->focusPropertyInput();
        return;
    }
    std::string path;
    for (const std::string& name : groupPath)
        path += (path.empty() ? "" : "/") + name;
    BV_LOG_ERROR("Property not found { \"Group\": \"" + path + "\", \"Property\": \"" + propertyName + "\" }");
}

void PropertyGrid::finishEditing()
{
    // Each report may lead to a refill.
    QList<QPointer<PropertyInput>> inputs;
    // The pointers are gathered before the first report, as walking the tree while a receiver
    // refills it would touch deleted rows. An input that is deleted meanwhile turns null and is
    // skipped, as is a row that has none.
    for (const PropertyGridItem* item : getAllItems())
        inputs.append(item->getInput());
    for (const QPointer<PropertyInput>& input : inputs) {
        if (input)
            input->finishEditing();
    }
}

QString PropertyGrid::getInputErrorText() const
{
    for (const PropertyGridItem* item : getAllItems()) {
        if (const PropertyInput* input = item->getInput()) {
            if (QString reason = input->getInputErrorText(); !reason.isEmpty())
                return reason;
        }
    }
    return {};
}

void PropertyGrid::clear()
{
    const QSignalBlocker silence(m_tree);
    m_tree->clear();
    m_isModal = false;
    // The result is dropped on purpose: this forgets the changes and hides the buttons.
    takeChangeBuffer();
}

void PropertyGrid::applyChanges()
{
    if (!m_changeBuffer.empty())
        reportChanges(nullptr);
}

void PropertyGrid::cancelChanges()
{
    // The buffer just tells whether there is something to undo. The former values come from the
    // rows, which keep their last accepted property.
    if (takeChangeBuffer().empty())
        return;
    for (PropertyGridItem* item : getAllItems())
        item->revertGroupedChange();
    Q_EMIT temporaryChangesCleared();
}

void PropertyGrid::slotPropertyChanged(const Property* property)
{
    if (property->getPropertyFlags().has(PropertyBase::GroupChanges))
        groupPropertyChange(property);
    else
        reportChanges(property);
}

void PropertyGrid::slotItemExpanded(QTreeWidgetItem* item)
{
    if (auto* group = dynamic_cast<PropertyGridGroup*>(item))
        group->updateStateIcon();
}

void PropertyGrid::groupPropertyChange(const Property* property)
{
    // The property ends with the signal, so a copy is kept. A later edit under the same path
    // replaces the earlier one: values 1 and then 2 leave a single entry with 2.
    m_changeBuffer.insert_or_assign(property->getPropertyPath('/'), property->createCopyWithParents());
    m_buttonBar->show();
    Q_EMIT propertyTemporarlyChanged(property);
}

void PropertyGrid::reportChanges(const Property* property)
{
    // Held here, so that a receiver that refills the grid does not take the properties from the next receiver.
    const ChangeBuffer grouped = takeChangeBuffer();
    // Grouped changes come in the order of their paths, not of the edits, and the direct edit
    // comes last: grouped b, then a, followed by an edit of c, gives a, b, c.
    std::list<const Property*> properties;
    for (const auto& [path, change] : grouped)
        properties.push_back(change.get());
    if (property)
        properties.push_back(property);
    if (!grouped.empty()) {
        // Done before the signal, since a receiver may replace the rows. From now on "Cancel" goes
        // back to these values.
        for (PropertyGridItem* item : getAllItems())
            item->acceptGroupedChange();
    }

    // A receiver may even delete the grid, and then nothing more may be sent from it.
    const QPointer<PropertyGrid> self(this);
    Q_EMIT propertiesChanged(properties);
    if (self && !grouped.empty())
        Q_EMIT temporaryChangesCleared();
}

PropertyGrid::ChangeBuffer PropertyGrid::takeChangeBuffer()
{
    m_buttonBar->hide();
    return std::exchange(m_changeBuffer, {});
}

} // namespace bv
