#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Docking/WidgetViewDockManager.h"
#include "BVWidgets/Views/WidgetViewManager.h"

#include <charconv>
#include <optional>
#include <set>

namespace bv {
namespace {

template <typename Flag>
struct ManagerFlagName {
    Flag value;
    const char* text;
};

constexpr ManagerFlagName<WidgetViewManager::ManagerState> managerStateNames[] = {
    {WidgetViewManager::InsertViewState, "InsertViewState"},
    {WidgetViewManager::CloseViewState, "CloseViewState"},
    {WidgetViewManager::MulticloseViewState, "MulticloseViewState"},
};

constexpr ManagerFlagName<WidgetViewManager::ManagerConfigFlag> managerConfigNames[] = {
    {WidgetViewManager::InputFocusCentralViewOnFocusChange, "InputFocusCentralViewOnFocusChange"},
    {WidgetViewManager::InputFocusSideViewOnFocusChange, "InputFocusSideViewOnFocusChange"},
    {WidgetViewManager::InputFocusToolViewOnFocusChange, "InputFocusToolViewOnFocusChange"},
    {WidgetViewManager::IgnoreInputFocusOnViewInsert, "IgnoreInputFocusOnViewInsert"},
    {WidgetViewManager::UseBestAreaFinderOnViewInsert, "UseBestAreaFinderOnViewInsert"},
};

std::optional<QByteArray> readLayoutBytes(std::string_view text)
{
    QByteArray bytes;
    const char* const end = text.data() + text.size();
    for (const char* piece = text.data(); piece != end;) {
        int value = 0;
        const auto [next, error] = std::from_chars(piece, end, value);
        if (error != std::errc() || (next != end && *next != ';'))
            return std::nullopt;
        bytes.append(static_cast<char>(value));
        piece = next == end ? end : next + 1;
    }
    return bytes;
}

const std::string* nameOfView(const WidgetView* view)
{
    return view ? &view->getViewData().getEntityName() : nullptr;
}

} // namespace

std::string WidgetViewManager::saveState(int version)
{
    std::string text;
    for (const char byte : m_dockManager->saveState(version))
        text.append(text.empty() ? "" : ";").append(std::to_string(static_cast<signed char>(byte)));

    if (m_initialState.empty()) {
        m_initialState = text;
        m_initialStateVersion = version;
    }
    return text;
}

bool WidgetViewManager::restoreState(const std::string& state, int version)
{
    if (state.empty()) {
        BV_LOG_DETAILED("Empty state. Skipping restore");
        return false;
    }
    if (m_initialState.empty())
        saveState(version);

    const std::optional<QByteArray> bytes = readLayoutBytes(state);
    if (!bytes) {
        BV_LOG_ERROR("State contains invalid characters");
        return false;
    }

    for (const ViewEntry& entry : m_views) {
        if (WidgetViewDock* dock = entry.view->getViewDockWidget())
            m_dockManager->indexDock(dock);
    }
    const bool restored = m_dockManager->restoreState(*bytes, version);
    slotUpdateViewVisibility();
    return restored;
}

void WidgetViewManager::applyInitialState()
{
    if (m_initialState.empty())
        BV_LOG_DETAILED("Initial state is empty.");
    else
        restoreState(m_initialState, m_initialStateVersion);
}

void WidgetViewManager::slotUpdateViewVisibility()
{
    if (isMultiClosingViews())
        return;

    // Docking a view reports focus changes, whose receivers may add and close views.
    const auto isLost = [](WidgetView& view) {
        const WidgetViewDock* dock = view.getViewDockWidget();
        return dock && !dock->dockAreaWidget() &&
               !view.getViewData().getViewFlags().has(WidgetViewBase::ViewIsCloseable);
    };
    while (WidgetView* view = findViewIf(isLost)) {
        BV_LOG_DETAILED("View visibility restored: \"" + view->getViewData().getEntityName() + "\"");
        m_dockManager->addView(view, getBestDockArea(view));
        view->openView();
    }
}

void WidgetViewManager::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeFocus = [this](json::Writer& focus) {
        focus.add("LastFocusedView", nameOfView(m_lastFocused))
            .add("LastFocusedCentralView", nameOfView(m_lastFocusedCentral))
            .add("LastFocusedSideView", nameOfView(m_lastFocusedSide))
            .add("LastFocusedToolView", nameOfView(m_lastFocusedTool));
    };
    const auto writeAutoClose = [this](json::Writer& info) {
        info.add("Flags", WidgetViewBase::toStringList(m_autoClose.flags))
            .add("ActiveSelection", m_autoClose.selection.getSelectedNavigationItems())
            .add("IgnoreCurrent", m_autoClose.ignoreCurrent)
            .addObjects("ViewsToClose", m_autoClose.viewsToClose, [](json::Writer& entry, const WidgetView* view) {
                entry.add("EntityName", nameOfView(view))
                    .add("Type", WidgetViewBase::toString(view->getViewData().getViewType()));
            });
    };
    const auto writeOwner = [this](json::Writer& entry, const BasicServiceInformation& owner) {
        entry.add("Owner", owner)
            .addObjects("ViewInfo", getViewNamesFromOwner(owner), [](json::Writer& info, const auto& view) {
                info.add("Name", view.first).add("Type", WidgetViewBase::toString(view.second));
            });
    };
    const auto writeView = [&allocator](json::Writer& writer, const ViewEntry& entry) {
        JsonValue view(rapidjson::kObjectType);
        entry.view->getDebugInformation(view, allocator);
        writer.add("Owner", entry.owner).add("View", std::move(view));
    };

    std::set<BasicServiceInformation> owners;
    for (const ViewEntry& entry : m_views)
        owners.insert(entry.owner);

    json::Writer(object, allocator)
        .addFlags("State", m_state, managerStateNames)
        .addFlags("Config", m_config, managerConfigNames)
        .addObject("FocusInfo", writeFocus)
        .addObject("AutoCloseInfo", writeAutoClose)
        .addObjects("ViewOwnerMap", owners, writeOwner)
        .addObjects("Views", m_views, writeView);
}

} // namespace bv
