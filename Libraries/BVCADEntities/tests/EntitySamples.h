#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

namespace bv::test {

class TestProject;

/// An entity of any registered class, made by the factory and given properties and content as a service would.
std::unique_ptr<EntityBase> createSampleEntity(const std::string& className, TestProject& project);

} // namespace bv::test
