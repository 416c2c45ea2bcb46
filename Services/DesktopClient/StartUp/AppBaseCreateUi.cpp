#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/GraphicsPicker/GraphicsPicker.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Pictures/StyledSvgWidget.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsPickerView.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/BuildInformation.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/MainWindow/UIContextMenuManager.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Scripting/ScriptEngine.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>

namespace {

bv::WidgetViewBase describeView(const std::string& name, const std::string& title,
                                bv::WidgetViewBase::ViewDockLocation location, bv::WidgetViewBase::ViewType type,
                                bv::WidgetViewBase::ViewFlags flags)
{
    bv::WidgetViewBase data(name, title, location, type);
    data.setViewFlags(flags);
    return data;
}

constexpr auto sideViewFlags = bv::WidgetViewBase::ViewFlags{
    bv::WidgetViewBase::ViewIsCloseable, bv::WidgetViewBase::ViewDefaultCloseHandling, bv::WidgetViewBase::ViewIsSide};

QWidget* createBackground()
{
    auto* background = new QWidget;
    auto* layout = new QGridLayout(background);
    auto* picture = new bv::StyledSvgWidget("Application/BravineBackground.svg");
    picture->setFixedSize(512, 512);
    layout->addWidget(picture, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    return background;
}

/// The start page's buttons run the application object's project commands.
AccountsInterface::StartPageCommands startPageCommands(AppBase& application)
{
    return {
        .createProject = [&application] { application.slotCreateProject(); },
        .openProject = [&application] { application.slotOpenProject(); },
        .copyProject = [&application] { application.slotCopyProject(); },
        .renameProject = [&application] { application.slotRenameProject(); },
        .deleteProject = [&application] { application.slotDeleteProject(); },
        .exportProject = [&application] { application.slotExportProject(); },
        .manageAccess = [&application] { application.slotManageProjectAccess(); },
        .manageOwner = [&application] { application.slotManageProjectOwner(); },
    };
}

} // namespace

void AppBase::createUi()
{
    try {
        try {
            m_statusBar =
                std::make_unique<ClientStatusBar>(m_mainWindow ? wsk::uiAPI::window::getWindow(m_mainWindow) : nullptr);
            BV_LOG_DETAILED("Creating UI");
            wsk::uiAPI::window::addEventHandler(m_mainWindow, this);

            m_ttb = new ToolBar(*this);
            if (m_scriptEngine)
                m_scriptEngine->setToolBar(m_ttb);
            Q_EMIT toolBarAvailable(m_ttb);

            BV_LOG_DETAILED("Creating views");
            createDockViews();

            BV_LOG_DETAILED("Seting up widgets");
            QPlainTextEdit* output = m_output->getPlainTextEdit();
            QFont font = output->font();
            font.setFamily("Courier");
            font.setFixedPitch(true);
            font.setStyleHint(QFont::Monospace);
            output->setFont(font);
            appendInfoMessage(QString::fromStdString(getBuildInformationText()));

            if (AccountsInterface* accounts = AccountsInterface::instance())
                m_welcomeScreen =
                    accounts->createStartPage(*m_ttb->getStartPage(), m_loginData, startPageCommands(*this));

            wsk::aTreeWidget& tree = m_projectNavigation->getTree();
            tree.setChildItemsVisibleWhenApplyingFilter(true);
            tree.setAutoSelectAndDeselectChildrenEnabled(true);
            tree.setMultiSelectionEnabled(true);
            tree.setFilterVisible(true);
            tree.setSortingEnabled(true);
            output->setReadOnly(true);
            m_output->getPlainTextEdit()->setAutoScrollToBottomEnabled(true);
            refreshWelcomeScreen();

            BV_LOG_DETAILED("Settings up dock window visibility");
            auto& views = bv::GlobalWidgetViewManager::instance();
            const bv::BasicServiceInformation self = getBasicServiceInformation();
            views.addView(self, m_defaultView);
            m_defaultView->setAsCurrentViewTab();
            views.addView(self, m_output);
            views.addView(self, m_projectNavigation);
            views.addView(self, m_propertyGrid);
            views.addView(self, m_defaultGraphicsPicker);
            views.setConfigFlags(
                bv::WidgetViewManager::ManagerConfigFlags{bv::WidgetViewManager::InputFocusCentralViewOnFocusChange,
                                                          bv::WidgetViewManager::IgnoreInputFocusOnViewInsert,
                                                          bv::WidgetViewManager::UseBestAreaFinderOnViewInsert});
            m_projectNavigation->setAsCurrentViewTab();

            if (m_welcomeScreen) {
                wsk::uiAPI::window::setCentralWidget(m_mainWindow, m_welcomeScreen);
                m_widgetIsWelcome = true;
            } else {
                wsk::uiAPI::window::setCentralWidget(m_mainWindow, views.getDockManager());
                m_currentStateInformation.viewShown = true;
            }
            wsk::uiAPI::window::getWindow(m_mainWindow)->setObjectName("Window.Main");

            wsk::uiAPI::registerUidNotifier(m_mainWindow, this);
            connectViewSignals();

            BV_LOG_DETAILED("Creating viewer component");
            m_viewerComponent = std::make_unique<ViewerComponent>(*this);
            ViewerAPI::setFrontendAPI(m_viewerComponent.get());
            m_viewerComponent->setDataBaseConnectionInformation(m_loginData.databaseUrl, m_loginData.sessionUser,
                                                                m_loginData.sessionPassword);

            BV_LOG_DETAILED("Reading fonts");
            m_viewerFontPath = findViewerFontPath();
            m_viewerComponent->setFontPath(m_viewerFontPath);
            wsk::uiAPI::window::setWaitingAnimation(m_mainWindow, "BravineLoading");
            registerLockables();
            wsk::uiAPI::setSurfaceFormatDefaultSamplesCount(4);

            BV_LOG_DETAILED("UI creation completed");
            m_statusBar->getStatusBar()->showStateMessage("Logged in as: " +
                                                          QString::fromStdString(m_loginData.userName));
            m_statusBar->getStatusBar()->hideStateMessageDelayed(10000);
        } catch (const wsk::aException&) {
            throw;
        } catch (const std::exception& error) {
            throw wsk::aException(error.what(), "ini()");
        } catch (...) {
            throw wsk::aException("Unknown error", "ini()");
        }
    } catch (const wsk::aException& error) {
        showMessagePrompt("Critical Error", "UI setup failed", error.what(), bv::MessageDialogCfg::Critical,
                          bv::MessageDialogCfg::Ok);
    }
}

void AppBase::connectViewSignals()
{
    bv::PropertyGrid* grid = m_propertyGrid->getPropertyGrid();
    connect(grid, &bv::PropertyGrid::propertiesChanged, this, &AppBase::slotPropertyGridValuesChanged);
    connect(grid, &bv::PropertyGrid::propertyTemporarlyChanged, this, &AppBase::slotPropertyGridValueTemporarlyChanged);
    connect(grid, &bv::PropertyGrid::temporaryChangesCleared, this, &AppBase::slotPropertyGridTemporaryChangesCleared);
    connect(grid, &bv::PropertyGrid::propertyDeleteRequested, this, &AppBase::slotPropertyGridValueDeleteRequested);

    connect(m_projectNavigation, &NavigationTreeView::copyRequested, this, &AppBase::slotCopyRequested);
    connect(m_projectNavigation, &NavigationTreeView::pasteRequested, this, &AppBase::slotPasteRequested);
    m_contextMenuManager = std::make_unique<UIContextMenuManager>();
    m_contextMenuManager->initialize(*this);

    wsk::aTreeWidget* tree = &m_projectNavigation->getTree();
    connect(tree, &wsk::aTreeWidget::selectionChangeCompleted, this, &AppBase::slotTreeItemSelectionChanged);
    connect(tree, &wsk::aTreeWidget::itemTextChanged, this, &AppBase::slotTreeItemTextChanged);
    connect(tree, &wsk::aTreeWidget::itemFocused, this, &AppBase::slotTreeItemFocused);
    connect(tree, &wsk::aTreeWidget::itemHoverEnded, this, &AppBase::slotTreeItemHoverEnded);
    // The receivers add to the result while the change is handled, so the connection must be direct.
    connect(&m_selectionManager, &bv::NavigationSelectionManager::selectionHasChanged, this,
            &AppBase::slotHandleSelectionHasChanged, Qt::DirectConnection);

    auto* views = &bv::GlobalWidgetViewManager::instance();
    connect(views, &bv::WidgetViewManager::viewAdded, this, &AppBase::slotViewAdded);
    connect(views, &bv::WidgetViewManager::viewFocusChanged, this, &AppBase::slotViewFocusChanged);
    connect(views, &bv::WidgetViewManager::viewCloseRequested, this, &AppBase::slotViewCloseRequested);
    connect(views, &bv::WidgetViewManager::viewTabClicked, this, &AppBase::slotViewTabClicked);
    connect(views, &bv::WidgetViewManager::viewDataModifiedChanged, this, &AppBase::slotViewDataModifiedChanged);
    connect(views, &bv::WidgetViewManager::multiCloseViewsCompleted, this, &AppBase::multicloseViewsCompleted);
}

QString AppBase::findViewerFontPath()
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/fonts/Vera.ttf";
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString inSources = qEnvironmentVariable("BRAVINE_DEV_ROOT") + "/Assets/Fonts/Vera.ttf";
    if (!QFileInfo::exists(inSources))
        BV_LOG_ERROR("Font does not exist: " + inSources.toStdString());
    return inSources;
}

