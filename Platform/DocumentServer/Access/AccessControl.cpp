/*
 * Loads users and roles from the store and replaces the directory as a whole on each change.
 * Readers take a shared pointer under the mutex and can keep using it, since a change edits a
 * copy. Only rows whose entries differ are written, and the new directory and its storage owners
 * are published together after the commit.
 */
#include "DocumentServer/Access/AccessControl.h"

namespace bv::docserver {

namespace {

template <typename Entry>
void loadTable(Statement rows, Directory::Table<Entry>& table)
{
    while (rows.step())
        table.emplace(rows.getBytes(0), std::make_shared<Entry>(Entry::fromBson(Document::validate(rows.getBytes(1)))));
}

// Compares pointers, not contents. Copies of a directory share their entries, so an edit is stored
// only if it puts a new entry in place of the old one.
template <typename Table>
void storeChanges(Sqlite& connection, const Table& before, const Table& after, const char* put, const char* remove)
{
    for (const auto& [name, entry] : before)
        if (!after.contains(name))
            connection.run(remove, name);
    for (const auto& [name, entry] : after)
        if (const auto old = before.find(name); old == before.end() || old->second != entry)
            connection.run(put, name, entry->toBson());
}

} // namespace

AccessControl::AccessControl(Store& store, bool isEnforced) : m_store(store), m_isEnforced(isEnforced)
{
    // One snapshot serves both queries, so users and roles come from the same moment.
    Snapshot snapshot(store);
    const auto directory = std::make_shared<Directory>();
    loadTable(snapshot.getConnection().query("SELECT name, body FROM users"), directory->users);
    loadTable(snapshot.getConnection().query("SELECT name, body FROM roles"), directory->roles);
    m_directory = directory;
    m_storageOwners = std::make_shared<StorageOwners>(*directory);
}

std::shared_ptr<const Directory> AccessControl::getDirectory() const
{
    const std::lock_guard lock(m_mutex);
    return m_directory;
}

void AccessControl::change(const std::function<void(Directory&)>& edit, const OwnersCheck& check)
{
    // The transaction also keeps other changes out until the new directory is in place.
    Transaction transaction(m_store, Durability::Process);
    const std::shared_ptr<const Directory> before = getDirectory();
    const auto after = std::make_shared<Directory>(*before);
    edit(*after);

    Sqlite& connection = transaction.getConnection();
    auto owners = std::make_shared<const StorageOwners>(*after);
    // Runs before the commit, so an exception from the check leaves both the store and the current
    // directory as they were.
    if (check)
        check(connection, *getStorageOwners(), *owners);
    storeChanges(connection, before->users, after->users, "REPLACE INTO users VALUES(?, ?)",
                 "DELETE FROM users WHERE name = ?");
    storeChanges(connection, before->roles, after->roles, "REPLACE INTO roles VALUES(?, ?)",
                 "DELETE FROM roles WHERE name = ?");
    transaction.commit();

    // Published only after the commit, so readers do not see a change that failed to be stored.
    const std::lock_guard lock(m_mutex);
    m_directory = after;
    m_storageOwners = std::move(owners);
}

std::shared_ptr<const StorageOwners> AccessControl::getStorageOwners() const
{
    const std::lock_guard lock(m_mutex);
    return m_storageOwners;
}

bool AccessControl::isDataFolderEmpty() const
{
    // The store is queried only if the directory has neither users nor roles.
    const std::shared_ptr<const Directory> directory = getDirectory();
    return directory->users.empty() && directory->roles.empty() &&
           !Snapshot(m_store).getConnection().query("SELECT 1 FROM collections").step();
}

} // namespace bv::docserver
