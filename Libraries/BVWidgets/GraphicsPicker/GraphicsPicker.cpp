/*
 * Builds the palette as a filterable tree of collections above or beside an area of previews.
 * Adding a collection fills the tree and m_entries, which maps each collection's tree item to its
 * entries; a change of selection then rebuilds the previews from that map. Entries also get hidden
 * tree items, which exist for the filter alone. The map and lists hold plain pointers into the
 * tree, so they have to be emptied whenever the tree is.
 */
#include "BVWidgets/GraphicsPicker/GraphicsPicker.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/GraphicsPicker/GraphicsItemPreview.h"
#include "BVWidgets/Images/ImagePainterManager.h"
#include "BVWidgets/Layouts/FlowLayout.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QScrollArea>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace bv {

namespace {

// Looks at direct children only and ignores case, so the same title may occur again in another
// collection.
QTreeWidgetItem* findChildTitled(const QTreeWidgetItem& parent, const std::string& title)
{
    const QString wanted = QString::fromStdString(title).toLower();
    for (int index = 0; index < parent.childCount(); ++index) {
        if (parent.child(index)->text(0).toLower() == wanted)
            return parent.child(index);
    }
    return nullptr;
}

QTreeWidgetItem* appendChildTitled(QTreeWidgetItem& parent, const std::string& title)
{
    auto* child = new TreeWidgetItem;
    child->setText(0, QString::fromStdString(title));
    parent.addChild(child);
    return child;
}

QString pathOf(const QTreeWidgetItem* item)
{
    // The cast holds because appendChildTitled creates the items of this tree, always as
    // TreeWidgetItem.
    return static_cast<const TreeWidgetItem*>(item)->getTreeWidgetItemPath();
}

/// The width of the longest word, since titles wrap.
int determineMaxLabelWidth(const std::vector<GraphicsPickerItemInfo>& items)
{
    const QFontMetrics metrics = QLabel().fontMetrics();
    int width = 0;
    for (const GraphicsPickerItemInfo& item : items) {
        // For "Low pass filter" the widest of the three words counts, not the whole title. Without
        // items the width stays 0.
        for (const QString& word : QString::fromStdString(item.getTitle()).simplified().split(' '))
            width = std::max(width, metrics.horizontalAdvance(word));
    }
    return width;
}

} // namespace

GraphicsPicker::GraphicsPicker(Qt::Orientation orientation, QWidget* parent)
    : QObject(parent), m_splitter(new Splitter(orientation, parent))
{
    auto* navigation = new TreeWidgetFilter(m_splitter);
    navigation->setParent(this);
    navigation->setBVWidgetFlags(WidgetFlag::ApplyFilterOnTextChange);
    m_tree = navigation->getTreeWidget();
    m_tree->setHeaderHidden(true);
    m_splitter->addWidget(navigation->getQWidget());

    m_previewArea = new QWidget;
    new FlowLayout(m_previewArea);
    auto* scrollArea = new QScrollArea;
    scrollArea->setMinimumHeight(m_previewSize.height() + 60);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(m_previewArea);
    m_splitter->addWidget(scrollArea);
    m_splitter->setStretchFactor(m_splitter->indexOf(scrollArea), 1);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &GraphicsPicker::slotSelectionChanged);
    // Slots run in the order of their connection, so this hides the entries again after any
    // filtering that was connected to the text earlier.
    connect(navigation->getFilterLineEdit(), &QLineEdit::textChanged, this, &GraphicsPicker::hideEntries);
}

GraphicsPicker::~GraphicsPicker()
{
    // The parent widget may have deleted the splitter already, and the tree with it; then m_tree
    // must not be touched. Otherwise the tree is disconnected first, so that its destruction
    // cannot call a slot of this half-destroyed object.
    if (m_splitter)
        m_tree->disconnect(this);
    delete m_splitter;
}

void GraphicsPicker::add(const GraphicsPickerCollectionCfg& collection)
{
    addCollection(collection, *m_tree->invisibleRootItem());
}

void GraphicsPicker::add(const std::list<GraphicsPickerCollectionCfg>& collections)
{
    for (const GraphicsPickerCollectionCfg& collection : collections)
        add(collection);
}

void GraphicsPicker::addCollection(const GraphicsPickerCollectionCfg& collection, QTreeWidgetItem& parent)
{
    QTreeWidgetItem* folder = findChildTitled(parent, collection.getTitle());
    if (!folder)
        folder = appendChildTitled(parent, collection.getTitle());
    // Child collections come before the entries, so an entry "filters" is skipped when a child
    // collection "Filters" exists.
    for (const GraphicsPickerCollectionCfg& child : collection.getChildCollections())
        addCollection(child, *folder);
    for (const GraphicsPickerItemInfo& item : collection.getItems())
        addItem(item, *folder);
}

