/*
 * Builds the button around an action that it owns as parent.
 */
#include "BVWidgets/Controls/ToolButton.h"

namespace bv {

ToolButton::ToolButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QToolButton(parent), m_action(new Action(icon, text, this))
{
    m_action->setMenuRole(QAction::NoRole);
    m_action->setIconVisibleInMenu(true);
    setDefaultAction(m_action);
    // Must follow setDefaultAction, which copies the action's tool tip.
    setToolTip({});
    setFocusPolicy(Qt::NoFocus);
}

} // namespace bv
