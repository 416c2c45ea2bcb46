#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Types/LockType.h"

#include <functional>
#include <list>
#include <map>
#include <memory>

class QWidget;

namespace bv {
class GraphicsView;
class PropertyGrid;
class TextEditor;
class WidgetView;
} // namespace bv

namespace wsk {
class aTreeWidget;
}

/// Counts, per service, the locks of each type and the disables of each control, and derives from what remains the
/// state of every registered element. Several services may lock and disable at once and release in any order: an
/// element is locked while any lock of one of its types is held, and disabled while any service keeps it disabled.
///
/// Main thread only.
class LockManager {
public:
    /// Told to show the main window's waiting animation while any service holds the lock type All.
    using WaitingAnimation = std::function<void(bool visible)>;

    explicit LockManager(WaitingAnimation waitingAnimation = {});
    virtual ~LockManager();

    LockManager(const LockManager&) = delete;
    LockManager& operator=(const LockManager&) = delete;

    /// The set types one at a time, in the order All, ModelWrite, ModelRead, NavigationAll, NavigationWrite,
    /// Properties, ViewRead, ViewWrite.
    void lock(const bv::BasicServiceInformation& service, bv::LockTypes types);
    /// Only types that the service holds are released.
    void unlock(const bv::BasicServiceInformation& service, bv::LockTypes types);

    void disable(const bv::BasicServiceInformation& service, bv::UID uid);
    /// Takes back one disable of the service, or all of them with `reset`. What another service disabled stays so.
    void enable(const bv::BasicServiceInformation& service, bv::UID uid, bool reset);

    /// A window object that locks of these types reach; it starts with the locks held now.
    void uiElementCreated(const bv::BasicServiceInformation& service, bv::UID uid, bv::LockTypes types);
    void uiElementDestroyed(bv::UID uid);

    /// Widgets of the client itself. A tree turns read-only under navigation locks and is disabled by disables;
    /// graphics and text editors turn read-only, so that what they show can still be read and scrolled while a service
    /// works; the others are disabled.
    void registerTree(wsk::aTreeWidget* tree, bv::LockTypes types);
    void registerPropertyGrid(bv::PropertyGrid* grid, bv::LockTypes types);
    void registerGraphics(bv::GraphicsView* graphics, bv::LockTypes types);
    void registerText(bv::TextEditor* text, bv::LockTypes types);
    void registerWidget(QWidget* widget, bv::LockTypes types);
    void registerView(bv::WidgetView* view, bv::LockTypes types);
    /// Nothing happens for a target that is not registered.
    void removeSpecial(const void* target);

    /// With `release` the service's locks and disables are taken back before, with `remove` its elements are
    /// forgotten after; its counts are forgotten in any case.
    void cleanService(const bv::BasicServiceInformation& service, bool release, bool remove);

    /// The sum of that type's counts over all services.
    int totalLockLevel(bv::LockType type) const;
    int lockLevel(const bv::BasicServiceInformation& service, bv::LockType type) const;
    /// -1 for an unknown element.
    int elementLockCount(bv::UID uid) const;
    int elementDisabledCount(bv::UID uid) const;

    void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    struct Element;

    void lockType(const bv::BasicServiceInformation& service, bv::LockType type);
    void unlockType(const bv::BasicServiceInformation& service, bv::LockType type);
    void addSpecial(std::unique_ptr<Element> element);
    void applyHeldLocks(Element& element) const;
    template <typename Function>
    void forEachElement(Function function);
    void updateWaitingAnimation();

    WaitingAnimation m_waitingAnimation;
    std::list<std::unique_ptr<Element>> m_specials;
    std::map<bv::BasicServiceInformation, std::map<bv::LockType, int>> m_lockLevels;
    std::map<bv::BasicServiceInformation, std::map<bv::UID, int>> m_enabledLevels;
    std::map<bv::UID, std::unique_ptr<Element>> m_uiElements;
};

/// Holds the lock of one set of types for a service while it lives, unless it is dismissed.
class LockManagerRAII {
public:
    LockManagerRAII(LockManager& manager, bv::BasicServiceInformation service, bv::LockTypes types);
    ~LockManagerRAII();

    LockManagerRAII(const LockManagerRAII&) = delete;
    LockManagerRAII& operator=(const LockManagerRAII&) = delete;

    /// The lock stays taken when this object ends.
    void dismiss() { m_dismissed = true; }

private:
    LockManager& m_manager;
    bv::BasicServiceInformation m_service;
    bv::LockTypes m_types;
    bool m_dismissed = false;
};
