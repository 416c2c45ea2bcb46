#pragma once

#include "BVTerminal/Export.h"

#include "BVCommunication/MessageType.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/Tool.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSplitter>

#include <string>
#include <vector>

class JSONEditor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShortcut;

class QTreeWidget;
class QTreeWidgetItem;
class TerminalCollectionFilter;
class TerminalCollectionItem;
class TerminalRequest;
namespace bv {
class WidgetView;
}

/// A service that the terminal offers by name. The address is host and port, without a scheme.
struct TerminalReceiver {
    QString name;
    QString shortName;
    QString url;
};

/// The request terminal: sends hand-written JSON requests to any service on a worker thread and shows the reply, and
/// keeps requests that are sent again in a collection of named filters.
class BV_TERMINAL_EXPORT Terminal : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    Terminal();

    QString getToolName() const override { return "BVTerminal"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    /// The settings key under which a stored collection that could not be read whole is kept, before the next save
    /// replaces it.
    static constexpr const char* collectionBackupKey = "Terminal.RequestCollection.Backup";

    // The collection.
    void addFilter(TerminalCollectionFilter* parent);
    void addRequest(TerminalCollectionFilter* parent);
    static bool nameExistsBelow(QTreeWidgetItem* filter, const QString& name);
    void removeFilter(TerminalCollectionFilter* filter);
    void removeRequest(TerminalRequest* request);
    void exportCollection(TerminalCollectionFilter* filter);
    void importCollection(TerminalCollectionFilter* target);
    /// The collection as stored and exported: {"Version": "1.0", "Data": the filter}.
    static QByteArray createCollectionDocument(const TerminalCollectionFilter* filter);
    bool exportCollectionToFile(TerminalCollectionFilter* filter, const QString& path);
    bool importCollectionFromFile(TerminalCollectionFilter* target, const QString& path);
    static bool mergeCollectionItems(QTreeWidgetItem* target, QTreeWidgetItem* source, bool resolveNamingMismatch);
    static bool addChildCopy(QTreeWidgetItem* target, QTreeWidgetItem* source);

    // The current configuration.
    void applyRequest(TerminalRequest* request);
    void setRequestFromCurrent(TerminalRequest* request);
    bv::MessageType getCurrentEndpoint() const;

    /// The message as it is sent: compact, with every value as written. The parser's complaint when it is no JSON.
    static QString createPayload(const QString& message, std::string& payload);

    /// A message to the toolkit's output, with the terminal's name as sender.
    static void say(Terminal* terminal, bvtoolkit::APIInterface::LogType type, const QString& text);
    /// Reports a member that is missing or not of its type.
    static bool hasMember(Terminal* terminal, const QJsonObject& object, const QString& key, QJsonValue::Type type);

    // For tests.
    TerminalCollectionFilter* getRootFilter() const { return m_rootFilter; }
    QTreeWidget* getTree() const { return m_tree; }
    QComboBox* getReceiverCombo() const { return m_receiverCombo; }
    QComboBox* getEndpointCombo() const { return m_endpointCombo; }
    QLineEdit* getUrlEdit() const { return m_urlEdit; }
    QPushButton* getSendButton() const { return m_sendButton; }
    JSONEditor* getMessageEditor() const { return m_messageEditor; }
    JSONEditor* getResponseEditor() const { return m_responseEditor; }
    QLabel* getLengthLabel() const { return m_lengthLabel; }
    QWidget* getViewWidget() const { return m_root.data(); }
    bool isSending() const { return m_isSending; }

public Q_SLOTS:
    void slotSendMessage();
    void slotMessageSendSuccessful(const QByteArray& response);
    void slotMessageSendFailed(const QString& error);
    void slotServiceNameChanged();
    void slotSelectionChanged();
    void slotShowNavigationContextMenu(const QPoint& position);
    void slotNavigationItemDoubleClicked(QTreeWidgetItem* item, int column);
    void slotNavigationItemChanged(QTreeWidgetItem* item, int column);
    void slotUpdateCurrent();
    void slotRenameCurrent();
    void slotDeleteCurrent();
    void slotCloneCurrent();
    void slotLoadRequestCollection();
    void slotSaveRequestCollection();

private:
    void initializeDefaultReceivers();
    void fillReceiverComboBox();
    void buildWidgets();
    void showFilterContextMenu(const QPoint& position, TerminalCollectionFilter* filter);
    void showRequestContextMenu(const QPoint& position, TerminalRequest* request);
    void openEditor(QTreeWidgetItem* item);
    void setIdle();
    /// Keeps the stored value where the next save does not reach it.
    void backUpStoredCollection(const QByteArray& stored);

    static void sendWorker(QPointer<Terminal> terminal, std::string url, bv::MessageType type, std::string payload);

    std::vector<TerminalReceiver> m_receivers;
    TerminalCollectionFilter* m_rootFilter = nullptr;
    bool m_saveSuppressed = false;
    bool m_isSending = false;
    int m_errorCount = 0;
    bv::WidgetView* m_view = nullptr;
    // Closing the window removes the widgets; a late reply finds this null and is dropped.
    QPointer<QSplitter> m_root;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_receiverCombo = nullptr;
    QLineEdit* m_urlEdit = nullptr;
    QComboBox* m_endpointCombo = nullptr;
    QPushButton* m_sendButton = nullptr;
    JSONEditor* m_messageEditor = nullptr;
    JSONEditor* m_responseEditor = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
