/*
 * Shows a tree of property groups beside a grid that edits the selected group. `m_content` holds
 * the dialog's groups, `m_pages` maps tree entries to them, and `m_shownGroup` is the one in the
 * grid. The grid works on a copy; its edits come back through `slotPropertiesChanged`, which
 * writes them into `m_content` and records them as changes. Whatever switches the page by
 * selection or search must first finish the old one, while `m_shownGroup` still names it.
 */
#include "BVWidgets/PropertyDialogs/PropertyDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Trees/TreePaths.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace bv {

namespace {

/// A full copy of the group inside empty copies of the groups above it.
std::unique_ptr<PropertyGroup> createRootGroupConfig(const PropertyGroup& group)
{
    // Built from the inside out: for C within B within A, C is copied whole, then put into an
    // empty B and that into an empty A. Siblings of C, B and A are left out.
    std::unique_ptr<PropertyGroup> chain = group.createCopy(true);
    for (const PropertyGroup* above = group.getParentGroup(); above; above = above->getParentGroup()) {
        std::unique_ptr<PropertyGroup> outer = above->createCopy(false);
        outer->addChildGroup(std::move(chain));
        chain = std::move(outer);
    }
    return chain;
}

/// Null when the parent has an entry with that text already.
TreeWidgetItem* addNavigationEntry(QTreeWidgetItem& parent, const std::string& text)
{
    const QString title = QString::fromStdString(text);
    // Sibling titles have to be unique, because a selection is found again by its path of titles.
    if (followTreePath(&parent, {title}, 0))
        return nullptr;
    auto* entry = new TreeWidgetItem;
    entry->setText(0, title);
    parent.addChild(entry);
    return entry;
}

/// The titles from the top level down to the selected entry.
QStringList getSelectedTitles(const QTreeWidget& tree)
{
    const QList<QTreeWidgetItem*> selection = tree.selectedItems();
    QStringList titles;
    if (selection.size() > 1)
        BV_LOG_AS("bv::PropertyDialog::setupFromConfiguration", ERROR_LOG, "Multiselection is not supported");
    // Anything but a single selected entry gives an empty list, which callers cannot tell from no
    // selection.
    for (const QTreeWidgetItem* entry = selection.size() == 1 ? selection.front() : nullptr; entry;
         entry = entry->parent())
        titles.prepend(entry->text(0));
    return titles;
}

} // namespace

PropertyDialog::PropertyDialog(const PropertyDialogCfg& config, QWidget* parent)
    : Dialog(config, parent), m_confirmButton(new PushButton("Confirm", this)), m_refusal(new Label(this))
{
    auto* splitter = new Splitter(this);
    m_navigation = std::make_unique<TreeWidgetFilter>(splitter);
    m_navigation->getTreeWidget()->setHeaderHidden(true);
    m_grid = std::make_unique<PropertyGrid>(splitter);
    splitter->addWidget(m_navigation->getQWidget());
    splitter->addWidget(m_grid->getQWidget());
    splitter->setStretchFactor(1, 1);

    m_confirmButton->setDefault(true);
    // A click leaves the focus in the field, whose refused text would otherwise give way to the value before it.
    m_confirmButton->setFocusPolicy(Qt::TabFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    generateDefaultButtons({Cancel}, buttons);

    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_refusal);
    layout->addLayout(buttons);

    setWindowTitle("Properties");
    // The first filling comes before the connections, so it triggers none of the slots below.
    setupFromConfiguration(config);

    connect(m_navigation->getTreeWidget(), &TreeWidget::itemSelectionChanged, this,
            &PropertyDialog::slotTreeSelectionChanged);
    connect(m_navigation.get(), &TreeWidgetFilter::filterChanged, this, &PropertyDialog::slotSearchChanged);
    connect(m_navigation.get(), &TreeWidgetFilter::filterCleared, this, &PropertyDialog::slotSearchCleared);
    connect(m_confirmButton, &PushButton::clicked, this, &PropertyDialog::slotConfirm);
    connect(m_grid.get(), &PropertyGrid::propertiesChanged, this, &PropertyDialog::slotPropertiesChanged);
    connect(m_grid.get(), &PropertyGrid::propertyDeleteRequested, this, &PropertyDialog::propertyDeleteRequested);
}

PropertyDialog::~PropertyDialog() = default;

