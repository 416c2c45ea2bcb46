#include "DesktopClient/Projects/NavigationSelectionManager.h"

#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Text/EntityNameValidator.h"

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

} // namespace bv
