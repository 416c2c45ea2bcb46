#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/ObjectManager.h"
#include "WidgetShell/Objects/Types.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <string>

class QApplication;
class QMainWindow;
class QWidget;

namespace wsk {

class aNotifier;
class aWindowEventHandler;

/// The operations of the window objects. Everything here belongs to the main thread, but for `createUid`.
///
/// An operation on a UID that names no object, or one of another kind, throws InvalidObjectTypeException.
namespace uiAPI {

/// Once, right after the application object exists.
BV_WIDGET_SHELL_EXPORT void ini(QApplication* application, const QString& organisation, const QString& application_);
BV_WIDGET_SHELL_EXPORT aObjectManager& getObjectManager();

BV_WIDGET_SHELL_EXPORT UID createUid();

BV_WIDGET_SHELL_EXPORT UID createWindow(UID creator);
/// Below a window a page, below a page a group, below a group a sub-group.
BV_WIDGET_SHELL_EXPORT UID createTabToolBarSubContainer(UID creator, UID parent, const QString& text);
/// The icon is looked up as "<folder>/<name>" below the icon search paths.
BV_WIDGET_SHELL_EXPORT UID createToolButton(UID creator, const QString& text, const QString& iconName,
                                            const QString& iconFolder);
BV_WIDGET_SHELL_EXPORT UID createToolButton(UID creator, const QString& text, const QIcon& icon);
BV_WIDGET_SHELL_EXPORT UID createCheckbox(UID creator, const QString& text, bool checked);
BV_WIDGET_SHELL_EXPORT UID createLineEdit(UID creator, const QString& text);
BV_WIDGET_SHELL_EXPORT UID createNiceLineEdit(UID creator, const QString& label, const QString& text);

BV_WIDGET_SHELL_EXPORT void registerUidNotifier(UID uid, aNotifier* notifier);
BV_WIDGET_SHELL_EXPORT void removeUidNotifier(UID uid, aNotifier* notifier);

/// Multisampling of the OpenGL surfaces made from now on.
BV_WIDGET_SHELL_EXPORT void setSurfaceFormatDefaultSamplesCount(int count);

namespace object {
BV_WIDGET_SHELL_EXPORT bool exists(UID uid);
/// Keeps an object whose children still exist when asked to. Nothing happens for a UID that names nothing.
BV_WIDGET_SHELL_EXPORT void destroy(UID uid, bool keepIfItHasChildren = false);
BV_WIDGET_SHELL_EXPORT objectType type(UID uid);
BV_WIDGET_SHELL_EXPORT void setObjectUniqueName(UID uid, const std::string& name);
BV_WIDGET_SHELL_EXPORT std::string getObjectUniqueName(UID uid);
/// 0 when no object has the name.
BV_WIDGET_SHELL_EXPORT UID getUidFromObjectUniqueName(const std::string& name);
BV_WIDGET_SHELL_EXPORT void setToolTip(UID uid, const QString& toolTip);
BV_WIDGET_SHELL_EXPORT void setEnabled(UID uid, bool enabled);
BV_WIDGET_SHELL_EXPORT bool getIsEnabled(UID uid);
} // namespace object

namespace container {
/// The object joins the container's widget and becomes its child.
BV_WIDGET_SHELL_EXPORT void addObject(UID container, UID object);
} // namespace container

namespace window {
BV_WIDGET_SHELL_EXPORT QMainWindow* getWindow(UID window);
BV_WIDGET_SHELL_EXPORT void setTitle(UID window, const QString& title);
BV_WIDGET_SHELL_EXPORT void setWindowIcon(UID window, const QIcon& icon);
BV_WIDGET_SHELL_EXPORT void close(UID window);
BV_WIDGET_SHELL_EXPORT void addEventHandler(UID window, aWindowEventHandler* handler);
BV_WIDGET_SHELL_EXPORT void removeEventHandler(UID window, aWindowEventHandler* handler);
BV_WIDGET_SHELL_EXPORT void setCentralWidget(UID window, QWidget* widget);
BV_WIDGET_SHELL_EXPORT QWidget* getCentralWidget(UID window);
/// The animation is looked up below the icon search paths as "<name>.gif".
BV_WIDGET_SHELL_EXPORT void setWaitingAnimation(UID window, const QString& animationName);
BV_WIDGET_SHELL_EXPORT void setWaitingAnimationVisible(UID window, bool visible);
BV_WIDGET_SHELL_EXPORT void setTabToolBarVisible(UID window, bool visible = true);
BV_WIDGET_SHELL_EXPORT void enableTabToolBar(UID window, bool enabled);
BV_WIDGET_SHELL_EXPORT void setTabToolBarTabOrder(UID window, const QStringList& texts);
BV_WIDGET_SHELL_EXPORT void activateToolBarTab(UID window, const QString& text);
BV_WIDGET_SHELL_EXPORT void setCurrentTabToolBarTab(UID window, const QString& text);
BV_WIDGET_SHELL_EXPORT void setCurrentTabToolBarTab(UID window, int index);
/// The page's UID, 0 when there is none.
BV_WIDGET_SHELL_EXPORT UID getCurrentTabToolBarTab(UID window);
BV_WIDGET_SHELL_EXPORT std::string getCurrentToolBarTabText(UID window);
/// The fallback is returned when the window cannot be saved.
BV_WIDGET_SHELL_EXPORT std::string saveState(UID window, const std::string& fallback);
/// False, and nothing changed, for a text that is empty or not a saved state.
BV_WIDGET_SHELL_EXPORT bool restoreState(UID window, const std::string& state, bool setGeometry = true);
BV_WIDGET_SHELL_EXPORT void showMaximized(UID window);
BV_WIDGET_SHELL_EXPORT double devicePixelRatio(UID window);
} // namespace window

namespace toolButton {
BV_WIDGET_SHELL_EXPORT void setToolTip(UID button, const QString& toolTip);
/// A click that notifies like the user's.
BV_WIDGET_SHELL_EXPORT void click(UID button);
} // namespace toolButton

/// Values set here do not notify.
namespace checkBox {
BV_WIDGET_SHELL_EXPORT void setChecked(UID box, bool checked);
BV_WIDGET_SHELL_EXPORT bool isChecked(UID box);
} // namespace checkBox

namespace lineEdit {
BV_WIDGET_SHELL_EXPORT void setText(UID edit, const QString& text);
BV_WIDGET_SHELL_EXPORT QString text(UID edit);
BV_WIDGET_SHELL_EXPORT void setErrorState(UID edit, bool error);
} // namespace lineEdit

namespace niceLineEdit {
BV_WIDGET_SHELL_EXPORT void setText(UID edit, const QString& text);
BV_WIDGET_SHELL_EXPORT QString text(UID edit);
BV_WIDGET_SHELL_EXPORT void setErrorState(UID edit, bool error);
} // namespace niceLineEdit

} // namespace uiAPI
} // namespace wsk
