#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Logging/AbstractLogNotifier.h"
#include "BVToolkitAPI/APIInterface.h"

#include <QMainWindow>
#include <QPointer>

#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QShortcut;
class ExternalLibraryManager;
class ToolManager;
namespace bv {
class PlainTextEditView;
}

/// The toolkit's main window and its one application object: it hosts the tools, implements the tool interface and
/// writes the process's log records and the tools' messages to its "Output" view.
class AppBase : public QMainWindow,
                public bvtoolkit::APIInterface,
                public bv::AbstractLogNotifier,
                public bv::ActionHandler {
    Q_OBJECT

public:
    enum StartArgument { LogExport = 0, NoAutoStart = 1 };

    /// Created by the first call, which makes its thread the GUI thread.
    static AppBase* instance();

    /// Null before the window exists; any thread may ask.
    static AppBase* existingInstance();

    ~AppBase() override;

    /// Builds the window and queues the tools' registration.
    void initialize(const QString& url);

    /// Appends the known arguments among the blank-separated words, and warns of any other.
    void parseStartArgs(const std::string& args);
    static std::list<StartArgument> parseStartArguments(const std::string& args);
    bool getNoAutoStart() const { return m_noAutoStart; }

    void setUseTransparencyCheckerboard(bool use);
    const QString& getUrl() const { return m_url; }

    ToolManager* getToolManager() const { return m_toolManager; }
    /// The output with everything written so far: lines that wait for the next batch are added first.
    bv::PlainTextEditView* getOutputView();

    // The tool interface.
    void log(const QString& sender, LogType type, const QString& message) override;
    bool addTool(bvtoolkit::Tool* tool) override;
    void setCurrentStatus(const QString& text) override;
    void setErrorStatus(const QString& text) override;
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    std::shared_ptr<QSettings> createSettingsInstance() override;
    QWidget* getRootWidget() override { return this; }

    // The process's log records.
    void log(const bv::LogMessage& message) override;
    void userLog(const bv::LogMessage& message) override { log(message); }

Q_SIGNALS:
    /// After the tools are registered, which is when messages for them may be handled.
    void toolsRegistered();

public Q_SLOTS:
    void slotProcessMessage(QString json);
    void slotAppendOutputText(QString text);
    void slotAppendOutputHtml(QString html);
    void slotSetStatus(QString text);
    void slotSetErrorStatus(QString text);
    void slotInitialize();
    void slotInitializeTools();
    void slotRecenter();
    void slotFinalizeInit();
    void slotColorStyleChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppBase();

    bool isGuiThread() const { return std::this_thread::get_id() == m_guiThread; }
    /// Lines wait for the next turn of the event loop and are then added together, because adding thousands one by one
    /// (a port range, a long report) keeps the window from answering.
    void appendOutput(const QString& text, bool isHtml);
    void flushOutput();
    std::string handleDisplayData(bv::JsonDocument& document);
    void applyTransparencyStyle();

    const std::thread::id m_guiThread;
    bool m_noAutoStart = false;
    QString m_url;
    std::list<StartArgument> m_startArguments;
    ToolManager* m_toolManager = nullptr;
    std::unique_ptr<ExternalLibraryManager> m_externalLibraryManager;
    bvtoolkit::Tool* m_loggingTool = nullptr;
    QPointer<bv::PlainTextEditView> m_bannerView;
    bv::PlainTextEditView* m_outputView = nullptr;
    QShortcut* m_recenterShortcut = nullptr;
    std::mutex m_outputMutex;
    struct PendingOutput {
        QString text;
        bool isHtml = false;
    };
    std::vector<PendingOutput> m_pendingOutput;
    bool m_useCheckerboard = true;
};
