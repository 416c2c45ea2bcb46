#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "BVWidgets/Views/WidgetView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTreeWidget>

QStringList AppBase::getAvailableProjectNames()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts || !m_welcomeScreen) {
        BV_LOG_ERROR("No welcome screen available");
        return {};
    }
    QStringList names = accounts->getStartPageProjectNames();
    names.sort(Qt::CaseSensitive);
    return names;
}

QString AppBase::getOutputText() const
{
    return m_output ? m_output->getPlainTextEdit()->toPlainText() : QString();
}

bool AppBase::saveScreenshot(const QString& path) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG");
}

void AppBase::destroyUiObjects(const std::list<bv::UID>& objects)
{
    // Objects may hold each other; each pass ends those that nothing holds any longer.
    for (bool destroyedAny = true; destroyedAny;) {
        destroyedAny = false;
        for (bv::UID uid : objects)
            if (wsk::uiAPI::object::exists(uid)) {
                wsk::uiAPI::object::destroy(uid, true);
                destroyedAny = destroyedAny || !wsk::uiAPI::object::exists(uid);
            }
    }
}

QVariantMap AppBase::getViewScreenGeometry(const QString& title) const
{
    bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findViewFromTitle(title.toStdString());
    QWidget* widget = view ? view->getViewWidget() : nullptr;
    if (!widget || !widget->isVisible())
        return {};
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {{"x", origin.x()}, {"y", origin.y()}, {"width", widget->width()}, {"height", widget->height()}};
}

namespace {

QVariantMap screenRectangle(const QWidget& widget, const QRect& local)
{
    const QPoint origin = widget.mapToGlobal(local.topLeft());
    return {{"x", origin.x()}, {"y", origin.y()}, {"width", local.width()}, {"height", local.height()}};
}

QModelIndex findItem(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            if (index.data(Qt::DisplayRole).toString() == text)
                return index;
        }
        if (const QModelIndex found = findItem(model, model.index(row, 0, parent), text); found.isValid())
            return found;
    }
    return {};
}

QVariantMap findTextBelow(const QWidget& root, const QString& text)
{
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // The ribbon sets a long label on two lines.
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && QString(button->text()).remove('&').replace('\n', ' ') == text)
            return screenRectangle(*button, button->rect());
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && QTextDocumentFragment::fromHtml(label->text()).toPlainText() == text)
            return screenRectangle(*label, label->rect());
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->placeholderText() == text)
            return screenRectangle(*edit, edit->rect());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab) && tabs->tabText(tab).remove('&') == text)
                    return screenRectangle(*tabs, tabs->tabRect(tab));
            }
        }
        if (auto* items = qobject_cast<QAbstractItemView*>(widget);
            items && items->model() && !qobject_cast<QHeaderView*>(items)) {
            const QModelIndex found = findItem(*items->model(), items->rootIndex(), text);
            const QRect shown = found.isValid() ? items->visualRect(found) : QRect();
            if (!shown.isEmpty() && items->viewport()->rect().intersects(shown))
                return screenRectangle(*items->viewport(), shown.intersected(items->viewport()->rect()));
        }
    }
    return {};
}

} // namespace

QVariantMap AppBase::getTextScreenGeometry(const QString& text) const
{
    // An open menu, such as a list property's choices, is a window of its own whose entries are actions.
    if (const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && QString(action->text()).remove('&') == text)
                return screenRectangle(*menu, menu->actionGeometry(action));
        }
    }
    if (const QWidget* modal = QApplication::activeModalWidget())
        return findTextBelow(*modal, text);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            if (QVariantMap found = findTextBelow(*window, text); !found.isEmpty())
                return found;
        }
    }
    return {};
}

QVariantMap AppBase::getViewScreenPoint(double x, double y, double z) const
{
    if (!m_viewerComponent || m_viewerComponent->getViewerIDs().empty())
        return {};
    const auto shown = ViewerAPI::getScreenPoint(m_viewerComponent->getViewerIDs().front(), x, y, z);
    if (!shown)
        return {};
    return {{"x", shown->first}, {"y", shown->second}};
}

QVariantMap AppBase::getVersionScreenGeometry(const QString& version) const
{
    bv::VersionGraph* graph = m_versionGraph ? m_versionGraph->getVersionGraphManager()->getGraph() : nullptr;
    const bv::VersionGraphItem* item = graph ? graph->findVersion(version.toStdString()) : nullptr;
    if (!item || !graph->viewport()->isVisible())
        return {};
    const QRect shown = graph->mapFromScene(item->sceneBoundingRect()).boundingRect();
    if (!graph->viewport()->rect().intersects(shown))
        return {};
    return screenRectangle(*graph->viewport(), shown.intersected(graph->viewport()->rect()));
}

QVariantMap AppBase::getGraphicsItemScreenGeometry(const QString& editor, const QString& item,
                                                   const QString& element) const
{
    auto* view = dynamic_cast<bv::GraphicsViewView*>(
        bv::GlobalWidgetViewManager::instance().findViewFromTitle(editor.toStdString()));
    bv::GraphicsView* graphics = view ? view->getGraphicsView() : nullptr;
    if (!graphics || !graphics->viewport()->isVisible())
        return {};
    for (QGraphicsItem* candidate : graphics->scene()->items(Qt::AscendingOrder)) {
        auto* root = dynamic_cast<bv::GraphicsItem*>(candidate);
        if (!root || root->getRootItem() != root || root->getGraphicsItemName() != item.toStdString())
            continue;
        bv::GraphicsItem* found = element.isEmpty() ? root : root->findItem(element.toStdString());
        if (!found)
            return {};
        const QRect shown = graphics->mapFromScene(found->getQGraphicsItem()->sceneBoundingRect()).boundingRect();
        if (!graphics->viewport()->rect().intersects(shown))
            return {};
        return screenRectangle(*graphics->viewport(), shown.intersected(graphics->viewport()->rect()));
    }
    return {};
}

QVariantMap AppBase::getPropertyGridValueScreenGeometry(const QString& group, const QString& name)
{
    bv::PropertyGridItem* item = findPropertyGridItem(group.toStdString(), name.toStdString());
    QTreeWidget* tree = m_propertyGrid ? m_propertyGrid->getPropertyGrid()->getTreeWidget() : nullptr;
    if (!item || !tree || !tree->viewport()->isVisible())
        return {};
    const QRect row = tree->visualItemRect(item);
    if (row.isEmpty())
        return {};
    return screenRectangle(*tree->viewport(),
                           QRect(tree->columnViewportPosition(1), row.y(), tree->columnWidth(1), row.height()));
}

bool AppBase::hasPropertyGridItem(const QString& group, const QString& name)
{
    return findPropertyGridItem(group.toStdString(), name.toStdString()) != nullptr;
}
