#pragma once

#include "BVResultDataAccess/Export.h"

#include <string>

/// Finds the collection of a project by its name. A refusal is thrown, and a failed transfer ends the process.
class BV_RESULT_DATA_ACCESS_EXPORT ProjectToCollectionConverter {
public:
    /// Asks the session service where the credential service is.
    explicit ProjectToCollectionConverter(const std::string& sessionServiceURL);

    std::string nameCorrespondingCollection(const std::string& projectName, const std::string& userName,
                                            const std::string& password) const;

private:
    std::string m_authorisationURL;
};