void AppBase::createDockViews()
{
    QWidget* root = bv::GlobalWidgetViewManager::instance().getDockManager();
    using View = bv::WidgetViewBase;

    m_defaultView = new bv::BasicWidgetView(createBackground(), root);
    m_defaultView->setViewData(
        describeView("Debug", "Bravine", View::ViewDockLocation::Default, View::ViewType::Custom, View::ViewIsCentral));
    m_defaultView->setViewIsPermanent();
    m_defaultView->getViewDockWidget()->setFeature(ads::CDockWidget::NoTab, true);

    m_output = new bv::PlainTextEditView(root);
    m_output->setViewData(
        describeView("Output", "Output", View::ViewDockLocation::Bottom, View::ViewType::Text, sideViewFlags));
    m_output->setViewIsPermanent();
    m_output->getPlainTextEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_output->getPlainTextEdit(), &QWidget::customContextMenuRequested, this,
            &AppBase::slotShowOutputContextMenu);

    m_propertyGrid = new bv::PropertyGridView(root);
    m_propertyGrid->setViewData(describeView("Properties", "Properties", View::ViewDockLocation::Left,
                                             View::ViewType::Properties, sideViewFlags));
    m_propertyGrid->setViewIsPermanent();

    m_projectNavigation = new NavigationTreeView(root);
    m_projectNavigation->setViewData(describeView("Project navigation", "Project navigation",
                                                  View::ViewDockLocation::Left, View::ViewType::Navigation,
                                                  sideViewFlags));
    m_projectNavigation->setViewIsPermanent();

    m_defaultGraphicsPicker = new bv::GraphicsPickerView(root);
    m_defaultGraphicsPicker->setViewData(describeView("Block Picker", "Block Picker", View::ViewDockLocation::Right,
                                                      View::ViewType::GraphicsPicker, sideViewFlags));
    m_defaultGraphicsPicker->setViewIsPermanent();
    m_graphicsPickerManager.setPicker(m_defaultGraphicsPicker->getGraphicsPicker());
}

