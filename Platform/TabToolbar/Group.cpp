#include "TabToolbar/Group.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tt {

namespace {

/// The label on two lines, broken at the space that leaves the longer line shortest; as it is when that line would
/// be no narrower or the label has no space to break at.
QString balancedOnTwoLines(const QString& label, const QFontMetrics& metrics)
{
    QString best = label;
    int bestWidth = metrics.horizontalAdvance(label);
    for (qsizetype space = label.indexOf(' '); space >= 0; space = label.indexOf(' ', space + 1)) {
        const int width =
            std::max(metrics.horizontalAdvance(label.left(space)), metrics.horizontalAdvance(label.mid(space + 1)));
        if (width < bestWidth) {
            bestWidth = width;
            best = label.left(space) + '\n' + label.mid(space + 1);
        }
    }
    return best;
}

} // namespace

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
    m_content->addWidget(widget);
    auto* button = qobject_cast<QToolButton*>(widget);
    if (!button) {
        widget->setMaximumHeight(std::min(widget->maximumHeight(), m_height));
        return;
    }
    button->setFixedHeight(m_height);

    // Long labels side by side would make a page wider than the window; a ribbon sets them on two lines. The font is
    // the one that the style gives the button here.
    button->ensurePolished();
    const QFontMetrics metrics = button->fontMetrics();
    const int widest = wrapWidthInIcons * style()->pixelMetric(QStyle::PM_LargeIconSize);
    if (button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !button->text().contains('\n') &&
        metrics.horizontalAdvance(button->text()) > widest)
        button->setText(balancedOnTwoLines(button->text(), metrics));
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
