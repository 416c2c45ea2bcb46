#pragma once

#include "BVCore/Types/UID.h"
#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"
#include "BVServiceFoundation/Transactions/TransactionEntry.h"
#include "PipelineService/Execution/BlockHandler.h"

#include <list>
#include <memory>

class EntityBlockPython;

namespace bv::pipeline {

/// Runs the block's script in the script service, once every input port has been reached, and publishes what the
/// script wrote to its output ports.
class BlockHandlerPython : public BlockHandler {
public:
    /// Throws when no script service is connected, or when the script is not in the model.
    BlockHandlerPython(const EntityBlockPython& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Python Block"; }

protected:
    bool executeSpecialized() override;

private:
    PythonParameter createParameter();
    void readReply(const JsonValue& portData);

    std::list<std::string> m_inputPortNames;
    std::list<std::string> m_outputPortNames;
    std::list<PipelineData> m_outputRecords;
    std::string m_scriptName;
    EntityIdentifier m_scriptEntity;
    std::string m_callingEntityName;
    UID m_environmentUID = invalidUID;
    std::unique_ptr<PythonServiceInterface> m_pythonService;
    std::string m_argsPortLabel;
};

} // namespace bv::pipeline