void AppBase::registerLockables()
{
    if (!m_session)
        return;
    const bv::BasicServiceInformation self = getBasicServiceInformation();
    if (AccountsInterface* accounts = AccountsInterface::instance(); accounts && accounts->getStartPageLockableWidget())
        m_session->registerLockable(self, accounts->getStartPageLockableWidget(),
                                    bv::LockTypes{bv::LockType::All, bv::LockType::ModelWrite});
    m_session->registerLockable(self, m_propertyGrid->getPropertyGrid(),
                                bv::LockTypes{bv::LockType::All, bv::LockType::Properties, bv::LockType::ModelWrite});
    m_session->registerLockable(self, m_defaultGraphicsPicker,
                                bv::LockTypes{bv::LockType::All, bv::LockType::Properties, bv::LockType::ModelWrite});
    m_session->registerLockable(self, &m_projectNavigation->getTree(),
                                bv::LockTypes{bv::LockType::All, bv::LockType::NavigationAll,
                                              bv::LockType::NavigationWrite, bv::LockType::ModelWrite});
}

void AppBase::slotShowOutputContextMenu(const QPoint& position)
{
    if (!m_output)
        return;
    QPlainTextEdit* output = m_output->getPlainTextEdit();
    QMenu* menu = output->createStandardContextMenu(position);
    menu->addSeparator();
    menu->addAction("Clear", output, &QPlainTextEdit::clear);
    menu->exec(output->mapToGlobal(position));
    delete menu;
}
