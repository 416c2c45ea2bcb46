/*
 * Builds the ribbon's built-in pages and buttons, creates further controls on request and finds
 * buttons again by path. Objects are handled by UID, and the UI API turns a UID into the widget.
 * Clicks on the built-in buttons come back through notify, which compares the sender with the UIDs
 * stored by the constructor. Path queries go through findButton and findButtonAt, which depend on
 * the unique names given to groups and buttons. The reports on icons, page widths and cut buttons
 * walk the real widgets instead, starting from the start page and climbing to the ribbon around
 * it.
 */
#include "DesktopClient/MainWindow/ToolBar.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"
#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/ToolBar/TtbContainer.h"
#include "WidgetShell/uiAPI.h"

#include <QAction>
#include <QCryptographicHash>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace ui = wsk::uiAPI;

ToolBar::ToolBar(AppBase& application) : m_application(application)
{
    // Both pages are created below the main window, so the application must already have that
    // window when the tool bar is built.
    const bv::UID window = application.getMainWindowUid();
    const bv::UID self = application.getUid();
    ui::window::setTabToolBarVisible(window);

    m_startPage = ui::createTabToolBarSubContainer(self, window, "Start");
    m_startGroup = ui::createTabToolBarSubContainer(self, m_startPage, "");
    m_viewPage = ui::createTabToolBarSubContainer(self, window, "View");
    m_viewGroup = ui::createTabToolBarSubContainer(self, m_viewPage, "User Interface");
    // Paths are built from these unique names, not from the visible titles: the page titled
    // "Start" is "File" in a path, and the group titled "User Interface" is "View:UI". Renaming
    // one breaks the lookup of each button below it.
    ui::object::setObjectUniqueName(m_startPage, "File");
    ui::object::setObjectUniqueName(m_startGroup, "File:Default");
    ui::object::setObjectUniqueName(m_viewPage, "View");
    ui::object::setObjectUniqueName(m_viewGroup, "View:UI");

    m_exitButton = addBuiltInButton(m_startGroup, "Exit", "ExitAppBlue", "Default", "File:Default:Exit");
    m_settingsButton = addBuiltInButton(m_startGroup, "Settings", "Settings", "Default", "File:Default:Settings");
    m_importButton =
        addBuiltInButton(m_startGroup, "Import Project", "ImportProject", "ToolBar", "File:Default:Import");
    m_groupsButton = addBuiltInButton(m_startGroup, "Manage Groups", "Groups", "Default", "File:Default:Groups");
    m_tokenButton =
        addBuiltInButton(m_startGroup, "Create Token", "CreateToken", "ToolBar", "File:Default:CreateToken");
    m_exportLogButton = addBuiltInButton(m_startGroup, "Export Log", "ExportLog", "Default", "File:Default:ExportLog");
    m_viewSettingsButton = addBuiltInButton(m_viewGroup, "Settings", "Settings", "Default", "View:UI:Settings");

    // The dock manager may have no toggle action; the group then simply goes without it. The
    // action is a plain QAction, so it has no UID and is not reached by notify.
    if (QAction* docks = bv::GlobalWidgetViewManager::instance().getDockToggleAction()) {
        docks->setIcon(bv::IconManager::getIcon("Default/Docks.png"));
        docks->setToolTip("Show/hide the windows");
        ui::getObjectManager().object<wsk::aTtbGroup>(m_viewGroup).addAction(docks);
    }
    ui::toolButton::setToolTip(m_exitButton, "Exit the application");

    // Without a session no control is reported. The exit button is left out of this list on
    // purpose of the two lists' difference: the session is never told of it here, while the list
    // below includes it because its clicks are needed too.
    if (SessionInterface* session = application.getSession()) {
        const bv::BasicServiceInformation owner = application.getBasicServiceInformation();
        for (bv::UID button :
             {m_importButton, m_groupsButton, m_tokenButton, m_exportLogButton, m_settingsButton, m_viewSettingsButton})
            session->controlCreated(owner, button, bv::LockType::All);
    }
    for (bv::UID button : {m_exitButton, m_settingsButton, m_importButton, m_groupsButton, m_tokenButton,
                           m_exportLogButton, m_viewSettingsButton})
        ui::registerUidNotifier(button, this);
}

