#pragma once

#include "BVDataStorage/Mongo/Exception.h"

#include <iostream>

namespace DataStorageAPI {

/// Runs the operation; an error of the database is shown on the console before it is thrown on.
template <class Operation>
auto printingErrors(const Operation& operation)
{
    try {
        return operation();
    } catch (const bv::mongo::Exception& error) {
        std::cout << error.what();
        throw;
    }
}

} // namespace DataStorageAPI