void GraphicsPicker::addItem(const GraphicsPickerItemInfo& item, QTreeWidgetItem& collection)
{
    if (findChildTitled(collection, item.getTitle())) {
        BV_LOG_WARNING("A graphics item with the name \"" << item.getTitle()
                                                          << "\" is already a child of the collection \""
                                                          << collection.text(0).toStdString() << "\"");
        return;
    }
    m_entryItems.append(appendChildTitled(collection, item.getTitle()));
    m_entryItems.last()->setHidden(true);
    // The address of the tree item is the key. It stays valid until clear.
    m_entries[&collection].push_back(item);
}

void GraphicsPicker::hideEntries()
{
    for (QTreeWidgetItem* item : std::as_const(m_entryItems))
        item->setHidden(true);
}

void GraphicsPicker::clear()
{
    // The map and the lists are emptied before the tree deletes its items. A selection change
    // during the clearing then finds no entries and builds no previews.
    qDeleteAll(std::exchange(m_previews, {}));
    m_entries.clear();
    m_entryItems.clear();
    m_tree->clear();
}

GraphicsPicker::PickerState GraphicsPicker::getCurrentState() const
{
    // Paths are stored instead of pointers, so a state can be applied after the tree was cleared
    // and filled again.
    PickerState state;
    for (QTreeWidgetItemIterator item(m_tree); *item; ++item) {
        if ((*item)->isExpanded())
            state.expandedItems.append(pathOf(*item));
        if ((*item)->isSelected())
            state.selectedItems.append(pathOf(*item));
    }
    return state;
}

void GraphicsPicker::applyState(const PickerState& state)
{
    // Without the blocker, each change of selection would rebuild the previews. They are built
    // once, by the call at the end. Items that the state doesn't list are deselected and
    // collapsed, and paths that no longer exist are ignored.
    const QSignalBlocker silence(m_tree);
    for (QTreeWidgetItemIterator item(m_tree); *item; ++item) {
        const QString path = pathOf(*item);
        (*item)->setSelected(state.selectedItems.contains(path));
        (*item)->setExpanded(state.expandedItems.contains(path));
    }
    slotSelectionChanged();
}

void GraphicsPicker::slotSelectionChanged()
{
    qDeleteAll(std::exchange(m_previews, {}));

    std::vector<GraphicsPickerItemInfo> items;
    for (const QTreeWidgetItem* selected : m_tree->selectedItems()) {
        // A selected collection that has only child collections is not in the map and adds
        // nothing.
        if (const auto found = m_entries.find(selected); found != m_entries.end())
            items.insert(items.end(), found->second.begin(), found->second.end());
    }

    // All labels share one width. With previews 48 wide, a longest word of 70 gives 80, and one of
    // 30 gives 58.
    const int labelWidth = std::max(determineMaxLabelWidth(items), m_previewSize.width()) + 10;
    for (const GraphicsPickerItemInfo& item : items) {
        m_previews.append(createPreview(item, labelWidth));
        m_previewArea->layout()->addWidget(m_previews.last());
    }
}

QWidget* GraphicsPicker::createPreview(const GraphicsPickerItemInfo& item, int labelWidth) const
{
    auto* preview = new GraphicsItemPreview;
    preview->setFixedSize(m_previewSize);
    preview->setItemName(item.getName());
    preview->setPickerKey(m_key);
    // The import has to come before the lookup. If no painter is found, the preview keeps its
    // empty picture; otherwise it gets a copy, because it owns its painter.
    ImagePainterManager::instance().importFromFile(item.getPreviewIcon());
    if (const ImagePainter* image = ImagePainterManager::instance().getPainter(item.getPreviewIcon()))
        preview->setPainter(image->createCopy());

    auto* label = new Label(QString::fromStdString(item.getTitle()));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedWidth(labelWidth);

    // The layout makes the preview and the label children of the container, so deleting the
    // container in slotSelectionChanged or clear deletes them too.
    auto* container = new QWidget(m_previewArea);
    auto* layout = new QVBoxLayout(container);
    layout->addWidget(preview, 0, Qt::AlignCenter);
    layout->addWidget(label, 1, Qt::AlignTop | Qt::AlignHCenter);
    return container;
}

} // namespace bv
