/*
 * Runs a main window: its tab bar, its stack of central widgets, the waiting display, the question
 * before closing, and its saved state. The Qt window passes close and resize events to the
 * manager, which asks the registered handlers or refits the waiting display. Tab clicks and
 * changes of the current tab meet in two slots that share one flag, so that a click is notified
 * once. A saved state is JSON text, and restoring applies the area, then the dock layout, then
 * shows the window.
 */
#include "WidgetShell/Window/WindowManager.h"

#include "TabToolbar/Page.h"
#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/ToolBar/TtbContainer.h"
#include "WidgetShell/Window/WaitingIndicator.h"
#include "WidgetShell/Window/WindowEventHandler.h"
#include "WidgetShell/uiAPI.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <map>

namespace wsk {

// The windows hold plain pointers to their handlers, so a dying handler takes itself out of every
// window's list; otherwise the next close would call into a destroyed object.
aWindowEventHandler::~aWindowEventHandler()
{
    uiAPI::getObjectManager().forEach<aWindowManager>(
        [this](aWindowManager& window) { window.removeEventHandler(this); });
}

aWindow::aWindow(aWindowManager& manager) : m_manager(manager)
{}

void aWindow::closeEvent(QCloseEvent* event)
{
    if (m_manager.askToClose())
        event->accept();
    else
        event->ignore();
}

void aWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The waiting label and indicator belong to no layout, so they are refitted by hand on each
    // resize.
    m_manager.placeWaitingAnimation();
}

aWindowManager::aWindowManager(UID uid, UID creator)
    : aObject(otMainWindow, uid, creator), m_window(new aWindow(*this)), m_central(new QStackedWidget),
      m_waitingLabel(new QLabel(m_window)), m_waitingIndicator(new WaitingIndicator(m_window))
{
    m_window->setObjectName("Window.Main");
    m_window->setCentralWidget(m_central);

    m_tabToolBar = new tt::TabToolbar(m_window);
    m_tabToolBar->setObjectName("TabToolBar");
    m_window->addToolBar(Qt::TopToolBarArea, m_tabToolBar);
    m_tabToolBar->hide();
    QTabWidget* tabs = m_tabToolBar->GetTabWidget();
    // Both signals are needed: tabBarClicked also comes for a click on the tab that is already
    // current, while currentChanged also comes for a switch made by code or keyboard.
    QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, m_window, [this](int index) { slotTabClicked(index); });
    QObject::connect(tabs, &QTabWidget::currentChanged, m_window, [this](int index) { slotCurrentTabChanged(index); });

    m_waitingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_waitingLabel->setAlignment(Qt::AlignCenter);
    m_waitingLabel->hide();
}

aWindowManager::~aWindowManager()
{
    // The QPointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete m_window.data();
}

void aWindowManager::addEventHandler(aWindowEventHandler* handler)
{
    // A handler added twice is kept once, so it is asked once per close.
    if (std::ranges::find(m_eventHandlers, handler) == m_eventHandlers.end())
        m_eventHandlers.push_back(handler);
}

void aWindowManager::removeEventHandler(aWindowEventHandler* handler)
{
    m_eventHandlers.remove(handler);
}

bool aWindowManager::askToClose() const
{
    // Iterates over a copy, so a handler may remove itself from the list while it is being asked.
    // The first refusal ends the questions, and with no handlers the window may close.
    const auto handlers = m_eventHandlers;
    return std::ranges::all_of(handlers, [](aWindowEventHandler* handler) { return handler->closeEvent(); });
}

void aWindowManager::setCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    // A widget enters the stack once. Later calls only switch to it, which is how earlier central
    // widgets stay available.
    if (m_central->indexOf(widget) < 0)
        m_central->addWidget(widget);
    m_central->setCurrentWidget(widget);
}

QWidget* aWindowManager::getCentralWidget() const
{
    return m_central->currentWidget();
}

void aWindowManager::setWaitingAnimation(std::shared_ptr<QMovie> movie)
{
    m_waitingMovie = std::move(movie);
    // The label does not own the movie; the shared pointer held here keeps it alive.
    m_waitingLabel->setMovie(m_waitingMovie.get());
}

