#include "DesktopClient/Navigation/NavigationSelectionManager.h"

#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Text/EntityNameValidator.h"

#include <algorithm>
#include <vector>

namespace bv {

QWidget* NavigationItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                              const QModelIndex& /*index*/) const
{
    auto* editor = new LineEdit(parent);
    auto* validator = new EntityNameValidator;
    validator->setParent(editor);
    editor->setValidator(validator);
    return editor;
}

void NavigationSelectionManager::setCurrentSelection(SelectionInformation selection)
{
    m_previousSelection = std::move(m_currentSelection);
    m_currentSelection = std::move(selection);
}

SelectionHandlingResult NavigationSelectionManager::setSelectedNavigationItems(SelectionOrigin origin,
                                                                               const std::list<UID>& items)
{
    std::vector<UID> wanted(items.begin(), items.end());
    const std::list<UID>& current = m_currentSelection.getSelectedNavigationItems();
    std::vector<UID> held(current.begin(), current.end());
    std::ranges::sort(wanted);
    std::ranges::sort(held);
    if (wanted == held)
        return SelectionHandlingResult();

    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
        ~DepthGuard() { --depth; }
    } depth(m_nesting);

    m_origin = origin;
    SelectionInformation selection;
    selection.setSelectedNavigationItems(items);
    setCurrentSelection(std::move(selection));

    const LocalStateStack<SelectionHandlingResult> state(m_states, SelectionHandlingResult());
    Q_EMIT selectionHasChanged(&m_states.back(), origin);
    // Nested changes of the receivers may have set their own origin.
    m_origin = origin;
    return m_states.back();
}

void NavigationSelectionManager::setSelectedNavigationItemsSilent(const std::list<UID>& items)
{
    m_currentSelection.setSelectedNavigationItems(items);
}

void NavigationSelectionManager::slotViewSelected()
{
    m_states.back().set(SelectionHandlingEvent::ActiveViewChanged);
}

void NavigationSelectionManager::slotViewDeselected()
{
    m_states.back().set(SelectionHandlingEvent::ActiveViewChanged);
}

} // namespace bv
