#pragma once

#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Types/SelectionOrigin.h"
#include "BVWidgets/Base/SelectionInformation.h"

#include <QObject>
#include <QStyledItemDelegate>
#include <deque>

namespace bv {

/// The in-place editor of the navigation tree: a name may not hold the "/" that separates the names of a path.
class NavigationItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// Puts a start state on a stack for the life of the guard, so that a nested handling collects its own state.
template <typename State>
class LocalStateStack {
public:
    LocalStateStack(std::deque<State>& stack, State start) : m_stack(stack) { m_stack.push_back(start); }
    ~LocalStateStack() { m_stack.pop_back(); }

    LocalStateStack(const LocalStateStack&) = delete;
    LocalStateStack& operator=(const LocalStateStack&) = delete;

private:
    std::deque<State>& m_stack;
};

/// What the navigation tree's selection handling keeps: how deeply handlings nest, what the one in progress caused,
/// where the last change came from, and the selections now and before.
class NavigationSelectionManager : public QObject {
    Q_OBJECT

public:
    NavigationSelectionManager() = default;

    int getNestingCount() const { return m_nesting; }
    int& nestingCounter() { return m_nesting; }
    std::deque<SelectionHandlingResult>& getStateStack() { return m_states; }
    SelectionHandlingResult& getCurrentResult() { return m_states.back(); }

    SelectionOrigin getSelectionOrigin() const { return m_origin; }
    void setSelectionOrigin(SelectionOrigin origin) { m_origin = origin; }
    const SelectionInformation& getCurrentSelection() const { return m_currentSelection; }
    const SelectionInformation& getPreviousSelection() const { return m_previousSelection; }
    /// The current selection becomes the previous one.
    void setCurrentSelection(SelectionInformation selection);

    /// A real change, ignoring order, is announced once through `selectionHasChanged`, whose receivers collect what
    /// they caused in the result returned here. The same items in another order change nothing.
    SelectionHandlingResult setSelectedNavigationItems(SelectionOrigin origin, const std::list<UID>& items);
    /// Replaces the current selection and nothing else: no signal, and the previous selection stays.
    void setSelectedNavigationItemsSilent(const std::list<UID>& items);

public Q_SLOTS:
    /// The focused view changed during the handling in progress.
    void slotViewSelected();
    void slotViewDeselected();

Q_SIGNALS:
    /// Receivers add what they caused to the result of the handling in progress.
    void selectionHasChanged(bv::SelectionHandlingResult* _result, bv::SelectionOrigin _eventOrigin);

private:
    int m_nesting = 0;
    std::deque<SelectionHandlingResult> m_states{SelectionHandlingResult()};
    SelectionOrigin m_origin = SelectionOrigin::Custom;
    SelectionInformation m_currentSelection;
    SelectionInformation m_previousSelection;
};

} // namespace bv
