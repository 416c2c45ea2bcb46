/*
 * Adds a pin and a close button to a dock's tab and turns clicks into signals. The tab closes
 * nothing itself: the close button and a middle click both end in `viewCloseRequested`, while the
 * pin state is kept here and reported by `viewPinnedChanged`.
 */
#include "BVWidgets/Docking/WidgetViewTab.h"

#include "BVWidgets/Controls/ToolButton.h"

#include <QLayout>
#include <QMouseEvent>

namespace bv {

WidgetViewTab::WidgetViewTab(ads::CDockWidget* dock, QWidget* parent)
    : ads::CDockWidgetTab(dock, parent), m_pinButton(addButton("BV_ViewTabPinButton")),
      m_closeButton(addButton("BV_ViewTabCloseButton"))
{
    setElideMode(Qt::ElideNone);
    // Needed here because setIsPinned(false) returns early on a new tab and would leave the
    // property unset.
    m_pinButton->setProperty("IsPinned", false);
    connect(m_pinButton, &ToolButton::clicked, this, [this] { setIsPinned(!m_isPinned); });
    connect(m_closeButton, &ToolButton::clicked, this, &WidgetViewTab::viewCloseRequested);
}

void WidgetViewTab::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

void WidgetViewTab::setPinButtonVisible(bool visible)
{
    m_pinButton->setVisible(visible);
}

void WidgetViewTab::disableButtons()
{
    m_pinButton->setEnabled(false);
    m_closeButton->setEnabled(false);
}

void WidgetViewTab::setIsPinned(bool pinned)
{
    // Setting the same state twice emits once, so a receiver may set it back without starting a
    // loop.
    if (std::exchange(m_isPinned, pinned) == pinned)
        return;
    WidgetBase::setStyleProperty(m_pinButton, "IsPinned", pinned);
    Q_EMIT viewPinnedChanged(pinned);
}

void WidgetViewTab::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        m_isMiddleButtonPressed = true;
    ads::CDockWidgetTab::mousePressEvent(event);
}

void WidgetViewTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return ads::CDockWidgetTab::mouseReleaseEvent(event);

    event->accept();
    // The press is forgotten even while the close button is hidden, so it cannot count for a later
    // release.
    if (std::exchange(m_isMiddleButtonPressed, false) && m_closeButton->isVisible())
        Q_EMIT viewCloseRequested();
}

ToolButton* WidgetViewTab::addButton(const char* name)
{
    auto* button = new ToolButton(this);
    button->setObjectName(name);
    button->setFixedSize(14, 14);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    layout()->addWidget(button);
    // The gap is three quarters of the left margin, so a margin of 8 gives 6. It stays when the
    // button is hidden.
    layout()->addItem(new QSpacerItem(qRound(layout()->contentsMargins().left() * 0.75), 0, QSizePolicy::Fixed));
    return button;
}

} // namespace bv
