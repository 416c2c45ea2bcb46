#pragma once

#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

namespace bv {

/// Shows one tool tip at a time, at once or after a delay. Each request replaces the pending or shown one.
class BV_WIDGETS_EXPORT ToolTipHandler : public QObject {
    Q_OBJECT

public:
    static void showToolTip(const QPoint& globalPos, const QString& text, int delayMs = 0);

    /// Shows the tool tip at the point of the widget's outline, or the centre, that the alignment names.
    static void showToolTip(const QWidget* widget, const QString& text, Alignment alignment, int delayMs = 0);

    static void hideToolTip();

private Q_SLOTS:
    void slotShowDelayedToolTip();

private:
    ToolTipHandler();
    static ToolTipHandler& instance();

    QTimer m_timer;
    QPoint m_position;
    QString m_text;
};

} // namespace bv
