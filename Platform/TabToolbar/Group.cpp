#include "TabToolbar/Group.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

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
    if (button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        button->setProperty("ttLargeIconSize", button->iconSize());
        m_largeButtons.append(button);
        shapeLargeButton(*button);
    }
}

bool Group::setCompactness(int level)
{
    // Also for the same level: an action that changes gives its button the action's text again, on one line.
    m_compactness = std::clamp(level, 0, mostCompact);
    m_largeButtons.removeAll(nullptr);
    bool changed = false;
    for (QToolButton* button : m_largeButtons)
        changed = shapeLargeButton(*button) || changed;
    if (changed) {
        m_content->invalidate();
        layout()->invalidate();
    }
    return changed;
}

int Group::neededWidth() const
{
    return std::max(layout()->totalSizeHint().width(), minimumWidth());
}

QString Group::contentSignature() const
{
    QString signature;
    for (const QWidget* child : findChildren<QWidget*>())
        if (!child->isHidden())
            signature += child->objectName() + '|';
    for (const QToolButton* button : m_largeButtons)
        if (button)
            signature += QString(button->text()).replace('\n', ' ') + '|';
    return signature;
}

bool Group::shapeLargeButton(QToolButton& button) const
{
    bool changed = false;
    // Long labels side by side would make a page wider than the window; a ribbon sets them on two lines. The font is
    // the one that the style gives the button here.
    button.ensurePolished();
    const QFontMetrics metrics = button.fontMetrics();
    const QSize large = button.property("ttLargeIconSize").toSize();
    const QString label = QString(button.text()).replace('\n', ' ');
    const int widest = wrapWidthInIcons * style()->pixelMetric(QStyle::PM_LargeIconSize);

    const QSize icon = m_compactness == 0 ? large : large * 3 / 4;
    if (button.iconSize() != icon) {
        button.setIconSize(icon);
        changed = true;
    }
    const Qt::ToolButtonStyle shape = m_compactness == mostCompact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon;
    if (button.toolButtonStyle() != shape) {
        button.setToolButtonStyle(shape);
        changed = true;
    }
    const QString text =
        m_compactness > 0 || metrics.horizontalAdvance(label) > widest ? balancedOnTwoLines(label, metrics) : label;
    if (text != button.text()) {
        button.setText(text);
        changed = true;
    }
    // An icon alone is explained by its label.
    if (button.toolTip().isEmpty() || button.toolTip() == button.property("ttLabelTip").toString()) {
        button.setToolTip(m_compactness == mostCompact ? label : QString());
        button.setProperty("ttLabelTip", button.toolTip());
    }
    return changed;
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
