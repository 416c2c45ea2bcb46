#pragma once

#include "BVDiagramGenerator/Export.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <list>
#include <thread>

class QProgressBar;
class QTreeWidgetItem;
namespace bv {
class ComboBox;
class PathBrowseEdit;
class PushButton;
class TextEditor;
class TreeWidgetFilter;
class WidgetView;
} // namespace bv

/// Finds the sequence diagrams annotated in a source tree on a worker thread, lists them, and opens a view for the
/// diagram or function chosen.
class BV_DIAGRAM_GENERATOR_EXPORT DiagramGenerator : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    /// The input of one run.
    struct ParserConfig {
        QString rootPath;
        int syntax = 0;
        QStringList fileExtensions;
        QStringList ignorePatterns;
    };

    enum ItemKind { Header = 0, Diagram = 1, Function = 2 };

    static const QString defaultIgnoreText;

    DiagramGenerator();
    /// Waits for a run that is still going.
    ~DiagramGenerator() override;

    QString getToolName() const override { return "Diagram Generator"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    /// The expression that checks an ignore line; paths themselves are matched by the ignore rules.
    static QString globToRegex(const QString& pattern);
    /// False, with the reason logged, when no run can start.
    bool collectParserConfig(ParserConfig& config) const;

    const bv::SequenceDiaCfgParser& getResults() const { return m_results; }
    /// The views opened since the last run started that are still open.
    std::list<bv::WidgetView*> getOpenViews() const;
    bool isBusy() const { return m_isBusy; }
    bv::PathBrowseEdit* getRootPathEdit() const { return m_rootPath; }
    bv::TextEditor* getIgnoreEditor() const { return m_ignoreEditor; }
    bv::TreeWidgetFilter* getResultsTree() const { return m_resultsTree; }

public Q_SLOTS:
    void slotRunParser();
    void slotParserFinished();
    void slotGenerateResult();
    void slotResultItemDoubleClicked(QTreeWidgetItem* item, int column);

private:
    void setBusy(bool busy);
    void runParserWorker(ParserConfig config);
    bv::WidgetView* openView(const std::string& name, const bv::SequenceDiaFunctionCfg* function);
    void waitForWorker();

    bv::SequenceDiaCfgParser m_results;
    /// What the worker hands over; read on the GUI thread once the worker has queued its end.
    bv::SequenceDiaCfgParser m_workerResults;
    QProgressBar* m_progressBar = nullptr;
    bv::PathBrowseEdit* m_rootPath = nullptr;
    bv::ComboBox* m_syntaxBox = nullptr;
    bv::PushButton* m_runButton = nullptr;
    bv::TextEditor* m_ignoreEditor = nullptr;
    bv::PushButton* m_generateButton = nullptr;
    bv::TreeWidgetFilter* m_resultsTree = nullptr;
    /// The view manager deletes a view that the user closes.
    std::list<QPointer<bv::WidgetView>> m_openViews;
    std::thread m_worker;
    bool m_isBusy = false;
};
