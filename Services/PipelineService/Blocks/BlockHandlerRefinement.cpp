/*
 * Picks one entity of a zone that has not been refined yet and passes its name on to the next
 * block. The model service lists the candidates, and the transaction collection tells which of
 * them already have a refinement starting from them. The choice is also entered in the shared
 * transaction builder as the source of a refinement. Failed requests throw, while a zone with
 * nothing left to refine returns false.
 */
#include "PipelineService/Blocks/BlockHandlerRefinement.h"

#include "BVBlockEntities/Pipelines/EntityBlockRefinement.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"
#include "PipelineService/Application/Application.h"

#include <optional>
#include <stdexcept>

namespace bv::pipeline {

BlockHandlerRefinement::BlockHandlerRefinement(const EntityBlockRefinement& block, BlockHandlers* blockHandlers)
    : BlockHandler(block, blockHandlers), m_selectedZone(block.getSelectedZone()),
      m_outputConnectorName(EntityBlockRefinement::getOutputConnectorName())
{}

bool BlockHandlerRefinement::executeSpecialized()
{
    Application& application = Application::instance();
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");

    JsonDocument request = makeRequest(actions::modelSession::GetZoneEntities);
    request.add(keys::modelSession::Zone, m_selectedZone).add(keys::modelSession::OnlyForRefinement, true);
    std::string replyText;
    // An unanswered request is no empty zone: the run must not report success for data it never saw.
    if (!model->sendMessage(false, request, replyText))
        throw std::runtime_error("The model service did not list the entities of the zone " + m_selectedZone + ".");
    // The order of the tests matters: RapidJSON allows a member lookup on objects only, and
    // reading a member that is absent is an error, so each test protects the next.
    JsonDocument reply;
    if (!reply.fromJson(replyText) || !reply.IsObject() || !reply.HasMember(keys::model::EntityInfo) ||
        !reply[keys::model::EntityInfo].IsArray())
        throw std::runtime_error("The model service gave no list of the entities of the zone " + m_selectedZone + ": " +
                                 replyText);

    const TransactionCollectionAccess transactions(application.getCollectionName());
    std::optional<EntityInformation> chosen;
    // ID and version are searched together, so a newer version of a refined entity counts as
    // unrefined. If the first of three entities has a refinement entry and the second has none,
    // the second is chosen and the third is not looked up.
    for (const JsonValue& element : reply[keys::model::EntityInfo].GetArray()) {
        if (!element.IsObject())
            continue;
        EntityInformation entity;
        entity.setFromJsonObject(element.GetObject());
        // Only the first free entity is used, so the search stops there.
        if (transactions
                .searchEntry(TransactionType::Refinement, {entity.getEntityID(), entity.getEntityVersion()},
                             TransactionCollectionAccess::EdgeDirection::From)
                .empty()) {
            chosen = std::move(entity);
            break;
        }
    }
    // Nothing to refine is no failure: the user is told, and the output port stays unset.
    if (!chosen) {
        BV_USER_LOG_AS("BlockHandlerRefinement::executeSpecialized", INFORMATION_LOG,
                       "No data found of the selected zone that need refinement");
        return false;
    }

    // Touched only once an entity is chosen, so an execution that finds none leaves the shared
    // builder as it was.
    TransactionEntryBuilder& transaction = TransactionEntryBuilder::INSTANCE();
    transaction.addFromEntity({chosen->getEntityID(), chosen->getEntityVersion()});
    transaction.setTransactionType(TransactionType::Refinement);
    JsonDocument description;
    description.add("Operation", "Raw -> Refined");
    transaction.setTransactionDescription(description.toJson());

    // The single name is wrapped in an array because the argument port of the Python block accepts
    // arrays only. Passing the allocator makes RapidJSON copy the characters, so they do not
    // depend on the temporary name.
    JsonDocument names(rapidjson::kArrayType);
    names.PushBack(JsonValue(chosen->getEntityName().c_str(), names.GetAllocator()), names.GetAllocator());
    m_outputData.setData(names);
    m_dataPerPort[m_outputConnectorName] = &m_outputData;
    return true;
}

} // namespace bv::pipeline
