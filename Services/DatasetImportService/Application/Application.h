#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "DatasetImportService/Application/ActionTurns.h"
#include "DatasetImportService/Batch/BatchedCategorisationHandler.h"
#include "DatasetImportService/Classification/DataCategorizationHandler.h"
#include "DatasetImportService/Datasets/TabledataToResultdataHandler.h"
#include "DatasetImportService/Display/RangeSelectionVisualisationHandler.h"
#include "DatasetImportService/Metadata/MetadataExtender.h"
#include "DatasetImportService/Touchstone/TouchstoneToResultdata.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bv::datasetImport {

/// The dataset import service of a session: the page "Import Parameterized Data", through which Touchstone files
/// and CSV tables become series of the project's results. Every action runs on a thread of its own, one at a time and
/// in the order of arrival, so that the client's request returns at once.
class Application : public ApplicationBase {
public:
    static Application& instance();

    std::string processAction(const std::string& action, JsonDocument& document) override;
    /// The body of an action's thread, which waits for the turn taken on arrival. `selection` is what was selected on
    /// arrival. Every failure is shown to the user and ends the action alone.
    void processActionDetached(const std::string& action, JsonDocument document, UIDList selection, uint64_t turn);

    ~Application() override;

private:
    Application();

    /// Shows the ranges of the newest selection; older selections that waited meanwhile are dropped.
    void selectionWorker();

    /// What a press of one of the tool bar's buttons does.
    enum class Button {
        ImportTouchstone,
        ExecuteBatch,
        AddBatchClassifier,
        TurnIntoDatasets,
        CampaignMetadata,
        SeriesMetadata,
        Parameter,
        Quantity,
        LockClassification,
        UnlockClassification,
        MetadataMerge,
        AddRefinementEngine,
        ExecuteRefinementEngine
    };

    void modelSelectionChanged() override;
    void uiConnected(components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;

    void dispatch(const std::string& action, const JsonDocument& document, const UIDList& selection);
    /// A press acts on the entities selected when it was pressed, which the user may have left while it waited for
    /// its turn; they are read afresh from the model, in the versions that the earlier actions have left.
    void pressButton(const std::string& name, const UIDList& selection);
    void requestTouchstoneFile();
    /// The client has uploaded the chosen file; the user is asked for its number of ports.
    void receiveTouchstoneFile(const JsonDocument& document);
    void importTouchstoneFile(const JsonDocument& document);
    void classify(EntityParameterizedDataCategorization::DataCategorie kind,
                  const std::list<EntityInformation>& selection);
    void storeRanges(const JsonDocument& document);
    void createDatasets();
    void addRefinementEngine();
    void executeRefinementEngine(const std::list<EntityInformation>& selection);
    void showFailure(const std::string& action, const std::string& text) const;

    std::string fullPath(Button button) const;

    std::mutex m_actionMutex;
    ActionTurns m_actionTurns{m_actionMutex};
    /// Held from a classification press until the client has sent the classified ranges.
    std::unique_ptr<UILockWrapper> m_pendingClassificationLock;
    /// Empty until the client connects.
    std::map<Button, ToolBarButtonCfg> m_buttons;
    TableHandler m_tableHandler{"Tables"};
    DataCategorizationHandler m_classificationHandler;
    TabledataToResultdataHandler m_datasetHandler;
    MetadataExtender m_metadataExtender;
    RangeSelectionVisualisationHandler m_rangeDisplay;
    BatchedCategorisationHandler m_batchHandler;

    std::mutex m_queueMutex;
    std::condition_variable m_selectionArrived;
    std::list<UIDList> m_selectionQueue;
    std::atomic<bool> m_workerRunning = true;
    /// Started last, once everything it uses exists.
    std::thread m_selectionWorker;
    TouchstoneToResultdata m_touchstoneHandler;
};

} // namespace bv::datasetImport