// The unique name must be the group's unique name, a colon and a last part, since findButtonAt
// cuts the path at its last colon to find the group and then compares the whole path with the
// button's name.
bv::UID ToolBar::addBuiltInButton(bv::UID group, const QString& text, const QString& iconName,
                                  const QString& iconFolder, const std::string& uniqueName)
{
    const bv::UID button = addToolButton(m_application.getUid(), group, iconName, iconFolder, text);
    ui::object::setObjectUniqueName(button, uniqueName);
    return button;
}

// Pages, groups and sub-groups come from the same API call, and the parent makes the difference:
// the main window here, a page in addGroup and a group in addSubGroup.
bv::UID ToolBar::addPage(bv::UID creator, const QString& pageName)
{
    return ui::createTabToolBarSubContainer(creator, m_application.getMainWindowUid(), pageName);
}

bv::UID ToolBar::addGroup(bv::UID creator, bv::UID page, const QString& groupName)
{
    return ui::createTabToolBarSubContainer(creator, page, groupName);
}

bv::UID ToolBar::addSubGroup(bv::UID creator, bv::UID group, const QString& subGroupName)
{
    return ui::createTabToolBarSubContainer(creator, group, subGroupName);
}

bv::UID ToolBar::addToolButton(bv::UID creator, bv::UID container, const QIcon& icon, const QString& title)
{
    // Called only for its type check: it throws if the UID is not a tool-bar container. As it
    // comes before the creation, a wrong container leaves no button behind without a parent.
    ui::getObjectManager().object<wsk::aTtbContainer>(container);
    const bv::UID button = ui::createToolButton(creator, title, icon);
    ui::container::addObject(container, button);
    return button;
}

bv::UID ToolBar::addToolButton(bv::UID creator, bv::UID container, const QString& iconName, const QString& iconFolder,
                               const QString& title)
{
    ui::getObjectManager().object<wsk::aTtbContainer>(container);
    const bv::UID button = ui::createToolButton(creator, title, iconName, iconFolder);
    ui::container::addObject(container, button);
    return button;
}

// Builds on the overload without a notifier, so the container check there comes first and nothing
// is registered when it throws.
bv::UID ToolBar::addToolButton(bv::UID creator, bv::UID container, const QString& iconName, const QString& iconFolder,
                               const QString& title, wsk::aNotifier* notifier)
{
    const bv::UID button = addToolButton(creator, container, iconName, iconFolder, title);
    ui::registerUidNotifier(button, notifier);
    return button;
}

bv::UID ToolBar::addCheckBox(bv::UID creator, bv::UID container, const QString& text, bool checked)
{
    ui::getObjectManager().object<wsk::aTtbContainer>(container);
    const bv::UID box = ui::createCheckbox(creator, text, checked);
    ui::container::addObject(container, box);
    return box;
}

bv::UID ToolBar::addNiceLineEdit(bv::UID creator, bv::UID container, const QString& title, const QString& initialText)
{
    // Less strict than the other add methods: an object of another type than a tool-bar container
    // will do, as long as it has a widget. The check stands before the creation so that a refused
    // call creates no line edit.
    if (!ui::getObjectManager().object(container).getWidget())
        throw wsk::InvalidObjectTypeException("Object " + std::to_string(container) + " is no widget",
                                              "ToolBar::addNiceLineEdit");
    const bv::UID edit = ui::createNiceLineEdit(creator, title, initialText);
    ui::container::addObject(container, edit);
    return edit;
}

bool ToolBar::triggerToolBarButton(bv::UID button)
{
    ui::toolButton::click(button);
    return true;
}

// The result tells whether the button was found, not whether it was clicked: a disabled button is
// left alone and still gives true.
bool ToolBar::triggerToolBarButton(const QString& buttonPath)
{
    wsk::aToolButtonWidget* button = findButton(buttonPath);
    if (!button) {
        BV_LOG_ERROR("Button not found for path: \"" + buttonPath.toStdString() + "\"");
        return false;
    }
    if (button->isEnabled())
        button->click();
    return true;
}

// False has two meanings here, a disabled button and a missing one; only the missing one is logged
// as not found. Use hasToolBarButton to tell them apart.
bool ToolBar::isToolBarButtonEnabled(const QString& buttonPath) const
{
    wsk::aToolButtonWidget* button = findButton(buttonPath);
    if (!button) {
        BV_LOG_ERROR("Button not found for path: \"" + buttonPath.toStdString() + "\"");
        return false;
    }
    return button->isEnabled();
}

