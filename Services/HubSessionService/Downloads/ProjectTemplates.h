#pragma once

#include "BVGui/Projects/ProjectTemplateInformation.h"

#include <list>
#include <string>

namespace bv::hubSession {

std::list<ProjectTemplateInformation> getBuiltInProjectTemplates();

/// The templates in the database, each a collection, read over a connection of their own with this login. None when
/// the login fails; one that cannot be read is logged and left out. Throws when the user may not list them.
std::list<ProjectTemplateInformation> getCustomProjectTemplates(const std::string& databaseUrl, const std::string& user,
                                                                const std::string& password);

} // namespace bv::hubSession