void aWindowManager::setWaitingAnimationVisible(bool visible)
{
    // A missing movie and one that Qt cannot read are treated alike: both fall back to the drawn
    // indicator.
    const bool hasMovie = m_waitingMovie && m_waitingMovie->isValid();
    if (!hasMovie) {
        placeWaitingAnimation();
        if (visible)
            m_waitingIndicator->start();
        else
            m_waitingIndicator->stop();
        return;
    }
    if (visible) {
        placeWaitingAnimation();
        m_waitingMovie->start();
        m_waitingLabel->show();
        m_waitingLabel->raise();
    } else {
        m_waitingLabel->hide();
        if (m_waitingMovie)
            m_waitingMovie->stop();
    }
}

bool aWindowManager::isWaitingAnimationVisible() const
{
    return m_waitingLabel->isVisible() || m_waitingIndicator->isVisible();
}

void aWindowManager::placeWaitingAnimation()
{
    m_waitingLabel->setGeometry(m_window->rect());
    m_waitingIndicator->setGeometry(m_window->rect());
}

void aWindowManager::setTabToolBarVisible(bool visible)
{
    m_tabToolBar->setVisible(visible);
}

void aWindowManager::enableTabToolBar(bool enabled)
{
    m_tabToolBar->setEnabled(enabled);
}

void aWindowManager::setTabToolBarTabOrder(const QStringList& texts)
{
    QTabWidget* tabs = m_tabToolBar->GetTabWidget();
    // A page is named by its tab text or by its unique name, which differ for the start page.
    std::map<QWidget*, QString> uniqueNames;
    for (UID child : getChildUids())
        if (auto* page = uiAPI::getObjectManager().find<aTtbPage>(child))
            uniqueNames[page->getWidget()] = QString::fromStdString(page->getUniqueName());
    const auto named = [&](int index, const QString& name) {
        const auto found = uniqueNames.find(tabs->widget(index));
        return tabs->tabText(index) == name || (found != uniqueNames.end() && found->second == name);
    };
    // Tabs before `target` are already in place, so each search starts there. With the tabs Start,
    // Model, View and the names View, Start: View moves from 2 to 0, then Start, now at 1, stays.
    // A name without a page is passed over and leaves `target` unchanged.
    int target = 0;
    for (const QString& name : texts)
        for (int index = target; index < tabs->count(); ++index)
            if (named(index, name)) {
                tabs->tabBar()->moveTab(index, target++);
                break;
            }
}

// Compares tab texts alone, not unique names, and takes the first match. A real change of tab also
// runs `slotCurrentTabChanged`, which notifies as for a click.
bool aWindowManager::setCurrentTabToolBarTab(const QString& text)
{
    QTabWidget* tabs = m_tabToolBar->GetTabWidget();
    for (int index = 0; index < tabs->count(); ++index)
        if (tabs->tabText(index) == text) {
            tabs->setCurrentIndex(index);
            return true;
        }
    return false;
}

bool aWindowManager::setCurrentTabToolBarTab(int index)
{
    QTabWidget* tabs = m_tabToolBar->GetTabWidget();
    if (index < 0 || index >= tabs->count())
        return false;
    tabs->setCurrentIndex(index);
    return true;
}

// Finds the child object whose widget is the current page. The result is 0 when no tab is current
// or no child owns the page.
UID aWindowManager::getCurrentTabToolBarTab() const
{
    QWidget* page = m_tabToolBar->GetTabWidget()->currentWidget();
    if (!page)
        return 0;
    for (UID child : getChildUids())
        if (auto* container = uiAPI::getObjectManager().find<aTtbPage>(child);
            container && container->getWidget() == page)
            return child;
    return 0;
}

QString aWindowManager::getCurrentTabToolBarTabText() const
{
    QTabWidget* tabs = m_tabToolBar->GetTabWidget();
    return tabs->currentIndex() < 0 ? QString() : tabs->tabText(tabs->currentIndex());
}

