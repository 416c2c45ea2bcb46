/*
 * Adds mouse signals to Label; only the press state is kept between events.
 */
#pragma once

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Export.h"

#include <Qt>

namespace bv {

/// A label that reports clicks and hovering like a button.
class BV_WIDGETS_EXPORT InteractiveLabel : public Label {
    Q_OBJECT

public:
    using Label::Label;

Q_SIGNALS:
    void mouseClicked(Qt::KeyboardModifiers keyboardModifiers);
    // Qt sends a double click in place of the second press, which leaves m_pressed unset, so the
    // second release emits no further mouseClicked.
    void mouseDoubleClicked(Qt::KeyboardModifiers keyboardModifiers);
    void mouseEntered();
    void mouseLeft();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* /*event*/) override { Q_EMIT mouseEntered(); }
    void leaveEvent(QEvent* /*event*/) override { Q_EMIT mouseLeft(); }

private:
    bool isHit(const QMouseEvent& event) const;

    // True from a left press inside the label until the next left release.
    bool m_pressed = false;
};

} // namespace bv
