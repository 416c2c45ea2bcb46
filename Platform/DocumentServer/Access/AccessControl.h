#pragma once

#include "DocumentServer/Access/StorageOwners.h"
#include "DocumentServer/Storage/Store.h"

#include <functional>

namespace bv::docserver {

/// Keeps the users and roles, in the store and in memory.
class AccessControl {
public:
    /// Unless `isEnforced`, everybody may do everything.
    AccessControl(Store& store, bool isEnforced);

    bool isEnforced() const { return m_isEnforced; }
    std::shared_ptr<const Directory> getDirectory() const;
    /// Follows the directory.
    std::shared_ptr<const StorageOwners> getStorageOwners() const;

    /// Lets a change of the directory through, or throws; given the owners before and after, in the change's
    /// transaction.
    using OwnersCheck = std::function<void(Sqlite&, const StorageOwners& before, const StorageOwners& after)>;

    /// Changes a copy of the directory, stores it and makes it the current one. After an error nothing has changed.
    void change(const std::function<void(Directory&)>& edit, const OwnersCheck& check = {});

    /// Whether there is no user, no role and no collection.
    bool isDataFolderEmpty() const;

private:
    Store& m_store;
    bool m_isEnforced;
    mutable std::mutex m_mutex;
    std::shared_ptr<const Directory> m_directory;
    std::shared_ptr<const StorageOwners> m_storageOwners;
};

} // namespace bv::docserver
