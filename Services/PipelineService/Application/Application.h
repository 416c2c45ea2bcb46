#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "PipelineService/Entities/BlockEntityHandler.h"
#include "PipelineService/Entities/EntityCreator.h"
#include "PipelineService/Execution/PipelineHandler.h"
#include "PipelineService/Graph/GraphHandler.h"

#include <array>
#include <atomic>
#include <list>

namespace bv::pipeline {

/// The pipeline service of a session: its tool bar, the creation of pipelines, solvers, scripts and files, and the
/// runs of the selected pipeline solvers, one at a time, each on a thread of its own.
class Application : public ApplicationBase, public ButtonHandler, public GraphicsActionHandler {
public:
    static Application& instance();

    /// Starts a run of the selected pipeline solvers, unless one is running. The selection is the one of the press.
    void startRun();
    /// Runs the solvers on the calling thread; lets nothing out.
    void runPipeline(const std::list<EntityInformation>& selection);

    bool isRunning() const { return m_running; }

private:
    Application();

    void uiConnected(components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;

    void runSolvers(const std::list<EntityInformation>& selection);

    std::array<ToolBarButtonCfg, 6> m_buttons;
    PipelineHandler m_pipelineHandler;
    BlockEntityHandler m_blockEntityHandler;
    GraphHandler m_graphHandler;
    EntityCreator m_entityCreator;
    std::atomic<bool> m_running = false;
};

} // namespace bv::pipeline