bool ToolBar::hasToolBarButton(const QString& buttonPath) const
{
    return findButton(buttonPath);
}

QVariantMap ToolBar::getToolBarButtonScreenGeometry(const QString& buttonPath) const
{
    wsk::aToolButtonWidget* button = findButton(buttonPath);
    // A button on a tab that is not current is not visible in Qt's sense, so it gives an empty map
    // just as an unknown path does.
    if (!button || !button->isVisible())
        return {};
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    return {{"x", origin.x()}, {"y", origin.y()}, {"width", button->width()}, {"height", button->height()}};
}

namespace {

// The search begins with the widget itself, so a caller that wants a true ancestor must pass the
// parent. A null widget gives null.
template <class Wanted>
Wanted* findAncestor(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* wanted = qobject_cast<Wanted*>(widget))
            return wanted;
    }
    return nullptr;
}

QString digestOf(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    // The fixed format makes each pixel four bytes, which the row length below relies on: a row of
    // 32 pixels gives 128 bytes. The loop takes its sizes from the image because QIcon may deliver
    // another size than the one requested.
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int row = 0; row < image.height(); ++row)
        hash.addData(QByteArrayView(image.constScanLine(row), image.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

// Only a label named "GroupTitle" directly inside the group's frame counts as its title. Without a
// frame or label the middle part stays empty but keeps its colons: page "Start" and text
// "Open\nFile" give "Start::Open File".
QString pathWithoutName(const QToolButton& button, const QString& page)
{
    QString group;
    if (tt::Group* frame = findAncestor<tt::Group>(button.parentWidget())) {
        if (auto* title = frame->findChild<QLabel*>("GroupTitle", Qt::FindDirectChildrenOnly))
            group = title->text();
    }
    // A long label is drawn on two lines.
    return page + ":" + group + ":" + QString(button.text()).replace('\n', ' ');
}

// Buttons of the widget shell carry their unique name, which findButton can look up. Other tool
// buttons get a path made up from what is visible, which serves as a label in the reports only.
QString pathOf(const QToolButton& button, const QString& page)
{
    const auto* named = dynamic_cast<const wsk::aToolButtonWidget*>(&button);
    return named ? QString::fromStdString(named->getUniqueName()) : pathWithoutName(button, page);
}

} // namespace

QVariantMap ToolBar::getToolBarButtonIcons() const
{
    QVariantMap icons;
    tt::TabToolbar* ribbon = findAncestor<tt::TabToolbar>(getStartPage());
    if (!ribbon)
        return icons;
    const QTabWidget* tabs = ribbon->GetTabWidget();
    for (int index = 0; index < tabs->count(); ++index) {
        // The search takes in nested widgets at each depth, so buttons of sub-groups are included.
        // The map has one entry for each path; if two buttons share a path, the later one replaces
        // the earlier.
        for (QToolButton* button : tabs->widget(index)->findChildren<QToolButton*>())
            icons.insert(pathOf(*button, tabs->tabText(index)), digestOf(button->icon()));
    }
    return icons;
}

QVariantMap ToolBar::getToolBarPageWidths() const
{
    QVariantMap widths;
    tt::TabToolbar* ribbon = findAncestor<tt::TabToolbar>(getStartPage());
    if (!ribbon)
        return widths;
    // Only the current page is laid out, but all pages share its room.
    const QTabWidget* tabs = ribbon->GetTabWidget();
    // The viewport's width is read from the current page alone and reported for each page; it is 0
    // if the current tab is not a tt::Page. Tabs of another type are left out of the result.
    const auto* current = qobject_cast<const tt::Page*>(tabs->currentWidget());
    const int shown = current ? current->viewport()->width() : 0;
    for (int index = 0; index < tabs->count(); ++index) {
        if (const auto* page = qobject_cast<const tt::Page*>(tabs->widget(index)))
            widths.insert(tabs->tabText(index),
                          QVariantMap{{"needed", page->widget()->minimumSizeHint().width()}, {"shown", shown}});
    }
    return widths;
}

QStringList ToolBar::getCutToolBarButtons() const
{
    QStringList cut;
    tt::TabToolbar* ribbon = findAncestor<tt::TabToolbar>(getStartPage());
    if (!ribbon)
        return cut;
    const QTabWidget* tabs = ribbon->GetTabWidget();
    for (int index = 0; index < tabs->count(); ++index) {
        for (QToolButton* button : tabs->widget(index)->findChildren<QToolButton*>()) {
            // Layouts give a button no less than its size hint unless a maximum is set, so hidden pages count too.
            const QSize needed = button->sizeHint();
            // One direction is enough: a button whose size hint is 80 by 60 with a maximum of 64
            // by 90 is cut, because 64 is less than 80.
            if (button->maximumWidth() < needed.width() || button->maximumHeight() < needed.height())
                cut.append(pathOf(*button, tabs->tabText(index)));
        }
    }
    return cut;
}

namespace {

// Searches depth first, testing each child before what lies below it, and returns the first match.
// The whole unique name is compared, not just its last part, and the parent itself is not tested.
wsk::aToolButtonWidget* findButtonBelow(const QObject& parent, const std::string& uniqueName)
{
    for (QObject* child : parent.children()) {
        if (auto* button = dynamic_cast<wsk::aToolButtonWidget*>(child);
            button && button->getUniqueName() == uniqueName)
            return button;
        if (wsk::aToolButtonWidget* found = findButtonBelow(*child, uniqueName))
            return found;
    }
    return nullptr;
}

} // namespace

// "File/Default/Exit" holds no colon, so it goes straight to the second lookup as
// "File:Default:Exit". "File:Default:Import/Export" is first looked up unchanged, and only if that
// fails as "File:Default:Import:Export".
wsk::aToolButtonWidget* ToolBar::findButton(const QString& buttonPath) const
{
    // A name may hold a slash ("Import/Export"), so the path is tried as it is before slashes count as separators.
    if (buttonPath.contains('/') && buttonPath.contains(':'))
        if (wsk::aToolButtonWidget* button = findButtonAt(buttonPath, buttonPath))
            return button;
    return findButtonAt(QString(buttonPath).replace('/', ':'), buttonPath);
}

// For "File:Default:Exit" the last colon gives the parent "File:Default", whose widget is then
// searched for the full name. A path without a colon names no parent and is logged as invalid.
wsk::aToolButtonWidget* ToolBar::findButtonAt(const QString& path, const QString& buttonPath) const
{
    const qsizetype separator = path.lastIndexOf(':');
    if (separator < 0) {
        BV_LOG_ERROR("Invalid button path: \"" + buttonPath.toStdString() + "\"");
        return nullptr;
    }

    bv::UID parent = 0;
    // An unknown parent is an ordinary "not found", whether the lookup throws or yields 0, so
    // neither is logged here; callers that need the button log it themselves.
    try {
        parent = ui::object::getUidFromObjectUniqueName(path.left(separator).toStdString());
    } catch (...) {
        return nullptr;
    }
    if (parent == 0)
        return nullptr;

    const auto& objects = ui::getObjectManager();
    // Only groups and sub-groups can be the parent. A path such as "File:Exit" leads to a page and
    // ends in the error below.
    wsk::aObject* container = objects.find<wsk::aTtbGroup>(parent);
    if (!container)
        container = objects.find<wsk::aTtbSubGroup>(parent);
    if (!container || !container->getWidget()) {
        BV_LOG_ERROR("Parent object is not a container for button path: \"" + buttonPath.toStdString() + "\"");
        return nullptr;
    }
    return findButtonBelow(*container->getWidget(), path.toStdString());
}

tt::Page* ToolBar::getStartPage() const
{
    return ui::getObjectManager().object<wsk::aTtbPage>(m_startPage).getPage();
}

void ToolBar::notify(bv::UID sender, std::uint64_t eventType, int, int)
{
    // The event type is a set of bits, so the click is tested with a mask and may come together
    // with others. Senders that match none of the stored UIDs fall through without effect.
    if (!(eventType & wsk::etClicked))
        return;
    if (sender == m_exitButton)
        ui::window::close(m_application.getMainWindowUid());
    else if (sender == m_settingsButton || sender == m_viewSettingsButton)
        UserSettings::instance().showDialog();
    else if (sender == m_importButton)
        m_application.importProjectFromFile();
    else if (sender == m_groupsButton)
        m_application.showManageGroupsDialog();
    else if (sender == m_tokenButton)
        m_application.requestTokenCreation();
    else if (sender == m_exportLogButton)
        m_application.exportLogs();
}
