#pragma once

#include "BVWidgets/Export.h"

#include <DockWidgetTab.h>

namespace bv {

class ToolButton;

/// The tab of a view, with buttons to pin and to close it. Their icons come from the style sheet.
class BV_WIDGETS_EXPORT WidgetViewTab : public ads::CDockWidgetTab {
    Q_OBJECT

public:
    explicit WidgetViewTab(ads::CDockWidget* dock, QWidget* parent = nullptr);

    /// Without the close button, a middle click does not ask to close either.
    void setCloseButtonVisible(bool visible);
    void setPinButtonVisible(bool visible);
    void disableButtons();

    bool getIsPinned() const { return m_isPinned; }
    void setIsPinned(bool pinned);

Q_SIGNALS:
    void viewCloseRequested();
    void viewPinnedChanged(bool isPinned);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToolButton* addButton(const char* name);

    bool m_isPinned = false;
    bool m_isMiddleButtonPressed = false;
    ToolButton* m_pinButton;
    ToolButton* m_closeButton;
};

} // namespace bv
