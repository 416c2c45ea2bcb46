/*
 * Keeps two ledgers per service, lock counts by type and disable counts by UID, and mirrors their
 * sums into elements that turn them into enabled or read-only widget states. A lock request is
 * split into single types, booked for the service and passed to the elements, which ignore types
 * they were not registered for. A disable goes only to the element with that UID. Elements that
 * arrive later catch up from the lock ledger, so ledger and element counts have to change
 * together. The waiting animation follows the total of type All.
 */
#include "DesktopClient/Session/LockManager.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Logging/Log.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/WidgetView.h"
#include "WidgetShell/Trees/TreeWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Also the list of types that can be locked or released at all: forEachSetType tests only these,
// so a new LockType has no effect through lock() and unlock() until it is added here. With All in
// front, the waiting animation is told before the other types are applied.
constexpr std::array c_applicationOrder = {
    bv::LockType::All,           bv::LockType::ModelWrite,      bv::LockType::ModelRead,
    bv::LockType::NavigationAll, bv::LockType::NavigationWrite, bv::LockType::Properties,
    bv::LockType::ViewRead,      bv::LockType::ViewWrite,
};

template <typename Function>
void forEachSetType(bv::LockTypes types, Function function)
{
    for (bv::LockType type : c_applicationOrder)
        if (types.has(type))
            function(type);
}

} // namespace

/// One lockable element. Its looks follow from the counts that remain, so that the order in which services release
/// their locks and disables does not matter.
struct LockManager::Element {
    // The pointers are not owned. A registered widget has to be taken out with removeSpecial
    // before it is destroyed, because the next lock change would call into it.
    wsk::aTreeWidget* tree = nullptr;
    bv::PropertyGrid* propertyGrid = nullptr;
    /// Set for the graphics and text editors too, as the widget that they are removed by.
    QWidget* widget = nullptr;
    bv::GraphicsView* graphics = nullptr;
    bv::TextEditor* text = nullptr;
    bv::WidgetView* view = nullptr;
    bv::UID uid = 0;
    /// The service that made the control; its leaving ends the record.
    bv::BasicServiceInformation owner;
    // The types that this element reacts to. It must be set before the first lock() call, which
    // drops types that are not in it.
    bv::LockTypes lockTypes;
    // Held locks by type, summed over all services; which service holds them is known only to the
    // manager.
    std::map<bv::LockType, int> locks;
    int disabledCount = 0;
    // The state last passed to the widget. Empty until the first call, so that the first one gets
    // through whatever its value is.
    std::optional<bool> shownEnabled;
    std::optional<bool> shownReadOnly;

    // The identity that removeSpecial compares. An element known only by its UID gives null here
    // and is found through its map key instead.
    const void* target() const
    {
        if (tree)
            return tree;
        if (propertyGrid)
            return propertyGrid;
        if (widget)
            return widget;
        return view;
    }

    int lockCount() const
    {
        int sum = 0;
        for (const auto& [type, count] : locks)
            sum += count;
        return sum;
    }

    // Adds locks of one type. Zero counts do reach this method, since the ledger keeps an entry
    // for a type after its last release; they are dropped without touching the widget.
    void lock(int count, bv::LockType type)
    {
        if (!lockTypes.has(type) || count <= 0)
            return;
        locks[type] += count;
        show();
    }

    void unlock(int count, bv::LockType type)
    {
        if (!lockTypes.has(type))
            return;
        int& held = locks[type];
        // Clamped so that a surplus release cannot leave a negative count, which would cancel out
        // a later lock. With 2 held, releasing 3 leaves 0, and the next lock makes it 1.
        held = std::max(0, held - count);
        show();
    }

    void disable()
    {
        ++disabledCount;
        show();
    }

    void enable(int count)
    {
        disabledCount = std::max(0, disabledCount - count);
        show();
    }

    // Derives the looks from the counts alone and never from the previous looks, so it can be
    // called after any change. Example for a plain widget: one disable and two locks grey it out,
    // and it comes back only when the third of these is released.
    void show()
    {
        // The tree is tested first because its rule differs from the rest: a Properties or
        // ModelWrite lock counts in lockCount() but leaves the tree usable.
        if (tree) {
            // Only navigation locks make the tree read-only; a disable greys it out.
            const int navigation = locks[bv::LockType::NavigationWrite] + locks[bv::LockType::NavigationAll];
            setReadOnly(navigation > 0);
            setEnabled(disabledCount == 0);
            return;
        }
        if (graphics || text) {
            setReadOnly(disabledCount > 0 || lockCount() > 0);
            return;
        }
        setEnabled(disabledCount == 0 && lockCount() == 0);
    }

