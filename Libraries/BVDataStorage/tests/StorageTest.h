/*
 * Base for tests that need the database: it logs in through the process-wide ConnectionAPI and
 * hands out collections named after the project.
 */
#pragma once

#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "Support/Database/TestDatabase.h"

#include <gmock/gmock.h>

/// Connects the process to a real server, and gives each test a project of its own.
class StorageTest : public testing::Test {
protected:
    // Logs in again for each test, because a test may have left the shared connection with other
    // credentials.
    StorageTest() { logIn(bv::test::TestDatabase::adminPassword); }

    static void logIn(const std::string& password)
    {
        DataStorageAPI::ConnectionAPI::establishConnection("tls@" + bv::test::TestDatabase::shared().getAddress(),
                                                           bv::test::TestDatabase::adminUser, password);
    }

    bv::mongo::Collection getCollection(const std::string& suffix = {}) const
    {
        return m_connection.getCollection(DataStorageAPI::c_projectsDatabase, m_project + suffix);
    }

    DataStorageAPI::ConnectionAPI& m_connection = DataStorageAPI::ConnectionAPI::getInstance();
    // Generated per test object, which keeps tests on the same server out of each other's
    // collections.
    const std::string m_project = bv::bson::ObjectId::generate().toString();
};
