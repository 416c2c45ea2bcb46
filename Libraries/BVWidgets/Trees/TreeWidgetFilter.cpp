#include "BVWidgets/Trees/TreeWidgetFilter.h"

#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <Qt>
#include <utility>

namespace bv {

namespace {

bool isExemptFromFilter(const QTreeWidgetItem* item)
{
    const auto* flagged = dynamic_cast<const TreeWidgetItem*>(item);
    return flagged && flagged->getNavigationItemFlags().has(TreeWidgetFilter::exemptFlag);
}

} // namespace

TreeWidgetFilter::TreeWidgetFilter(QWidget* parent, TreeWidget* tree, int filterColumn)
    : m_filterColumn(filterColumn), m_container(new QWidget(parent)), m_filterEdit(new LineEdit(m_container)),
      m_tree(tree ? tree : new TreeWidget)
{
    m_container->setObjectName("BV_W_TreeWidgetFilterTemplateLayoutW");
    m_filterEdit->setObjectName("BV_W_TreeWidgetFilterTemplateLineEdit");
    m_filterEdit->setPlaceholderText("Search");
    if (!tree)
        m_tree->setObjectName("BV_W_TreeWidgetFilterTemplateTree");

    auto* layout = new QVBoxLayout(m_container);
    layout->setObjectName("BV_W_TreeWidgetFilterTemplateLayout");
    layout->setContentsMargins({});
    layout->addWidget(m_filterEdit);
    layout->addWidget(m_tree, 1);

    setBVWidgetFlags(WidgetFlag::ApplyFilterOnReturn | WidgetFlag::ApplyFilterOnTextChange);
    connect(m_filterEdit, &LineEdit::returnPressed, this, &TreeWidgetFilter::slotReturnPressed);
    connect(m_filterEdit, &LineEdit::textChanged, this, &TreeWidgetFilter::slotTextChanged);
}

TreeWidgetFilter::~TreeWidgetFilter()
{
    delete m_container;
}

void TreeWidgetFilter::applyFilter(const QString& filterText)
{
    filterChilds(*m_tree->invisibleRootItem(), filterText);
}

void TreeWidgetFilter::clearFilter()
{
    setAllVisible(*m_tree->invisibleRootItem());
}

void TreeWidgetFilter::slotReturnPressed()
{
    if (bvWidgetFlags().has(WidgetFlag::ApplyFilterOnReturn))
        dispatchFilter(m_filterEdit->text());
}

void TreeWidgetFilter::slotTextChanged()
{
    if (bvWidgetFlags().has(WidgetFlag::ApplyFilterOnTextChange))
        dispatchFilter(m_filterEdit->text());
}

void TreeWidgetFilter::dispatchFilter(const QString& text)
{
    if (std::exchange(m_lastFilterText, text) == text)
        return;
    if (text.isEmpty()) {
        clearFilter();
        Q_EMIT filterCleared();
    } else {
        m_tree->collapseAll();
        applyFilter(text);
        Q_EMIT filterChanged(text);
    }
}

bool TreeWidgetFilter::filterChilds(QTreeWidgetItem& parent, const QString& text)
{
    bool anyMatch = false;
    for (int index = 0; index < parent.childCount(); ++index) {
        QTreeWidgetItem* item = parent.child(index);
        if (isExemptFromFilter(item))
            continue;
        const bool leadsToMatch = filterChilds(*item, text);
        const bool stays = leadsToMatch || item->text(m_filterColumn).contains(text, Qt::CaseInsensitive);
        if (leadsToMatch)
            item->setExpanded(true);
        item->setHidden(!stays);
        anyMatch |= stays;
    }
    return anyMatch;
}

void TreeWidgetFilter::setAllVisible(QTreeWidgetItem& parent)
{
    for (int index = 0; index < parent.childCount(); ++index) {
        if (QTreeWidgetItem* item = parent.child(index); !isExemptFromFilter(item)) {
            setAllVisible(*item);
            item->setHidden(false);
        }
    }
}

} // namespace bv
