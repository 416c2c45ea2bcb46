/*
 * Answers from the system's account database who runs this process and which groups a user is in.
 * Both functions look records up through Entry, which supplies the buffer that the C library's
 * reentrant lookups need.
 */
#include "BVSystem/SignOn/Accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

namespace bv::accounts {
namespace {

/// A record of the user or group database, with the storage that its texts point into.
template <typename Record>
class Entry {
public:
    template <typename Key>
    Entry(int (*lookUp)(Key, Record*, char*, size_t, Record**), Key key)
    {
        // ERANGE means that the texts did not fit, so the buffer doubles: 1024, 2048, 4096 and so
        // on.
        while (lookUp(key, &m_record, m_storage.data(), m_storage.size(), &m_found) == ERANGE)
            m_storage.resize(2 * m_storage.size());
    }

    explicit operator bool() const { return m_found != nullptr; }
    const Record* operator->() const { return &m_record; }

private:
    Record m_record{};
    Record* m_found = nullptr;
    std::vector<char> m_storage = std::vector<char>(1024);
};

} // namespace

std::string getCurrentUser()
{
    const Entry account(getpwuid_r, geteuid());
    return account ? account->pw_name : "";
}

std::vector<std::string> getGroupsOf(const std::string& user)
{
    const Entry account(getpwnam_r, user.c_str());
    if (!account)
        return {};

    int count = 1;
    std::vector<gid_t> ids(1);
    // When the array is too small, getgrouplist fails and sets count to the number needed. With 3
    // groups the first round fails, the resize makes room for 3, and the second succeeds.
    for (bool complete = false; !complete; ids.resize(static_cast<size_t>(count)))
        complete = getgrouplist(user.c_str(), account->pw_gid, ids.data(), &count) >= 0;

    std::vector<std::string> names;
    for (const gid_t id : ids) {
        // A group id without a name is left out.
        if (const Entry group(getgrgid_r, id); group)
            names.emplace_back(group->gr_name);
    }
    return names;
}

} // namespace bv::accounts
