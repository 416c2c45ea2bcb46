/*
 * Lets callers build and steer a window and its controls through plain UIDs instead of widget
 * pointers. The create functions draw a UID, construct the wrapper object around it, register that
 * object in one shared manager and hand the UID back. Later calls pass the UID in, and the manager
 * turns it back into the object, either as the general base type or as the specific kind an
 * operation needs. A container or window therefore has to be created before anything can be placed
 * in it.
 */
#include "WidgetShell/uiAPI.h"

#include "BVWidgets/Style/IconManager.h"
#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"
#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/Controls/CheckBoxWidget.h"
#include "WidgetShell/Controls/LineEditWidget.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/ToolBar/TtbContainer.h"
#include "WidgetShell/Window/WindowManager.h"

#include <QApplication>
#include <QMovie>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QSurfaceFormat>
#include <QTabWidget>

namespace wsk::uiAPI {

namespace {

// The function-local static is built on the first call, and the language makes that first call
// safe against a second thread arriving at the same time, which matters because createUid may run
// off the main thread.
aObjectManager& objects()
{
    // Never destroyed: objects end with their widgets, after the static destructors may have run.
    static auto* manager = new aObjectManager;
    return *manager;
}

// The typed lookup used by operations that fit one kind of object. The reference belongs to a
// registered object, so use it within the call and keep the UID, not the reference, for later.
template <typename Object>
Object& require(UID uid)
{
    return objects().object<Object>(uid);
}

template <typename Object>
UID addObject(Object* created)
{
    // The manager stores objects by their aObject base, so the concrete type is given up here and
    // recovered later by require or a dynamic_cast.
    objects().add(static_cast<aObject*>(created));
    return created->getUid();
}

} // namespace

void ini(QApplication* application, const QString& organisation, const QString& applicationName)
{
    // The pointer is only tested, since both setters are static. With null the names stay as they
    // were, and Qt facilities that use them, such as a default-constructed QSettings, see no
    // change.
    if (application) {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(applicationName);
    }
}

aObjectManager& getObjectManager()
{
    return objects();
}

UID createUid()
{
    // Only hands out a number. No object stands behind it until one constructed with it has been
    // added to the manager.
    return objects().createUid();
}

UID createWindow(UID creator)
{
    return addObject(new aWindowManager(createUid(), creator));
}

UID createTabToolBarSubContainer(UID creator, UID parent, const QString& text)
{
    // Resolved before anything is constructed, so a bad parent UID throws without leaving a
    // half-made container.
    aObject& parentObject = objects().object(parent);
    aTtbContainer* created = nullptr;
    // The parent's runtime type picks the level to create. With a page as parent, the first cast
    // yields null, the second matches, and a group is added to that page. A sub-group gets no text
    // in the tool bar itself; the text goes only to its wrapper. A parent matching none of the
    // three ends in the exception.
    if (auto* window = dynamic_cast<aWindowManager*>(&parentObject))
        created = new aTtbPage(createUid(), creator, window->getTabToolBar()->AddPage(text), text);
    else if (auto* page = dynamic_cast<aTtbPage*>(&parentObject))
        created = new aTtbGroup(createUid(), creator, page->getPage()->AddGroup(text), text);
    else if (auto* group = dynamic_cast<aTtbGroup*>(&parentObject))
        created = new aTtbSubGroup(createUid(), creator, group->getGroup()->AddSubGroup(), text);
    else
        throw InvalidObjectTypeException("Object " + std::to_string(parent) + " holds no tool-bar containers",
                                         "uiAPI::createTabToolBarSubContainer");
    const UID uid = addObject(created);
    // The link is made by UID, so it has to follow the registration that makes the new UID known.
    objects().setParent(uid, parent);
    return uid;
}

UID createToolButton(UID creator, const QString& text, const QString& iconName, const QString& iconFolder)
{
    // The slash is inserted unconditionally: folder "Default" and name "AddCircuit" give
    // "Default/AddCircuit".
    return createToolButton(creator, text, bv::IconManager::getIcon(iconFolder + "/" + iconName));
}

UID createToolButton(UID creator, const QString& text, const QIcon& icon)
{
    auto* button = new aToolButtonWidget(createUid(), creator, icon, text);
    // Asked of the button's own style, so the button must exist first. A metric of 32 gives a 32
    // by 32 icon.
    const int size = button->style()->pixelMetric(QStyle::PM_LargeIconSize);
    button->setIconSize({size, size});
    return addObject(button);
}

UID createCheckbox(UID creator, const QString& text, bool checked)
{
    return addObject(new aCheckBoxWidget(createUid(), creator, text, checked));
}

UID createLineEdit(UID creator, const QString& text)
{
    return addObject(new aLineEditWidget(createUid(), creator, text));
}

UID createNiceLineEdit(UID creator, const QString& label, const QString& text)
{
    return addObject(new aNiceLineEditWidget(createUid(), creator, label, text));
}

void registerUidNotifier(UID uid, aNotifier* notifier)
{
    objects().registerNotifier(uid, notifier);
}

void removeUidNotifier(UID uid, aNotifier* notifier)
{
    objects().removeNotifier(uid, notifier);
}

void setSurfaceFormatDefaultSamplesCount(int count)
{
    // Changing the format after shared contexts exist breaks their sharing, so an unchanged count is left alone.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Qt's untouched default is -1, so a first call with 4 goes on to set it and a second call
    // with 4 returns here.
    if (format.samples() == count)
        return;
    // Works on a copy of the current default, so the other format settings are carried over.
    format.setSamples(count);
    QSurfaceFormat::setDefaultFormat(format);
}

namespace object {

bool exists(UID uid)
{
    return objects().exists(uid);
}

void destroy(UID uid, bool keepIfItHasChildren)
{
    objects().destroy(uid, keepIfItHasChildren);
}

objectType type(UID uid)
{
    return objects().object(uid).getObjectType();
}

void setObjectUniqueName(UID uid, const std::string& name)
{
    objects().setUniqueName(uid, name);
}

std::string getObjectUniqueName(UID uid)
{
    return objects().object(uid).getUniqueName();
}

UID getUidFromObjectUniqueName(const std::string& name)
{
    return objects().findUniqueName(name);
}

void setToolTip(UID uid, const QString& toolTip)
{
    // An object without a widget is skipped silently, unlike an unknown UID.
    if (QWidget* widget = objects().object(uid).getWidget())
        widget->setToolTip(toolTip);
}

void setEnabled(UID uid, bool enabled)
{
    if (QWidget* widget = objects().object(uid).getWidget())
        widget->setEnabled(enabled);
}

bool getIsEnabled(UID uid)
{
    QWidget* widget = objects().object(uid).getWidget();
    // Qt also reports a widget as disabled while an ancestor is, so this can be false right after
    // setEnabled with true.
    return widget && widget->isEnabled();
}

} // namespace object

namespace container {

void addObject(UID containerUid, UID objectUid)
{
    auto& target = require<aTtbContainer>(containerUid);
    // Both UIDs are resolved before the parent link is recorded, so a failed lookup leaves the
    // hierarchy unchanged.
    target.addChild(objects().object(objectUid));
    objects().setParent(objectUid, containerUid);
}

} // namespace container

namespace window {

QMainWindow* getWindow(UID window)
{
    return require<aWindowManager>(window).window();
}

void setTitle(UID window, const QString& title)
{
    getWindow(window)->setWindowTitle(title);
}

void setWindowIcon(UID window, const QIcon& icon)
{
    getWindow(window)->setWindowIcon(icon);
}

void close(UID window)
{
    // Qt sends a close event that the window may refuse; the outcome is not passed on.
    getWindow(window)->close();
}

void addEventHandler(UID window, aWindowEventHandler* handler)
{
    require<aWindowManager>(window).addEventHandler(handler);
}

void removeEventHandler(UID window, aWindowEventHandler* handler)
{
    require<aWindowManager>(window).removeEventHandler(handler);
}

void setCentralWidget(UID window, QWidget* widget)
{
    require<aWindowManager>(window).setCentralWidget(widget);
}

QWidget* getCentralWidget(UID window)
{
    return require<aWindowManager>(window).getCentralWidget();
}

void setWaitingAnimation(UID window, const QString& animationName)
{
    auto& manager = require<aWindowManager>(window);
    // When the file is missing, the animation set earlier stays. The window has been resolved by
    // then, so a wrong UID throws either way.
    if (bv::IconManager::fileExists(animationName + ".gif"))
        manager.setWaitingAnimation(bv::IconManager::getMovie(animationName + ".gif"));
}

void setWaitingAnimationVisible(UID window, bool visible)
{
    require<aWindowManager>(window).setWaitingAnimationVisible(visible);
}

void setTabToolBarVisible(UID window, bool visible)
{
    require<aWindowManager>(window).setTabToolBarVisible(visible);
}

void enableTabToolBar(UID window, bool enabled)
{
    require<aWindowManager>(window).enableTabToolBar(enabled);
}

void setTabToolBarTabOrder(UID window, const QStringList& texts)
{
    require<aWindowManager>(window).setTabToolBarTabOrder(texts);
}

void activateToolBarTab(UID window, const QString& text)
{
    require<aWindowManager>(window).setCurrentTabToolBarTab(text);
}

void setCurrentTabToolBarTab(UID window, const QString& text)
{
    require<aWindowManager>(window).setCurrentTabToolBarTab(text);
}

void setCurrentTabToolBarTab(UID window, int index)
{
    require<aWindowManager>(window).setCurrentTabToolBarTab(index);
}

UID getCurrentTabToolBarTab(UID window)
{
    return require<aWindowManager>(window).getCurrentTabToolBarTab();
}

std::string getCurrentToolBarTabText(UID window)
{
    // The conversion yields UTF-8.
    return require<aWindowManager>(window).getCurrentTabToolBarTabText().toStdString();
}

std::string saveState(UID window, const std::string& fallback)
{
    const std::string state = require<aWindowManager>(window).saveState();
    return state.empty() ? fallback : state;
}

bool restoreState(UID window, const std::string& state, bool setGeometry)
{
    return require<aWindowManager>(window).restoreState(state, setGeometry);
}

void showMaximized(UID window)
{
    // Without a window manager nothing maximises the window, so it takes the screen's free area itself.
    QMainWindow* main = getWindow(window);
    // The free area leaves out space reserved by the system, such as task bars. It is set before
    // showing, so the window already has that size if the maximise request has no effect.
    if (const QScreen* screen = main->screen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
}

double devicePixelRatio(UID window)
{
    return getWindow(window)->devicePixelRatioF();
}

} // namespace window

namespace toolButton {

void setToolTip(UID button, const QString& toolTip)
{
    // Accepts tool buttons only, whereas object::setToolTip takes any kind of object.
    require<aToolButtonWidget>(button).setToolTip(toolTip);
}

void click(UID button)
{
    require<aToolButtonWidget>(button).click();
}

} // namespace toolButton

namespace checkBox {

void setChecked(UID box, bool checked)
{
    auto& target = require<aCheckBoxWidget>(box);
    // Holds back the box's signals until the function returns, then restores the previous blocking
    // state, so a value set by code is not mistaken for a user's click.
    const QSignalBlocker blocker(target);
    target.setChecked(checked);
}

bool isChecked(UID box)
{
    return require<aCheckBoxWidget>(box).isChecked();
}

} // namespace checkBox

namespace lineEdit {

void setText(UID edit, const QString& text)
{
    auto& target = require<aLineEditWidget>(edit);
    // Same guard as for the check box: it must stand before setText, or listeners would hear the
    // change as an edit.
    const QSignalBlocker blocker(target);
    target.setText(text);
}

QString text(UID edit)
{
    return require<aLineEditWidget>(edit).text();
}

void setErrorState(UID edit, bool error)
{
    require<aLineEditWidget>(edit).setErrorState(error);
}

} // namespace lineEdit

namespace niceLineEdit {

void setText(UID edit, const QString& text)
{
    // Meant for fields made by createNiceLineEdit; those from createLineEdit go through the
    // lineEdit functions.
    require<aNiceLineEditWidget>(edit).setText(text);
}

QString text(UID edit)
{
    return require<aNiceLineEditWidget>(edit).text();
}

void setErrorState(UID edit, bool error)
{
    require<aNiceLineEditWidget>(edit).setErrorState(error);
}

} // namespace niceLineEdit

} // namespace wsk::uiAPI
