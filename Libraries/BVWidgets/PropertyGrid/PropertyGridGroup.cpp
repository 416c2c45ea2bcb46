/*
 * Forms a group's row in the property tree, with a title widget, child rows and the way back to a
 * configuration. Setup has two stages: setupFromConfig builds the rows without needing a tree, and
 * finishSetup places their widgets once the top row is in one. Signals from property rows are
 * passed from group to group up to the root group, while the parent pointers set on adding let a
 * row find its enclosing groups.
 */
#include "BVWidgets/PropertyGrid/PropertyGridGroup.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/PropertyGrid/ChildRows.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyGrid/RowIcon.h"
#include "BVWidgets/Style/CurrentBrush.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QHBoxLayout>

namespace bv {

PropertyGridGroup::PropertyGridGroup(QWidget* parent)
    : m_parentWidget(parent), m_titleWidget(new QWidget(parent)), m_iconLabel(new Label(m_titleWidget.get())),
      m_titleLabel(new Label(m_titleWidget.get()))
{
    // Clicking a group title leaves the selection alone, as the row cannot be selected.
    setFlags(flags() & ~Qt::ItemIsSelectable);
    m_titleWidget->setObjectName("PropertyGridGroupTitleLayoutW");
    m_iconLabel->setObjectName("PropertyGridGroupTitleIconLabel");
    m_titleLabel->setObjectName("PropertyGridGroupTitleLabel");
    // Titles come from the configuration, so characters that look like markup are shown as they
    // are.
    m_titleLabel->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(m_titleWidget.get());
    layout->setContentsMargins({});
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel, 1);

    // The signal tells of later changes of style, so the first colours and icon are set by hand.
    slotColorStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &PropertyGridGroup::slotColorStyleChanged);
}

void PropertyGridGroup::setupFromConfig(const PropertyGroup* config)
{
    m_name = config->getName();
    setTitle(QString::fromStdString(config->getTitle()));
    for (const std::unique_ptr<Property>& property : config->getProperties())
        addProperty(std::make_unique<PropertyGridItem>(m_parentWidget))->setupFromConfig(property.get());
    for (const std::unique_ptr<PropertyGroup>& group : config->getChildGroups()) {
        // A group skipped here has no row, so createConfiguration does not give it back either.
        if (!group->isEmpty())
            addChildGroup(std::make_unique<PropertyGridGroup>(m_parentWidget))->setupFromConfig(group.get());
    }
}

void PropertyGridGroup::finishSetup()
{
    // treeWidget() is null until the row or one of its ancestors is added to a tree. The call then
    // logs an error and places nothing.
    auto* tree = dynamic_cast<TreeWidget*>(treeWidget());
    if (!tree) {
        BV_LOG_ERROR("Tree cast failed");
        return;
    }
    // Expanding has no effect outside a tree, so it waits until now. The icon is updated directly,
    // because the grid blocks the tree's signals while it fills the rows.
    setExpanded(childCount() > 0);
    updateStateIcon();
    tree->setItemWidget(this, 0, m_titleWidget.get());
    for (int index = 0; index < childCount(); ++index) {
        if (auto* item = dynamic_cast<PropertyGridItem*>(child(index)))
            item->finishSetup();
        else if (auto* group = dynamic_cast<PropertyGridGroup*>(child(index)))
            group->finishSetup();
        else
            BV_LOG_ERROR("Unknown tree item");
    }
}

std::unique_ptr<PropertyGroup> PropertyGridGroup::createConfiguration(bool includeChildren) const
{
    auto config = std::make_unique<PropertyGroup>(m_name, getTitle().toStdString());
    // Property rows use this short form to build the empty copies of their groups that go along
    // with a signal.
    if (!includeChildren)
        return config;
    for (const PropertyGridItem* item : childProperties()) {
        // The value lives in the input, so a row without one adds nothing to the result.
        if (item->getInput())
            config->addProperty(item->getInput()->createPropertyConfiguration());
    }
    for (const PropertyGridGroup* group : childGroups())
        config->addChildGroup(group->createConfiguration(true));
    return config;
}

QString PropertyGridGroup::getTitle() const
{
    return m_titleLabel->text();
}

void PropertyGridGroup::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setToolTip(title);
}

PropertyGridGroup* PropertyGridGroup::addChildGroup(std::unique_ptr<PropertyGridGroup> group)
{
    group->setParentPropertyGroup(this);
    // Signals are chained to signals: an edit in group B inside group A goes from the row to B,
    // then to A, whose signal the grid receives.
    connect(group.get(), &PropertyGridGroup::itemInputValueChanged, this, &PropertyGridGroup::itemInputValueChanged);
    connect(group.get(), &PropertyGridGroup::itemDeleteRequested, this, &PropertyGridGroup::itemDeleteRequested);
    // The parent row takes ownership, hence the release below.
    addChild(group.get());
    return group.release();
}

PropertyGridItem* PropertyGridGroup::addProperty(std::unique_ptr<PropertyGridItem> item)
{
    // Needed before the row sends anything, because it follows this pointer to name its groups in
    // the signal.
    item->setParentPropertyGroup(this);
    connect(item.get(), &PropertyGridItem::inputValueChanged, this, &PropertyGridGroup::itemInputValueChanged);
    connect(item.get(), &PropertyGridItem::deleteRequested, this, &PropertyGridGroup::itemDeleteRequested);
    addChild(item.get());
    return item.release();
}

std::list<PropertyGridGroup*> PropertyGridGroup::childGroups() const
{
    return getChildRows<PropertyGridGroup>(*this);
}

std::list<PropertyGridItem*> PropertyGridGroup::childProperties() const
{
    return getChildRows<PropertyGridItem>(*this);
}

PropertyGridGroup* PropertyGridGroup::findChildGroup(const std::string& name, bool recursive) const
{
    // With recursive set, a child is tested before the rows below it, and those before its next
    // sibling. So a namesake deep in the first child wins over the second child itself.
    return findChildRow<PropertyGridGroup>(*this, recursive,
                                           [&name](const PropertyGridGroup& group) { return group.getName() == name; });
}

PropertyGridItem* PropertyGridGroup::findChildProperty(const std::string& name, bool recursive) const
{
    return findChildRow<PropertyGridItem>(*this, recursive, [&name](const PropertyGridItem& item) {
        // The name is read from the input's data, so rows without an input never match.
        return item.getInput() && item.getInput()->data().getPropertyName() == name;
    });
}

void PropertyGridGroup::updateStateIcon()
{
    m_iconLabel->setPixmap(getRowIcon(isExpanded() ? ColorStyleFileEntry::PropertyGroupExpandedIcon
                                                   : ColorStyleFileEntry::PropertyGroupCollapsedIcon));
}

void PropertyGridGroup::slotColorStyleChanged()
{
    // Colours go to column 1, since the title widget takes column 0.
    setBackground(1, currentBrush(ColorStyleValueEntry::TitleBackground));
    setForeground(1, currentBrush(ColorStyleValueEntry::TitleForeground));
    updateStateIcon();
}

} // namespace bv
