#pragma once

#include "BVFindAndReplace/Export.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QStringList>

#include <atomic>
#include <functional>
#include <list>
#include <optional>
#include <thread>
#include <vector>

// zlib's headers define FAR as an empty word; the class must keep its name.
#ifdef FAR
#undef FAR
#endif

class QCheckBox;
class QFile;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bv {
class WidgetView;
}

/// Finds a text in every file below a root folder, or replaces it there. Four path filters choose the files and the
/// folders that a run looks at; runs work on a thread of their own and report to the toolkit's output.
class BV_FIND_AND_REPLACE_EXPORT FAR : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    /// The tests of a filter entry or of the text to find. Without CaseSensitive the first three ignore case; a
    /// regular expression is always taken as written.
    enum MatchFlag { StartsWith = 0x01, Contains = 0x02, EndsWith = 0x04, Regex = 0x08, CaseSensitive = 0x10 };

    /// An entry or the text to find with its tests; its regular expression is compiled once, not for every subject.
    class Pattern {
    public:
        Pattern(QString text, int flags);

        /// Whether one of the enabled tests holds, tried in the order starts with, contains, ends with, expression.
        bool matches(const QString& subject) const;

    private:
        QString m_text;
        int m_flags;
        QRegularExpression m_expression;
    };

    struct Filter {
        QStringList entries;
        int flags = 0;

        /// The entries compiled at the first test, so entries and flags stay as they are from then on.
        mutable std::optional<std::vector<Pattern>> patterns = std::nullopt;

        /// An entry matches when one of the enabled tests holds.
        bool matchesAny(const QString& subject) const;
    };

    struct FilterSet {
        Filter whitelistFiles;
        Filter blacklistFiles;
        Filter whitelistDirectories;
        Filter blacklistDirectories;

        bool acceptsFile(const QString& path) const;
        bool acceptsDirectory(const QString& path) const;
    };

    struct MatchEntry {
        QString line;
        int lineNumber = 0;
        QString filePath;
    };
    using MatchList = std::list<MatchEntry>;

    /// What one run shares between the folders of its walk and its search.
    struct ScanState {
        const std::atomic<bool>* cancel = nullptr;
        /// The real folders entered so far, so that a link back into the tree is not walked again.
        QSet<QString> visitedFolders;
        /// Files that are no text in a known encoding: they are neither searched nor changed.
        int skippedFiles = 0;

        bool cancelled() const { return cancel && cancel->load(); }
    };

    struct FileEntry {
        explicit FileEntry(QString filePath) : path(std::move(filePath)) {}

        QString path;
        /// The lines without their line ends, which lineEnds keeps, so that a rewrite changes only the found text.
        QStringList lines;
        QStringList lineEnds;
        QStringConverter::Encoding encoding = QStringConverter::Utf8;
        bool hasByteOrderMark = false;
        /// False for a file that does not decode, or holds zero bytes: it is left alone.
        bool isText = false;

        /// Whether the file is there and opens for reading, so that a run finds an unreadable file before it reads
        /// or changes any.
        bool checkReadable() const;
        /// Reports an error of its own when the file is missing or does not open.
        bool openForReading(QFile& file) const;
        bool readLines();
        /// Drops the lines once the file has been searched, so that a run holds one file at a time.
        void releaseLines();
        /// Writes beside the file and renames, so that a failed write leaves it as it was.
        bool writeLines();
        void findText(const Pattern& pattern, MatchList& matches, int& widest) const;
        bool replaceText(const QString& text, const QString& replacement, int flags, MatchList& matches, int& widest);
    };

    struct DirectoryEntry {
        explicit DirectoryEntry(QString directoryPath) : path(std::move(directoryPath)) {}

        QString path;
        std::list<FileEntry> files;
        std::list<DirectoryEntry> directories;

        bool scan(const FilterSet& filters, int& fileCounter, int& directoryCounter, ScanState& state);
        bool scanFiles(const FilterSet& filters, int& fileCounter);
        bool scanDirectories(const FilterSet& filters, int& directoryCounter);
        /// Both read each kept file in turn, search or change it and drop its lines again; false when a file cannot
        /// be read or written, or the run was cancelled.
        bool findText(const Pattern& pattern, MatchList& matches, int& widest, ScanState& state);
        bool replaceText(const QString& text, const QString& replacement, int flags, MatchList& matches, int& widest,
                         ScanState& state);
    };

    /// One run each; they report only to the toolkit's output. A set cancel flag ends a run early.
    static void findTextWorker(QString root, QString text, int flags, FilterSet filters,
                               const std::atomic<bool>* cancel = nullptr);
    static void replaceTextWorker(QString root, QString text, QString replacement, int flags, FilterSet filters,
                                  const std::atomic<bool>* cancel = nullptr);

    /// "Matches:\n" or "Replaced:\n" and a line per match, the texts in one column.
    static QString createReport(const QString& header, const MatchList& matches, int widest);
    /// Milliseconds as seconds with three decimals: 1005 is "1.005".
    static QString elapsedText(qint64 milliseconds);

    FAR();
    ~FAR() override;

    QString getToolName() const override { return "FAR"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    /// Also ends a run that is still going, so that no run outlives the tool.
    bool prepareToolShutdown(QSettings& settings) override;

    /// Whether a run has been started and has not reported its end yet.
    bool isRunning() const { return m_running; }

public Q_SLOTS:
    void slotBrowseRoot();
    void slotFindText();
    void slotReplaceText();
    void slotLock();
    void slotUnlock();

private:
    struct FilterWidgets {
        QPlainTextEdit* text = nullptr;
        QCheckBox* caseSensitive = nullptr;
        QCheckBox* startsWith = nullptr;
        QCheckBox* contains = nullptr;
        QCheckBox* endsWith = nullptr;
        QCheckBox* regex = nullptr;
    };

    FilterWidgets createFilterWidgets(const QString& label, const QString& toolTip, QGridLayout* grid, int row);
    static Filter readFilter(const FilterWidgets& widgets);
    FilterSet readFilterSet() const;
    static void saveFilterSettings(QSettings& settings, const QString& key, const FilterWidgets& widgets);
    static void restoreFilterSettings(QSettings& settings, const QString& key, const FilterWidgets& widgets);
    void startRun(std::function<void()> run);
    void endRun();

    bv::WidgetView* m_view = nullptr;
    /// Guarded: the toolkit deletes the views when the tool stops, and the last run's unlock may arrive after that.
    QPointer<QWidget> m_viewWidget;
    FilterWidgets m_whitelistFiles;
    FilterWidgets m_blacklistFiles;
    FilterWidgets m_whitelistDirectories;
    FilterWidgets m_blacklistDirectories;
    QLineEdit* m_root = nullptr;
    QLineEdit* m_findText = nullptr;
    QCheckBox* m_findCaseSensitive = nullptr;
    QCheckBox* m_findStartsWith = nullptr;
    QCheckBox* m_findContains = nullptr;
    QCheckBox* m_findEndsWith = nullptr;
    QCheckBox* m_findRegex = nullptr;
    QLineEdit* m_replaceText = nullptr;
    QCheckBox* m_replaceCaseSensitive = nullptr;
    QLineEdit* m_replaceWith = nullptr;

    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
};
