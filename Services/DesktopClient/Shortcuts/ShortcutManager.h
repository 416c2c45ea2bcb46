#pragma once

#include <QString>
#include <list>
#include <map>
#include <memory>

class KeyboardCommandHandler;

namespace bv {
class ServiceBase;
}

/// Owns the key sequence handlers, grouped by the service that asked for them.
class ShortcutManager {
public:
    ShortcutManager();
    ~ShortcutManager();

    ShortcutManager(const ShortcutManager&) = delete;
    ShortcutManager& operator=(const ShortcutManager&) = delete;

    void addHandler(std::unique_ptr<KeyboardCommandHandler> handler);
    /// The first handler of an equal key sequence, owners in turn and each in order of registration.
    KeyboardCommandHandler* findHandler(const QString& keySequence) const;
    void clearViewerHandlers();
    void removeHandlersOfOwner(bv::ServiceBase* owner);

private:
    std::map<bv::ServiceBase*, std::list<std::unique_ptr<KeyboardCommandHandler>>> m_handlers;
};