std::string aWindowManager::saveState() const
{
    // The window's own area, without a frame: Qt's saved geometry makes room for a title bar above it, which moves a
    // window down each time when no window manager draws one.
    const QRect area =
        m_window->isMaximized() || m_window->isFullScreen() ? m_window->normalGeometry() : m_window->geometry();
    QJsonObject state;
    state["Area"] = QJsonArray{area.x(), area.y(), area.width(), area.height()};
    // Qt's layout state is binary, so it is stored as Base64 to fit into JSON text.
    state["State"] = QString::fromLatin1(m_window->saveState().toBase64());
    state["Maximized"] = m_window->isMaximized();
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

bool aWindowManager::placeWindow(const QJsonArray& saved)
{
    if (saved.size() != 4)
        return false;
    // An entry that is no number reads as 0, so a broken width or height gives an empty area,
    // which is refused.
    QRect area(saved[0].toInt(), saved[1].toInt(), saved[2].toInt(), saved[3].toInt());
    if (area.isEmpty())
        return false;
    // On the screen that shows most of it, or the primary one when none does, and wholly on it.
    QScreen* screen = QGuiApplication::primaryScreen();
    int shown = 0;
    for (QScreen* candidate : QGuiApplication::screens()) {
        const QRect common = candidate->availableGeometry().intersected(area);
        // Compares overlaps by area. Without any overlap `shown` stays 0 and the primary screen
        // remains chosen.
        if (common.width() * common.height() > shown) {
            shown = common.width() * common.height();
            screen = candidate;
        }
    }
    if (screen) {
        const QRect available = screen->availableGeometry();
        // Shrinking comes first: std::clamp needs its lower bound not above its upper one, which
        // holds only when the area fits the screen.
        area.setSize(area.size().boundedTo(available.size()));
        // QRect's right edge is left + width - 1, hence the + 1. On a screen from 0 to 1919, a
        // window 400 wide can start at 1520 at most.
        area.moveLeft(std::clamp(area.left(), available.left(), available.right() - area.width() + 1));
        area.moveTop(std::clamp(area.top(), available.top(), available.bottom() - area.height() + 1));
    }
    m_window->setGeometry(area);
    return true;
}

bool aWindowManager::restoreState(const std::string& text, bool setGeometry)
{
    if (text.empty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!document.isObject())
        return false;
    const QJsonObject state = document.object();
    const QByteArray layout = QByteArray::fromBase64(state["State"].toString().toLatin1());
    // States saved before the area was kept have Qt's geometry only.
    if (setGeometry && !(state.contains("Area") ? placeWindow(state["Area"].toArray())
                                                : m_window->restoreGeometry(
                                                      QByteArray::fromBase64(state["Geometry"].toString().toLatin1()))))
        return false;
    // A state without a layout is accepted. When Qt refuses the layout, the area set above stays
    // and the window is not shown from here.
    if (!layout.isEmpty() && !m_window->restoreState(layout))
        return false;
    // Maximizing after the area is set lets the window return to that area when it is restored to
    // normal size.
    if (state["Maximized"].toBool())
        m_window->showMaximized();
    else
        m_window->show();
    return true;
}

void aWindowManager::slotTabClicked(int index)
{
    // A click on another tab changes the current one next, which must not count twice.
    m_tabClickPending = index != m_tabToolBar->GetTabWidget()->currentIndex();
    uiAPI::getObjectManager().notify(getUid(), etTabToolBarClicked, index, 0);
}

void aWindowManager::slotCurrentTabChanged(int index)
{
    // With tab 0 current, a click on tab 1 sets the flag and notifies; the change that follows
    // only clears the flag. A switch without a click finds it clear and notifies here.
    if (m_tabClickPending) {
        m_tabClickPending = false;
        return;
    }
    // Qt reports -1 when no tab is left, which is not notified.
    if (index >= 0)
        uiAPI::getObjectManager().notify(getUid(), etTabToolBarClicked, index, 0);
}

} // namespace wsk