void PropertyDialog::setupFromConfiguration(const PropertyDialogCfg& config)
{
    TreeWidget* navigation = m_navigation->getTreeWidget();
    TreeWidget* gridTree = m_grid->getTreeWidget();
    // Taken as text, since the entries themselves are destroyed by the clearing below.
    const QStringList selectedTitles = getSelectedTitles(*navigation);
    const int scrollPosition = gridTree->verticalScrollBar()->value();

    // Without this, clearing and selecting would call `slotTreeSelectionChanged` in the middle of
    // the rebuild, when the pages and `m_shownGroup` no longer fit the content.
    QSignalBlocker silence(navigation);
    // The pages point into `m_content` and have to go before it is replaced. `m_shownGroup` does
    // too, and must not be used until `showSelectedPage` sets it anew.
    m_pages.clear();
    navigation->clear();
    m_content = config.getGridConfig();
    for (const std::unique_ptr<PropertyGroup>& group : m_content.getRootGroups())
        iniGroup(*navigation->invisibleRootItem(), *group);

    // Without an earlier selection the first page is taken. If the selected path no longer exists,
    // nothing is selected and the grid stays empty, unless a search finds a page.
    QTreeWidgetItem* selected = selectedTitles.isEmpty()
                                    ? navigation->topLevelItem(0)
                                    : followTreePath(navigation->invisibleRootItem(), selectedTitles, 0);
    if (selected) {
        navigation->setCurrentItem(selected);
        static_cast<TreeWidgetItem*>(selected)->expandAllParents();
    }
    // The new entries are filtered as the old ones were.
    if (!m_searchText.isEmpty()) {
        m_navigation->applyFilter(m_searchText);
        showSearchResult();
    }
    silence.unblock();

    showSelectedPage();
    // The scroll bar limits a value to its range, which fits the new rows only after the layout.
    gridTree->doItemsLayout();
    gridTree->verticalScrollBar()->setValue(scrollPosition);
}

PropertyDialogCfg PropertyDialog::createConfiguration() const
{
    PropertyDialogCfg config;
    fillDialogConfig(config);
    config.setGridConfig(m_content);
    return config;
}

std::list<const Property*> PropertyDialog::getChangedProperties() const
{
    std::list<const Property*> properties;
    // There is one entry per reported edit, in order, so a property edited twice is listed twice.
    // The pointers stay owned by the dialog.
    for (const PropertyWithParents& change : m_changedProperties)
        properties.push_back(change.get());
    return properties;
}

void PropertyDialog::setConfirmButtonEnabled(bool enabled)
{
    m_confirmButton->setEnabled(enabled);
}

QVariant PropertyDialog::getData(const QString& key) const
{
    if (const auto found = m_data.find(key); found != m_data.end())
        return found->second;
    BV_LOG_ERROR("Key not found");
    return {};
}

void PropertyDialog::keyPressEvent(QKeyEvent* event)
{
    // In the search line, Return searches and does not confirm.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The base dialog would answer Return by clicking the default button, which is Confirm.
    if (!isReturn || focusWidget() != m_navigation->getFilterLineEdit())
        Dialog::keyPressEvent(event);
}

void PropertyDialog::slotConfirm()
{
    // A line edit refuses its text only when its edit is finished; a spin box knows its reason at once.
    QString reason = m_grid->getInputErrorText();
    // Asked before the page is finished, because ending the edit may replace a refused text and
    // its reason would be lost.
    if (reason.isEmpty()) {
        finishPage();
        reason = m_grid->getInputErrorText();
    }
    if (!reason.isEmpty()) {
        m_refusal->setText(reason);
        m_refusal->show();
        return;
    }
    // Edits are counted, not differences: a value changed and then changed back still closes with
    // Ok. The page was finished above, so an edit that was still open counts as well.
    closeDialog(dialogFlags().has(DialogCfg::CancelIfUnchanged) && m_changedProperties.empty() ? Cancel : Ok);
}

void PropertyDialog::slotTreeSelectionChanged()
{
    // A refused text would go with its page as if it had never been typed: the page stays until it is mended.
    if (const QString reason = m_grid->getInputErrorText(); !reason.isEmpty() && m_shownGroup) {
        m_refusal->setText(reason);
        m_refusal->show();
        TreeWidget* navigation = m_navigation->getTreeWidget();
        // Moving the selection back would otherwise enter this slot again. The grid is not
        // touched, so the refused text remains in its field.
        const QSignalBlocker silence(navigation);
        // `m_pages` leads from entry to group only, so the way back is a walk through the tree.
        for (QTreeWidgetItemIterator entry(navigation); *entry; ++entry) {
            if (const auto page = m_pages.find(*entry); page != m_pages.end() && page->second == m_shownGroup)
                navigation->setCurrentItem(*entry);
        }
        return;
    }
    m_refusal->hide();
    // Must precede `showSelectedPage`: edits applied here belong to the old page, and `keepEdit`
    // locates them through `m_shownGroup`.
    finishPage();
    showSelectedPage();
}

void PropertyDialog::slotPropertiesChanged(const std::list<const Property*>& properties)
{
    m_refusal->hide();
    for (const Property* property : properties) {
        keepEdit(*property);
        m_changedProperties.push_back(property->createCopyWithParents());
    }
    // Sent last, because a receiver may answer with `setupFromConfiguration`, which replaces the
    // content that `keepEdit` writes to.
    Q_EMIT propertiesChanged(properties);
}

void PropertyDialog::slotSearchChanged(const QString& text)
{
    finishPage();
    m_searchText = text;
    {
        // The search may select another entry, but the old page is already finished and the new
        // one is shown once, below.
        const QSignalBlocker silence(m_navigation->getTreeWidget());
        showSearchResult();
    }
    showSelectedPage();
}

