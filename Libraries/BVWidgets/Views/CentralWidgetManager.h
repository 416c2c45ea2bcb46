#pragma once

#include "BVWidgets/Events/DelayedShowHideHandler.h"
#include "BVWidgets/Export.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QMovie;

namespace bv {

class MainWindow;

/// The centre of a main window: one exchangeable widget, over which a waiting animation can be laid.
class BV_WIDGETS_EXPORT CentralWidgetManager : public QWidget {
public:
    /// Becomes the central widget of the window, if there is one.
    explicit CentralWidgetManager(MainWindow* window = nullptr);
    ~CentralWidgetManager() override;

    QWidget* getCurrentCentralWidget() const { return m_current; }

    /// Takes the widget, which may be null, and gives up the previous one. Null when nothing is replaced.
    std::unique_ptr<QWidget> replaceCurrentCentralWidget(QWidget* widget);

    std::shared_ptr<QMovie> getCurrentOverlayAnimation() const { return m_animation; }
    void setOverlayAnimation(std::shared_ptr<QMovie> animation);

    /// Cancels the request that is still waiting for its delay.
    void setOverlayAnimationVisible(bool visible, bool immediately = false);

    /// In milliseconds, and 0 at first. They keep short waits from flickering.
    int getOverlayAnimatioShowDelay() const { return m_delays.getShowDelay(); }
    void setOverlayAnimatioShowDelay(int delay) { m_delays.setShowDelay(delay); }
    int getOverlayAnimatioHideDelay() const { return m_delays.getHideDelay(); }
    void setOverlayAnimatioHideDelay(int delay) { m_delays.setHideDelay(delay); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWaitingAnimationVisible(bool visible);

    QPointer<QWidget> m_current;
    DelayedShowHideHandler m_delays;
    std::shared_ptr<QMovie> m_animation;
    QLabel* m_overlay;
};

} // namespace bv
