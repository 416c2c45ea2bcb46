#pragma once

#include "BVCore/Types/UID.h"
#include "WidgetShell/Objects/Notifier.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AppBase;
class QToolButton;

namespace tt {
class Page;
}

namespace wsk {
class aToolButtonWidget;
}

/// The client's ribbon: the pages "Start" and "View" with the client's own buttons, and the operations through which
/// services, the viewer and scripts add theirs. Objects are named by colon-separated paths: "page", "page:group",
/// "page:group:sub-group", and a control's container path, a colon and its name.
class ToolBar : public QObject, public wsk::aNotifier {
    Q_OBJECT

public:
    explicit ToolBar(AppBase& application);

    /// Creators stand for the owners of the new objects. Each returns the new object's UID.
    Q_INVOKABLE bv::UID addPage(bv::UID creator, const QString& pageName);
    Q_INVOKABLE bv::UID addGroup(bv::UID creator, bv::UID page, const QString& groupName);
    Q_INVOKABLE bv::UID addSubGroup(bv::UID creator, bv::UID group, const QString& subGroupName);
    bv::UID addToolButton(bv::UID creator, bv::UID container, const QIcon& icon, const QString& title);
    Q_INVOKABLE bv::UID addToolButton(bv::UID creator, bv::UID container, const QString& iconName,
                                      const QString& iconFolder, const QString& title);
    bv::UID addToolButton(bv::UID creator, bv::UID container, const QString& iconName, const QString& iconFolder,
                          const QString& title, wsk::aNotifier* notifier);
    Q_INVOKABLE bv::UID addCheckBox(bv::UID creator, bv::UID container, const QString& text, bool checked);
    Q_INVOKABLE bv::UID addNiceLineEdit(bv::UID creator, bv::UID container, const QString& title,
                                        const QString& initialText);

    /// Clicks the button whether or not it is enabled.
    Q_INVOKABLE bool triggerToolBarButton(bv::UID button);
    /// Clicks the button of the path if it is enabled. False when there is no such button.
    Q_INVOKABLE bool triggerToolBarButton(const QString& buttonPath);
    Q_INVOKABLE bool isToolBarButtonEnabled(const QString& buttonPath) const;
    Q_INVOKABLE bool hasToolBarButton(const QString& buttonPath) const;
    /// Where the button lies on the screen ("x", "y", "width", "height"); empty while its page is not shown.
    Q_INVOKABLE QVariantMap getToolBarButtonScreenGeometry(const QString& buttonPath) const;
    /// Every button of the ribbon, by its path, with a digest of its icon as drawn at 32 pixels; empty for a button
    /// without an icon. Buttons that have no path of their own, such as the start page's, go by page, group and text.
    Q_INVOKABLE QVariantMap getToolBarButtonIcons() const;
    /// Every page of the ribbon, by its tab's text: the width that its groups need side by side ("needed") and the
    /// width that the window gives them ("shown"). A page that needs more scrolls sideways.
    Q_INVOKABLE QVariantMap getToolBarPageWidths() const;
    /// The buttons that are given less room than their icon and text need, by the paths of getToolBarButtonIcons.
    Q_INVOKABLE QStringList getCutToolBarButtons() const;

    /// "/" and ":" both separate the path, unless a name of the path holds a slash and colons separate it.
    wsk::aToolButtonWidget* findButton(const QString& buttonPath) const;
    /// The path as it is, with colons between its parts; the log names the path as the caller wrote it.
    wsk::aToolButtonWidget* findButtonAt(const QString& path, const QString& writtenPath) const;

    /// Throws InvalidObjectTypeException when the page is gone.
    tt::Page* getStartPage() const;
    bv::UID getStartPageUid() const { return m_startPage; }

    void notify(bv::UID sender, std::uint64_t eventType, int info1, int info2) override;

private:
    bv::UID addBuiltInButton(bv::UID group, const QString& text, const QString& iconName, const QString& iconFolder,
                             const std::string& uniqueName);

    AppBase& m_application;
    bv::UID m_startPage = 0;
    bv::UID m_startGroup = 0;
    bv::UID m_exitButton = 0;
    bv::UID m_settingsButton = 0;
    bv::UID m_importButton = 0;
    bv::UID m_groupsButton = 0;
    bv::UID m_tokenButton = 0;
    bv::UID m_exportLogButton = 0;
    bv::UID m_viewPage = 0;
    bv::UID m_viewGroup = 0;
    bv::UID m_viewSettingsButton = 0;
};
