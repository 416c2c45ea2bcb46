#pragma once

#include <QTimer>
#include <QWidget>

namespace wsk {

/// A turning arc over a veil, for windows that have no waiting animation of their own. It lets mouse events through
/// to nothing: the window below is locked while it shows.
class WaitingIndicator : public QWidget {
public:
    explicit WaitingIndicator(QWidget* parent);

    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace wsk
