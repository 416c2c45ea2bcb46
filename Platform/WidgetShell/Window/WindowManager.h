#pragma once

#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

#include <QMainWindow>
#include <QPointer>
#include <list>
#include <memory>
#include <string>

class QJsonArray;
class QLabel;
class QMovie;
class QStackedWidget;

namespace wsk {

class WaitingIndicator;
class aWindowEventHandler;
class aWindowManager;

/// The main window: a tab tool bar on top, and one central widget at a time.
class BV_WIDGET_SHELL_EXPORT aWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit aWindow(aWindowManager& manager);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    aWindowManager& m_manager;
};

/// The object behind a main window. Its tab tool bar's pages are the window's children in the object manager.
class BV_WIDGET_SHELL_EXPORT aWindowManager : public aObject {
public:
    aWindowManager(UID uid, UID creator);
    ~aWindowManager() override;

    QMainWindow* window() const { return m_window; }
    QWidget* getWidget() override { return m_window; }
    tt::TabToolbar* getTabToolBar() const { return m_tabToolBar; }

    void addEventHandler(aWindowEventHandler* handler);
    void removeEventHandler(aWindowEventHandler* handler);
    /// Whether every handler agrees to the closing.
    bool askToClose() const;

    /// The widget that was central before stays alive, for a later swap back.
    void setCentralWidget(QWidget* widget);
    QWidget* getCentralWidget() const;

    /// Without a valid animation the window shows a turning arc.
    void setWaitingAnimation(std::shared_ptr<QMovie> movie);
    void setWaitingAnimationVisible(bool visible);
    bool isWaitingAnimationVisible() const;

    void setTabToolBarVisible(bool visible);
    void enableTabToolBar(bool enabled);
    /// Pages whose texts are listed come first, in that order.
    void setTabToolBarTabOrder(const QStringList& texts);
    /// False when no page has the text.
    bool setCurrentTabToolBarTab(const QString& text);
    bool setCurrentTabToolBarTab(int index);
    UID getCurrentTabToolBarTab() const;
    QString getCurrentTabToolBarTabText() const;

    /// Geometry and dock layout as text, which `restoreState` reads.
    std::string saveState() const;
    bool restoreState(const std::string& state, bool setGeometry);

    void placeWaitingAnimation();

private:
    void slotTabClicked(int index);
    void slotCurrentTabChanged(int index);
    /// Gives the window a saved area (x, y, width, height), moved onto a screen where it would stand off them.
    bool placeWindow(const QJsonArray& area);

    QPointer<aWindow> m_window;
    QPointer<tt::TabToolbar> m_tabToolBar;
    QStackedWidget* m_central;
    QLabel* m_waitingLabel;
    WaitingIndicator* m_waitingIndicator;
    std::shared_ptr<QMovie> m_waitingMovie;
    std::list<aWindowEventHandler*> m_eventHandlers;
    bool m_tabClickPending = false;
};

} // namespace wsk
