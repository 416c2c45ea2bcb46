#pragma once

#include "BVWidgets/Displays/StatusBar.h"
#include "BVWidgets/Export.h"

#include <QTimer>

class QHBoxLayout;

namespace bv {

class Label;
class ProgressBar;

/// The status bar of main windows. From the left: a message, the owner's left and right widgets, the progress of an
/// operation, and the owner's corner widgets.
class BV_WIDGETS_EXPORT DefaultStatusBar : public StatusBar {
    Q_OBJECT

public:
    explicit DefaultStatusBar(QWidget* parent = nullptr);

    void addLeftWidget(QWidget* widget);
    void addRightWidget(QWidget* widget);
    void addRightCornerWidget(QWidget* widget);

    /// The widget leaves its place, but is neither hidden nor deleted.
    void removeLeftWidget(QWidget* widget);
    void removeRightWidget(QWidget* widget);
    void removeRightCornerWidget(QWidget* widget);

public Q_SLOTS:
    /// Showing cancels a delayed hide, here and for the progress.
    void showStateMessage(const QString& message);
    void hideStateMessageDelayed(int timeoutMs = 5000);
    void hideStateMessage();

    /// In per cent. A negative value shows a busy bar. Texts show as one line of at most a third of the window's width.
    void showProgress(const QString& message, int progress);

    /// Shows the bar as complete in the meantime.
    void hideProgressDelayed(int timeoutMs = 1500);
    void hideProgress();
    void setProgressValue(int progress);

private:
    QHBoxLayout* addArea();
    void setLabelText(Label* label, const QString& text) const;

    QHBoxLayout* m_leftLayout;
    QHBoxLayout* m_rightLayout;
    QHBoxLayout* m_rightCornerLayout;
    QTimer m_messageTimer;
    Label* m_messageLabel;
    QTimer m_progressTimer;
    ProgressBar* m_progressBar;
    Label* m_progressLabel;
};

} // namespace bv
