#pragma once

#include "BVWidgets/Events/DelayedCallHandler.h"
#include "BVWidgets/Export.h"

namespace bv {

/// Delays showing and hiding something, so that it does not flicker. Each request cancels the pending one.
class BV_WIDGETS_EXPORT DelayedShowHideHandler : public QObject {
    Q_OBJECT

public:
    DelayedShowHideHandler();

    void show();
    void hide();
    void stop();

    int getShowDelay() const { return m_show.getDelay(); }
    void setShowDelay(int milliseconds) { m_show.setDelay(milliseconds); }
    int getHideDelay() const { return m_hide.getDelay(); }
    void setHideDelay(int milliseconds) { m_hide.setDelay(milliseconds); }

Q_SIGNALS:
    void showRequest();
    void hideRequest();

private:
    DelayedCallHandler m_show;
    DelayedCallHandler m_hide;
};

} // namespace bv