    // Passes a change on to the widget and skips repeats, so nested locks do not call it again. An
    // enabled state set on the widget from elsewhere is not noticed here.
    void setReadOnly(bool readOnly)
    {
        if (shownReadOnly == readOnly)
            return;
        shownReadOnly = readOnly;
        if (tree)
            tree->setIsReadOnly(readOnly);
        else if (graphics)
            graphics->setReadOnly(readOnly);
        else if (text)
            text->setLocked(readOnly);
    }

    // The branches go from the specific target to the general one; an element with no pointer set
    // is reached through its UID.
    void setEnabled(bool enabled)
    {
        if (shownEnabled == enabled)
            return;
        shownEnabled = enabled;
        if (tree)
            tree->setEnabled(enabled);
        else if (propertyGrid)
            propertyGrid->getTreeWidget()->setEnabled(enabled);
        else if (widget)
            widget->setEnabled(enabled);
        else if (view) {
            // The view is asked for its widget at the time of the change, and it may have none.
            if (QWidget* viewWidget = view->getViewWidget())
                viewWidget->setEnabled(enabled);
        } else if (uid != 0 && wsk::uiAPI::object::exists(uid))
            wsk::uiAPI::object::setEnabled(uid, enabled);
    }

    void addToJson(bv::JsonValue& object, bv::JsonAllocator& allocator) const
    {
        bv::json::Writer writer{object, allocator};
        writer.add("HasTree", tree != nullptr)
            .add("HasPropertyGrid", propertyGrid != nullptr)
            .add("HasGraphics", graphics != nullptr)
            .add("HasText", text != nullptr)
            .add("HasView", view != nullptr)
            .add("HasLockable", widget != nullptr && !graphics && !text)
            .add("UID", uid)
            .add("LockTypes", bv::toStringList(lockTypes))
            .add("DisabledCount", disabledCount)
            .add("LockCount", lockCount());
    }
};

LockManager::LockManager(WaitingAnimation waitingAnimation) : m_waitingAnimation(std::move(waitingAnimation))
{}

// Defined here because Element is complete only in this file, and destroying the unique_ptr
// members needs the full type.
LockManager::~LockManager() = default;

// Visits the UID elements and then the registered widgets. The function must not add or remove
// elements, since that could invalidate the iterator of the running loop.
template <typename Function>
void LockManager::forEachElement(Function function)
{
    for (auto& [uid, element] : m_uiElements)
        function(*element);
    for (auto& element : m_specials)
        function(*element);
}

void LockManager::lock(const bv::BasicServiceInformation& service, bv::LockTypes types)
{
    forEachSetType(types, [&](bv::LockType type) { lockType(service, type); });
}

void LockManager::unlock(const bv::BasicServiceInformation& service, bv::LockTypes types)
{
    forEachSetType(types, [&](bv::LockType type) { unlockType(service, type); });
}

void LockManager::lockType(const bv::BasicServiceInformation& service, bv::LockType type)
{
    // Booked even if no element accepts the type at the moment: applyHeldLocks reads this ledger
    // when one is registered later. The animation callback is told true for each lock of All,
    // nested ones included, so it has to accept repeats.
    ++m_lockLevels[service][type];
    forEachElement([type](Element& element) { element.lock(1, type); });
    if (type == bv::LockType::All && m_waitingAnimation)
        m_waitingAnimation(true);
}

void LockManager::unlockType(const bv::BasicServiceInformation& service, bv::LockType type)
{
    int& level = m_lockLevels[service][type];
    // The elements know only sums, so this test keeps a service from taking back a lock that
    // another one holds. If A holds ModelWrite once and B calls unlock for it, B's level is 0 and
    // the elements stay locked.
    if (level > 0) {
        --level;
        forEachElement([type](Element& element) { element.unlock(1, type); });
    }
    if (type == bv::LockType::All)
        updateWaitingAnimation();
}

// Hides the animation once no service holds All. It can be told false when it is hidden already,
// for example after cleaning a service that held nothing.
void LockManager::updateWaitingAnimation()
{
    if (m_waitingAnimation && totalLockLevel(bv::LockType::All) <= 0)
        m_waitingAnimation(false);
}

