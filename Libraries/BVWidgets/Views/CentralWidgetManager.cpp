/*
 * Fills the centre of a window with one exchangeable widget and keeps a label with an optional
 * movie above it. A request to show or hide the label either waits in m_delays, whose signals lead
 * to applyWaitingAnimationVisible, or goes there directly when it is immediate. That method also
 * starts and stops the movie, so the movie does not run behind a hidden label.
 */
#include "BVWidgets/Views/CentralWidgetManager.h"

#include "BVWidgets/Controls/MainWindow.h"

#include <QLabel>
#include <QMovie>

namespace bv {

CentralWidgetManager::CentralWidgetManager(MainWindow* window) : m_overlay(new QLabel(this))
{
    m_overlay->setAttribute(Qt::WA_NoSystemBackground);
    m_overlay->setAlignment(Qt::AlignCenter);
    m_overlay->hide();

    connect(&m_delays, &DelayedShowHideHandler::showRequest, this, [this] { applyWaitingAnimationVisible(true); });
    connect(&m_delays, &DelayedShowHideHandler::hideRequest, this, [this] { applyWaitingAnimationVisible(false); });
    if (window)
        window->setCentralWidget(this);
}

CentralWidgetManager::~CentralWidgetManager()
{
    // Others may share the movie.
    if (m_animation)
        m_animation->stop();
}

std::unique_ptr<QWidget> CentralWidgetManager::replaceCurrentCentralWidget(QWidget* widget)
{
    if (widget == m_current)
        return nullptr;

    // Null if the old widget has been deleted elsewhere in the meantime. Otherwise it must lose
    // its parent, or both the caller and this widget would delete it.
    std::unique_ptr<QWidget> previous(m_current.data());
    if (previous)
        previous->setParent(nullptr);

    m_current = widget;
    if (widget) {
        widget->setParent(this);
        widget->setGeometry(rect());
        widget->show();
        // A widget that has just got its parent lies above its siblings and would cover the
        // animation.
        m_overlay->raise();
    }
    return previous;
}

void CentralWidgetManager::setOverlayAnimation(std::shared_ptr<QMovie> animation)
{
    if (m_animation)
        m_animation->stop();
    // The label lets go of the old movie while m_animation still keeps that alive, and the new
    // pointer is read before the move empties it.
    m_overlay->setMovie(animation.get());
    m_animation = std::move(animation);
    // Asks for isHidden, as isVisible is also false while only the window is not shown yet.
    if (m_animation && !m_overlay->isHidden())
        m_animation->start();
}

void CentralWidgetManager::setOverlayAnimationVisible(bool visible, bool immediately)
{
    // An older request that is still waiting would otherwise fire later and undo this one.
    m_delays.stop();
    if (immediately)
        applyWaitingAnimationVisible(visible);
    else if (visible)
        m_delays.show();
    else
        m_delays.hide();
}

void CentralWidgetManager::resizeEvent(QResizeEvent*)
{
    if (m_current)
        m_current->resize(size());
    m_overlay->resize(size());
}

void CentralWidgetManager::applyWaitingAnimationVisible(bool visible)
{
    if (m_animation && visible)
        m_animation->start();
    else if (m_animation)
        m_animation->stop();
    m_overlay->setGeometry(rect());
    m_overlay->setVisible(visible);
}

} // namespace bv
