/*
 * Gives event types their names for display. The names are listed in one string, and Qt's
 * meta-object data supplies the number for each. The first call builds a hash from number to name,
 * and later calls only look it up.
 */
#include "BVWidgets/Conversion/QtFactory.h"

#include <QHash>
#include <QMetaEnum>

namespace bv {
namespace {

// The literals are joined into one string, so each must end with a space; otherwise its last name
// would fuse with the first of the next line. Only names listed here can be returned.
constexpr const char* namedEventTypes =
    "None Timer MouseButtonPress MouseButtonRelease MouseButtonDblClick MouseMove KeyPress KeyRelease FocusIn "
    "FocusOut Enter Leave Paint Move Resize Destroy Show Hide Close Quit FocusAboutToChange WindowActivate "
    "WindowDeactivate ShowToParent HideToParent Wheel WindowTitleChange WindowIconChange "
    "ApplicationWindowIconChange ApplicationFontChange ApplicationLayoutDirectionChange ApplicationPaletteChange "
    "Clipboard Speech MetaCall SockAct ShortcutOverride DeferredDelete DragEnter DragMove DragLeave Drop "
    "DragResponse ChildAdded ChildPolished ChildRemoved ShowWindowRequest PolishRequest Polish LayoutRequest "
    "UpdateRequest UpdateLater EmbeddingControl ActivateControl DeactivateControl ContextMenu InputMethod "
    "TabletMove LocaleChange LanguageChange LayoutDirectionChange Style TabletPress TabletRelease OkRequest "
    "HelpRequest IconDrag FontChange EnabledChange ActivationChange StyleChange IconTextChange ModifiedChange "
    "WindowBlocked WindowUnblocked WindowStateChange ReadOnlyChange MouseTrackingChange ToolTip WhatsThis "
    "StatusTip ActionChanged ActionAdded ActionRemoved FileOpen Shortcut WhatsThisClicked ToolBarChange "
    "ApplicationActivate ApplicationDeactivate QueryWhatsThis EnterWhatsThisMode LeaveWhatsThisMode ZOrderChange "
    "HoverEnter HoverLeave HoverMove AcceptDropsChange ZeroTimerEvent GraphicsSceneMouseMove "
    "GraphicsSceneMousePress GraphicsSceneMouseRelease GraphicsSceneMouseDoubleClick GraphicsSceneContextMenu "
    "GraphicsSceneHoverEnter GraphicsSceneHoverMove GraphicsSceneHoverLeave GraphicsSceneHelp "
    "GraphicsSceneDragEnter GraphicsSceneDragMove GraphicsSceneDragLeave GraphicsSceneDrop GraphicsSceneWheel "
    "KeyboardLayoutChange DynamicPropertyChange TabletEnterProximity TabletLeaveProximity NonClientAreaMouseMove "
    "NonClientAreaMouseButtonPress NonClientAreaMouseButtonRelease NonClientAreaMouseButtonDblClick MacSizeChange "
    "ContentsRectChange MacGLWindowChange FutureCallOut GraphicsSceneResize GraphicsSceneMove CursorChange "
    "ToolTipChange NetworkReplyUpdated GrabMouse UngrabMouse GrabKeyboard UngrabKeyboard StateMachineSignal "
    "StateMachineWrapped TouchBegin TouchUpdate TouchEnd NativeGesture Gesture RequestSoftwareInputPanel "
    "CloseSoftwareInputPanel GestureOverride WinIdChange ScrollPrepare Scroll Expose InputMethodQuery "
    "OrientationChange TouchCancel ThemeChange SockClose PlatformPanel StyleAnimationUpdate "
    "ApplicationStateChange WindowChangeInternal ScreenChangeInternal PlatformSurface Pointer "
    "TabletTrackingChange User MaxUser ";

} // namespace

QString QtFactory::toQString(QEvent::Type type)
{
    // Initialised once, on the first call, and constant afterwards; C++ makes this initialisation
    // thread-safe.
    static const auto names = [] {
        QHash<int, QString> table;
        // Timer, for example, is looked up as 1 and stored under 1. If two names share a number,
        // the later one in the list replaces the earlier.
        for (const QString& name : QString(namedEventTypes).split(' ', Qt::SkipEmptyParts))
            table.insert(QMetaEnum::fromType<QEvent::Type>().keyToValue(qPrintable(name)), name);
        return table;
    }();
    // Custom events between User and MaxUser have no entry: User is 1000, so 1001 gives "Unknown".
    return names.value(type, "Unknown");
}

} // namespace bv