void PropertyDialog::slotSearchCleared()
{
    finishPage();
    m_searchText.clear();
    TreeWidget* navigation = m_navigation->getTreeWidget();
    // A search without a hit leaves nothing selected, so clearing it goes back to the first page.
    // Otherwise the current selection stays.
    if (navigation->selectedItems().isEmpty() && navigation->topLevelItemCount() > 0) {
        const QSignalBlocker silence(navigation);
        navigation->setCurrentItem(navigation->topLevelItem(0));
    }
    showSelectedPage();
}

void PropertyDialog::showSearchResult()
{
    // Callers block the tree's signals and then show the page themselves.
    TreeWidget* navigation = m_navigation->getTreeWidget();
    // The filter keeps the entries whose titles hold the text, and the entries above them.
    const auto isFound = [&](const QTreeWidgetItem* entry) {
        // When "color" is searched, a page Plot above a page Colors stays visible but does not
        // hold the text itself, so Colors is chosen.
        return m_pages.contains(entry) && !entry->isHidden() &&
               entry->text(0).contains(m_searchText, Qt::CaseInsensitive);
    };
    const QList<QTreeWidgetItem*> selection = navigation->selectedItems();
    if (selection.size() == 1 && isFound(selection.front()))
        return;
    // The first page found, in the order in which the tree lists them.
    for (QTreeWidgetItemIterator entry(navigation); *entry; ++entry) {
        if (isFound(*entry)) {
            navigation->setCurrentItem(*entry);
            return;
        }
    }
    // With no selection, `showSelectedPage` leaves the grid empty.
    navigation->clearSelection();
    navigation->setCurrentItem(nullptr);
}

void PropertyDialog::iniGroup(QTreeWidgetItem& parentEntry, PropertyGroup& group)
{
    if (group.isEmpty())
        return;
    TreeWidgetItem* entry = addNavigationEntry(parentEntry, group.getTitle());
    // A group whose title is taken by a sibling gets no page, and neither do the groups below it.
    // It remains in `m_content`.
    if (!entry) {
        BV_LOG_ERROR("Child item already exists");
        return;
    }
    // The pointer is valid until `m_content` is next replaced.
    m_pages[entry] = &group;
    for (const std::unique_ptr<PropertyGroup>& child : group.getChildGroups())
        iniGroup(*entry, *child);
    for (const std::unique_ptr<Property>& property : group.getProperties()) {
        // These entries carry a property's name and title, such as "width | Line width". They are
        // hidden and missing from `m_pages`, so a search never picks one as a page. A repeated
        // text is skipped.
        if (auto* hidden =
                addNavigationEntry(*entry, property->getPropertyName() + " | " + property->getPropertyTitle())) {
            hidden->setNavigationItemFlag(TreeWidgetFilter::exemptFlag);
            hidden->setHidden(true);
        }
    }
}

void PropertyDialog::finishPage()
{
    // The open edit has to end first, so that its value is among the changes applied next.
    m_grid->finishEditing();
    m_grid->applyChanges();
}

void PropertyDialog::showSelectedPage()
{
    // Reset before any early return, so that it never names a group that the grid no longer shows.
    m_shownGroup = nullptr;
    m_grid->clear();
    const QList<QTreeWidgetItem*> selection = m_navigation->getTreeWidget()->selectedItems();
    if (selection.size() != 1)
        return;
    const auto page = m_pages.find(selection.front());
    if (page == m_pages.end()) {
        BV_LOG_AS("bv::PropertyDialog::slotTreeSelectionChanged", ERROR_LOG, "Unknown item selected");
        return;
    }
    m_shownGroup = page->second;
    PropertyGridCfg shown;
    // The groups above come along empty, which gives each edited property its full path for
    // `keepEdit`.
    shown.addRootGroup(createRootGroupConfig(*m_shownGroup));
    m_grid->setupGridFromConfig(shown);
    Q_EMIT propertyGridRefreshed();
}

void PropertyDialog::keepEdit(const Property& edited)
{
    // The search starts at the page's own group, since groups with different titles may share a name.
    std::list<std::string> names{edited.getPropertyName()};
    for (const PropertyGroup* group = edited.getParentGroup(); group; group = group->getParentGroup())
        names.push_front(group->getName());
    // Takes away one name for each level from the page's group up to its root. With the page C in
    // A > B, the path A, B, C, sub, width shrinks to sub, width. This relies on the grid's groups
    // having the same levels as those in `m_content`.
    for (const PropertyGroup* group = m_shownGroup; group; group = group->getParentGroup())
        names.pop_front();

    if (Property* kept = m_shownGroup ? m_shownGroup->findPropertyByPath(names) : nullptr) {
        kept->mergeWith(edited, PropertyBase::MergeValues);
        // The cast limits this assignment to the `PropertyBase` part; the value has been merged
        // just before.
        static_cast<PropertyBase&>(*kept) = edited;
    }
}

} // namespace bv