void LockManager::disable(const bv::BasicServiceInformation& service, bv::UID uid)
{
    // The count is kept for the service even if the UID is unknown; only a known element changes
    // its looks.
    ++m_enabledLevels[service][uid];
    if (auto found = m_uiElements.find(uid); found != m_uiElements.end())
        found->second->disable();
}

void LockManager::enable(const bv::BasicServiceInformation& service, bv::UID uid, bool reset)
{
    int& count = m_enabledLevels[service][uid];
    // A service without a disable of its own releases nothing, so the disables of others on the
    // same element remain.
    if (count <= 0) {
        count = 0;
        return;
    }
    // The ledger and the element are lowered by the same amount. With 3 disables of this service
    // and 1 of another, a reset releases 3 and the element stays disabled by the remaining 1.
    const int released = reset ? count : 1;
    count -= released;
    if (auto found = m_uiElements.find(uid); found != m_uiElements.end())
        found->second->enable(released);
}

// Brings a new element up to the locks held now by adding up all services. If A holds ViewWrite
// twice and B once, an element that accepts ViewWrite starts with 3, so the later releases of both
// bring it back to 0.
void LockManager::applyHeldLocks(Element& element) const
{
    for (const auto& [service, levels] : m_lockLevels)
        for (const auto& [type, count] : levels)
            element.lock(count, type);
}

void LockManager::uiElementCreated(const bv::BasicServiceInformation& service, bv::UID uid, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->uid = uid;
    element->owner = service;
    element->lockTypes = types;
    // Has to come after the UID and the types are set: the types decide which locks count, and the
    // UID is how the window object is reached when it is disabled.
    applyHeldLocks(*element);
    // A record already stored under this UID is replaced.
    m_uiElements[uid] = std::move(element);
    m_enabledLevels[service][uid] = 0;
}

void LockManager::uiElementDestroyed(bv::UID uid)
{
    m_uiElements.erase(uid);
    // Any service may have disabled this element, so its counts are taken out of all the ledgers
    // and do not carry over to an object that gets the same UID later.
    for (auto& [service, levels] : m_enabledLevels)
        levels.erase(uid);
}

// Common end of the register methods: the held locks are applied first, so the widget shows the
// right state from the moment it is registered. If none apply, the widget is not touched.
void LockManager::addSpecial(std::unique_ptr<Element> element)
{
    applyHeldLocks(*element);
    m_specials.push_back(std::move(element));
}

