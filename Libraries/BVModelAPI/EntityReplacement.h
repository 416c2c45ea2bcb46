#pragma once

#include "BVModelAPI/ModelServiceAPI.h"

#include <vector>

namespace bv {

/// Adds entities that are already stored to the model in the place of the named entities and everything below them,
/// whole or not at all, as the results of a new run take the place of those of the last.
///
/// The model puts each new entity in the place of the entity of its name. What is left of the earlier ones is removed
/// only once the model has taken all the new ones, so that a refusal leaves the model as it was: a failed run never
/// takes the earlier results with it. A folder that holds new entities stays.
///
/// Entities that others look up while the model reads them, such as the series that curves are configured for, come
/// in a stage of their own before those. When the model refuses a later stage, the earlier ones are taken back: their
/// entities leave, and the earlier entities that they replaced return as they were (topology entities only, so a stage
/// that others follow should replace none with data of their own, as series have none).
///
/// Returns false when the model refused, and a failure to remove what is left or to take a stage back is logged. With
/// `saveModel`, all of it becomes one version.
BV_MODEL_API_EXPORT bool addEntitiesInPlaceOf(const ModelServiceAPI::Names& replaced,
                                              const std::vector<NewModelStateInfo>& stages,
                                              const std::string& description, bool askForBranchCreation = true,
                                              bool saveModel = true);

} // namespace bv
