#pragma once

#include "CredentialService/Catalogue/Group.h"
#include "CredentialService/Database/Layout.h"

#include <map>
#include <optional>

namespace bv::credentials {

/// Resolves the IDs in the documents of one listing, and asks the database once for each. It notices no change.
class RecordCache {
public:
    explicit RecordCache(const mongo::Client& client) : m_client(client) {}

    const std::optional<User>& findUser(const std::string& userId);
    const std::optional<Group>& findGroup(const std::string& groupId);

private:
    const mongo::Client& m_client;
    std::map<std::string, std::optional<User>> m_users;
    std::map<std::string, std::optional<Group>> m_groups;
};

/// The groups or projects that a query has found.
template <class Record>
std::vector<Record> importAll(mongo::Cursor documents, const mongo::Client& client)
{
    RecordCache cache(client);
    std::vector<Record> records;
    for (const bson::Document& document : documents)
        records.push_back(Record::importData(document, cache));
    return records;
}

} // namespace bv::credentials