void LockManager::registerTree(wsk::aTreeWidget* tree, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->tree = tree;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::registerPropertyGrid(bv::PropertyGrid* grid, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->propertyGrid = grid;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::registerGraphics(bv::GraphicsView* graphics, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    // The pointer is also kept as a QWidget, because a base class pointer can have another address
    // than the object and removeSpecial compares plain addresses.
    element->widget = graphics;
    element->graphics = graphics;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::registerText(bv::TextEditor* text, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->widget = text;
    element->text = text;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::registerWidget(QWidget* widget, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->widget = widget;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::registerView(bv::WidgetView* view, bv::LockTypes types)
{
    auto element = std::make_unique<Element>();
    element->view = view;
    element->lockTypes = types;
    addSpecial(std::move(element));
}

void LockManager::removeSpecial(const void* target)
{
    const auto found = std::find_if(m_specials.begin(), m_specials.end(),
                                    [target](const auto& element) { return element->target() == target; });
    // Only the record goes; the widget keeps the state that it was last given.
    if (found != m_specials.end())
        m_specials.erase(found);
}

// Settles disables first and then locks, and drops each ledger only after its counts have been
// passed to the elements. If the service holds ViewRead twice and another service once, elements
// that accept it go from 3 to 1 and stay locked.
void LockManager::cleanService(const bv::BasicServiceInformation& service, bool release, bool remove)
{
    // Everything is released before the service's own elements go, so that the others show what remains.
    if (auto disables = m_enabledLevels.find(service); disables != m_enabledLevels.end()) {
        if (release)
            for (const auto& [uid, count] : disables->second)
                if (const auto element = m_uiElements.find(uid); element != m_uiElements.end() && count > 0)
                    element->second->enable(count);
        m_enabledLevels.erase(disables);
    }
    if (auto locks = m_lockLevels.find(service); locks != m_lockLevels.end()) {
        if (release)
            for (const auto& [type, count] : locks->second)
                if (count > 0)
                    forEachElement([type, count](Element& element) { element.unlock(count, type); });
        m_lockLevels.erase(locks);
    }
    // Only UID elements have an owner. The client's own widgets stay registered.
    if (remove)
        std::erase_if(m_uiElements, [&service](const auto& entry) { return entry.second->owner == service; });
    // Comes after the ledger is erased, so that locks of All held by the leaving service no longer
    // count.
    updateWaitingAnimation();
}

int LockManager::totalLockLevel(bv::LockType type) const
{
    int sum = 0;
    for (const auto& [service, levels] : m_lockLevels)
        if (auto found = levels.find(type); found != levels.end())
            sum += found->second;
    return sum;
}

// Looks up with find, so that asking about an unknown service or type adds no entry to the ledger.
int LockManager::lockLevel(const bv::BasicServiceInformation& service, bv::LockType type) const
{
    const auto levels = m_lockLevels.find(service);
    if (levels == m_lockLevels.end())
        return 0;
    const auto found = levels->second.find(type);
    return found == levels->second.end() ? 0 : found->second;
}

int LockManager::elementLockCount(bv::UID uid) const
{
    const auto found = m_uiElements.find(uid);
    return found == m_uiElements.end() ? -1 : found->second->lockCount();
}

int LockManager::elementDisabledCount(bv::UID uid) const
{
    const auto found = m_uiElements.find(uid);
    return found == m_uiElements.end() ? -1 : found->second->disabledCount;
}

// Writes both ledgers next to the element counts, so that the two sides can be compared. Elements
// are listed without their owner.
void LockManager::getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::JsonValue specials(rapidjson::kArrayType);
    for (const auto& element : m_specials) {
        bv::JsonValue entry(rapidjson::kObjectType);
        element->addToJson(entry, allocator);
        // PushBack and AddMember move the value out and leave it null, so each entry must be
        // filled before it is handed over.
        specials.PushBack(entry, allocator);
    }
    bv::JsonValue lockLevels(rapidjson::kArrayType);
    for (const auto& [service, levels] : m_lockLevels) {
        bv::JsonValue entry(rapidjson::kObjectType);
        bv::JsonValue counts(rapidjson::kObjectType);
        for (const auto& [type, count] : levels)
            bv::json::Writer{counts, allocator}.add(bv::toString(type), count);
        bv::json::Writer{entry, allocator}.add("ServiceName", service.serviceName());
        entry.AddMember("LockLevels", counts, allocator);
        lockLevels.PushBack(entry, allocator);
    }
    bv::JsonValue enabledLevels(rapidjson::kArrayType);
    for (const auto& [service, levels] : m_enabledLevels) {
        bv::JsonValue entry(rapidjson::kObjectType);
        bv::JsonValue counts(rapidjson::kObjectType);
        for (const auto& [uid, count] : levels)
            bv::json::Writer{counts, allocator}.add(std::to_string(uid), count);
        bv::json::Writer{entry, allocator}.add("ServiceName", service.serviceName());
        entry.AddMember("EnabledLevels", counts, allocator);
        enabledLevels.PushBack(entry, allocator);
    }
    bv::JsonValue elements(rapidjson::kArrayType);
    for (const auto& [uid, element] : m_uiElements) {
        bv::JsonValue entry(rapidjson::kObjectType);
        element->addToJson(entry, allocator);
        elements.PushBack(entry, allocator);
    }
    object.AddMember("Specials", specials, allocator);
    object.AddMember("ServiceToUILockLevels", lockLevels, allocator);
    object.AddMember("ServiceToUIEnabledLevels", enabledLevels, allocator);
    object.AddMember("UIElements", elements, allocator);
}

// The service and the types are kept as copies, so that the destructor releases exactly what was
// taken here. The manager is held by reference and must outlive this object.
LockManagerRAII::LockManagerRAII(LockManager& manager, bv::BasicServiceInformation service, bv::LockTypes types)
    : m_manager(manager), m_service(std::move(service)), m_types(types)
{
    m_manager.lock(m_service, m_types);
}

LockManagerRAII::~LockManagerRAII()
{
    if (!m_dismissed)
        m_manager.unlock(m_service, m_types);
}
