#include "TabToolbar/Group.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tt {

Group::Group(const QString& name, int height, int rowCount, QWidget* parent)
    : QFrame(parent), m_content(new QHBoxLayout), m_height(height), m_rowCount(rowCount)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_content->setSpacing(2);
    m_content->setAlignment(Qt::AlignHCenter);
    m_content->addStrut(height);

    auto* title = new QLabel(name, this);
    title->setObjectName("GroupTitle");
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
    layout->addLayout(m_content);
    layout->addWidget(title);
}

void Group::AddWidget(QWidget* widget)
{
    if (qobject_cast<QToolButton*>(widget))
        widget->setFixedHeight(m_height);
    else
        widget->setMaximumHeight(std::min(widget->maximumHeight(), m_height));
    m_content->addWidget(widget);
}

QToolButton* Group::AddAction(QAction* action)
{
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize({iconSize, iconSize});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AddWidget(button);
    return button;
}

SubGroup* Group::AddSubGroup(SubGroup::Align align)
{
    auto* subGroup = new SubGroup(align, m_height / m_rowCount, m_rowCount, this);
    AddWidget(subGroup);
    return subGroup;
}

} // namespace tt
