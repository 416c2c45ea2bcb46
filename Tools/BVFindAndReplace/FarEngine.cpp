/*
 * Finds or replaces a text in the files of a folder tree and reports the matching lines through
 * the toolkit's log. A worker has prepareRun check its input and scan the whole tree into nested
 * lists of folders and files, thinned out by the filters. Only then does it walk those lists,
 * loading one file at a time, collecting matches and, for a replace, writing changed files back.
 * ScanState carries the cancel flag, the visited folders and the count of skipped files through
 * the run. A false return unwinds the walk, and a cancel and an error both end in "Search
 * cancelled".
 */
#include "BVFindAndReplace/FAR.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVToolkitAPI/APIInterface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Without a global interface the message is dropped, so the engine also runs where no toolkit is
// present.
void report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("FAR", type, text);
    }
}

void reportInfo(const QString& text)
{
    report(bvtoolkit::APIInterface::Information, text);
}

void reportError(const QString& text)
{
    report(bvtoolkit::APIInterface::Error, text);
}

Qt::CaseSensitivity caseOf(int flags)
{
    return (flags & FAR::CaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// An empty whitelist keeps everything, while one with entries keeps only the paths it matches; the
// blacklist is asked last and wins over it. The whole path is tested, so an entry can match the
// name of a parent folder too.
bool accepts(const QString& path, const FAR::Filter& whitelist, const FAR::Filter& blacklist)
{
    if (!whitelist.entries.isEmpty() && !whitelist.matchesAny(path)) {
        return false;
    }
    return !blacklist.matchesAny(path);
}

/// Hidden entries (a leading dot) and system entries (sockets, devices, broken links) are left out, and the order is
/// that of the names, so that a run's report does not depend on the file system.
QStringList listEntries(const QString& path, QDir::Filters kind)
{
    return QDir(path).entryList(kind | QDir::NoDotAndDotDot, QDir::Name);
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + "/" + name;
}

/// Replaces `entries` with the entries of one kind in the folder that `accepts` keeps; each entry seen is counted.
template <typename Entry, typename Accepts>
bool listAccepted(const QString& folder, QDir::Filters kind, int& counter, std::list<Entry>& entries, Accepts&& accepts)
{
    // QDir lists a missing folder as an empty one without an error, so a folder that has gone
    // since it was listed must be caught here.
    if (!QFileInfo(folder).isDir()) {
        reportError("Directory does not exist: \"" + folder + "\"");
        return false;
    }
    entries.clear();
    for (const QString& name : listEntries(folder, kind)) {
        const QString path = joinPath(folder, name);
        // Counted before the filter is asked, so the totals in the scan message include refused
        // entries.
        ++counter;
        if (accepts(path)) {
            entries.emplace_back(path);
        }
    }
    return true;
}

enum class RunKind { Find, Replace };

/// The steps that both runs share: the checks, the scan and its messages. Null when the run ends here.
std::unique_ptr<FAR::DirectoryEntry> prepareRun(RunKind kind, const QString& root, const QString& text,
                                                const FAR::FilterSet& filters, FAR::ScanState& state)
{
    auto rootEntry = std::make_unique<FAR::DirectoryEntry>(root);
    // An empty root would be the current folder with paths that begin with "/", which is no folder anybody chose.
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        reportError("Invalid root directory \"" + rootEntry->path + "\"");
        return nullptr;
    }
    // An empty text is contained in every line, so a Contains search or a replace with it would
    // hit the whole tree.
    if (text.isEmpty()) {
        reportError(kind == RunKind::Find ? "No text to find set" : "No text to replace set");
        return nullptr;
    }
    reportInfo("> Scanning root directory content (this may take a while)...");
    int files = 0;
    int directories = 0;
    // The scan lists the whole tree and opens each accepted file once before a replace writes
    // anything, so a file that is unreadable at this point stops the run while nothing has been
    // changed.
    if (!rootEntry->scan(filters, files, directories, state)) {
        reportError("> Search cancelled.");
        return nullptr;
    }
    reportInfo("> Scan completed with " + QString::number(files) + " files and " + QString::number(directories) +
               " directories");
    return rootEntry;
}

void reportSkipped(const FAR::ScanState& state)
{
    if (state.skippedFiles > 0) {
        report(bvtoolkit::APIInterface::Warning,
               "> Skipped " + QString::number(state.skippedFiles) + " files that are no text in a known encoding");
    }
}

} // namespace

// The expression is built from m_text because text has already been moved from; this needs m_text
// to be declared before m_expression. Without the Regex flag the text is not compiled at all.
FAR::Pattern::Pattern(QString text, int flags)
    : m_text(std::move(text)), m_flags(flags), m_expression((flags & Regex) ? m_text : QString())
{}

// The flags are alternatives: one test that succeeds is enough, and with none of the four set
// nothing matches. CaseSensitive reaches the three plain tests only; an expression is used as it
// is written.
bool FAR::Pattern::matches(const QString& subject) const
{
    const Qt::CaseSensitivity sensitivity = caseOf(m_flags);
    if ((m_flags & StartsWith) && subject.startsWith(m_text, sensitivity)) {
        return true;
    }
    if ((m_flags & Contains) && subject.contains(m_text, sensitivity)) {
        return true;
    }
    if ((m_flags & EndsWith) && subject.endsWith(m_text, sensitivity)) {
        return true;
    }
    // An entry that is no valid expression never matches.
    return (m_flags & Regex) && m_expression.isValid() && m_expression.match(subject).hasMatch();
}

bool FAR::Filter::matchesAny(const QString& subject) const
{
    // The patterns are built on the first question and kept, as a scan asks the same filter about
    // each path it lists. Entries or flags changed after that have no effect on this object.
    if (!patterns) {
        patterns.emplace();
        patterns->reserve(entries.size());
        for (const QString& entry : entries) {
            patterns->emplace_back(entry, flags);
        }
    }
    return std::any_of(patterns->begin(), patterns->end(),
                       [&](const Pattern& pattern) { return pattern.matches(subject); });
}

bool FAR::FilterSet::acceptsFile(const QString& path) const
{
    return accepts(path, whitelistFiles, blacklistFiles);
}

bool FAR::FilterSet::acceptsDirectory(const QString& path) const
{
    return accepts(path, whitelistDirectories, blacklistDirectories);
}

// Fills this folder's files, then its subfolders, depth first. False means a cancel, a folder that
// has gone or a file that cannot be opened. The folder does not put itself to the filters, so the
// root is walked whatever they say.
bool FAR::DirectoryEntry::scan(const FilterSet& filters, int& fileCounter, int& directoryCounter, ScanState& state)
{
    // Each real folder is walked once, so that a link back into the tree does not make the walk endless.
    const QString realPath = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a folder that no longer exists. As the empty path is kept out
    // of the set, the check below cannot drop such a folder as already visited, and its own scan
    // reports it.
    if (!realPath.isEmpty()) {
        state.visitedFolders.insert(realPath);
    }
    if (!scanFiles(filters, fileCounter)) {
        return false;
    }
    for (const FileEntry& file : files) {
        if (state.cancelled() || !file.checkReadable()) {
            return false;
        }
    }
    if (!scanDirectories(filters, directoryCounter)) {
        return false;
    }
    for (auto directory = directories.begin(); directory != directories.end();) {
        if (state.cancelled()) {
            return false;
        }
        // A folder reached again is dropped from the list, so the later walks need no check of
        // their own. It stays in directoryCounter, which was raised when it was listed. erase
        // returns the next entry, hence no step forward in this branch.
        if (state.visitedFolders.contains(QFileInfo(directory->path).canonicalFilePath())) {
            directory = directories.erase(directory);
            continue;
        }
        if (!directory->scan(filters, fileCounter, directoryCounter, state)) {
            return false;
        }
        ++directory;
    }
    return true;
}

bool FAR::DirectoryEntry::scanFiles(const FilterSet& filters, int& fileCounter)
{
    return listAccepted(path, QDir::Files, fileCounter, files,
                        [&](const QString& filePath) { return filters.acceptsFile(filePath); });
}

bool FAR::DirectoryEntry::scanDirectories(const FilterSet& filters, int& directoryCounter)
{
    return listAccepted(path, QDir::Dirs, directoryCounter, directories,
                        [&](const QString& directoryPath) { return filters.acceptsDirectory(directoryPath); });
}

bool FAR::FileEntry::checkReadable() const
{
    QFile file(path);
    return openForReading(file);
}

bool FAR::FileEntry::openForReading(QFile& file) const
{
    if (!file.exists()) {
        reportError("File does not exist \"" + path + "\"");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reportError("Failed to open file for reading: \"" + path + "\"");
        return false;
    }
    return true;
}

void FAR::FileEntry::releaseLines()
{
    lines = QStringList();
    lineEnds = QStringList();
}

// False is returned only for a file that cannot be opened. Data that is no text gives true with
// isText off and no lines, so callers must look at isText first.
bool FAR::FileEntry::readLines()
{
    QFile file(path);
    if (!openForReading(file))
        return false;
    const QByteArray bytes = file.readAll();
    lines.clear();
    lineEnds.clear();

    // A byte-order mark chooses the encoding; otherwise the text must be valid UTF-8. Zero bytes mark binary data.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    encoding = marked.value_or(QStringConverter::Utf8);
    hasByteOrderMark = marked.has_value();
    // The decoder takes the byte-order mark out of the text, so it does not end up in the first
    // line; hasByteOrderMark remembers to write it back.
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(bytes);
    isText = !decoder.hasError() && !text.contains(QChar(0));
    if (!isText) {
        return true;
    }

    // Splits into two parallel lists, the lines and what ended them. "a\r\nb" gives "a" with
    // "\r\n" and "b" with an empty end; a line feed at the very end adds no empty line after it.
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            lines.append(text.mid(start));
            lineEnds.append(QString());
            break;
        }
        // The look back must stay within the line: when end equals start, the character before
        // belongs to the previous line or does not exist.
        const bool crlf = end > start && text[end - 1] == '\r';
        lines.append(text.mid(start, end - start - (crlf ? 1 : 0)));
        lineEnds.append(crlf ? "\r\n" : "\n");
        start = end + 1;
    }
    return true;
}

bool FAR::FileEntry::writeLines()
{
    // Each line gets back the end it was read with, so mixed line ends and a missing last one
    // survive a replace.
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i];
        text += lineEnds[i];
    }
    QStringEncoder encoder(encoding,
                           hasByteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    try {
        // replaceFile tells of trouble by throwing; the handlers turn that into a logged error and
        // false, which stops the run at this file.
        bv::FileSystem::replaceFile(path.toStdString(), {bytes.constData(), static_cast<size_t>(bytes.size())});
    } catch (const bv::FileOpenException&) {
        reportError("Failed to open file for writing: \"" + path + "\"");
        return false;
    } catch (const std::exception& error) {
        reportError("Failed to write file \"" + path + "\" (" + QString::fromStdString(error.what()) + ")");
        return false;
    }
    return true;
}

// A line is listed once however often the text occurs in it. widest grows to the longest path with
// a match, which createReport needs to line up its column.
void FAR::FileEntry::findText(const Pattern& pattern, MatchList& matchList, int& widest) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (pattern.matches(lines[i])) {
            matchList.push_back({lines[i], static_cast<int>(i + 1), path});
            widest = std::max(widest, static_cast<int>(path.size()));
        }
    }
}

// The text is taken literally, and of the flags only CaseSensitive is looked at. A file without a
// match is not written.
bool FAR::FileEntry::replaceText(const QString& text, const QString& replacement, int flags, MatchList& matchList,
                                 int& widest)
{
    const Qt::CaseSensitivity sensitivity = caseOf(flags);
    bool changed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(text, sensitivity)) {
            // Stored before the replace below, so that the report shows the line as it was.
            matchList.push_back({lines[i], static_cast<int>(i + 1), path});
            widest = std::max(widest, static_cast<int>(path.size()));
            lines[i].replace(text, replacement, sensitivity);
            changed = true;
        }
    }
    return !changed || writeLines();
}

// A folder's own files come before its subfolders. A cancel takes effect between two files, and
// the lines of one file are released before the next is read, so memory does not grow with all the
// text in the tree.
bool FAR::DirectoryEntry::findText(const Pattern& pattern, MatchList& matchList, int& widest, ScanState& state)
{
    for (FileEntry& file : files) {
        if (state.cancelled() || !file.readLines()) {
            return false;
        }
        if (file.isText) {
            file.findText(pattern, matchList, widest);
        } else {
            ++state.skippedFiles;
        }
        file.releaseLines();
    }
    for (DirectoryEntry& directory : directories) {
        if (!directory.findText(pattern, matchList, widest, state)) {
            return false;
        }
    }
    return true;
}

bool FAR::DirectoryEntry::replaceText(const QString& text, const QString& replacement, int flags, MatchList& matchList,
                                      int& widest, ScanState& state)
{
    for (FileEntry& file : files) {
        if (state.cancelled() || !file.readLines()) {
            return false;
        }
        // A file that is no text counts as done, so it is skipped instead of ending the run.
        const bool replaced = !file.isText || file.replaceText(text, replacement, flags, matchList, widest);
        if (!file.isText) {
            ++state.skippedFiles;
        }
        file.releaseLines();
        if (!replaced) {
            return false;
        }
    }
    for (DirectoryEntry& directory : directories) {
        if (!directory.replaceText(text, replacement, flags, matchList, widest, state)) {
            return false;
        }
    }
    return true;
}

QString FAR::createReport(const QString& header, const MatchList& matchList, int widest)
{
    // " @ line ", room for ten digits and the colon.
    const int column = widest + 19;
    QString result = header;
    for (const MatchEntry& match : matchList) {
        const QString number = QString::number(match.lineNumber);
        const qsizetype blanks = column - match.filePath.size() - 8 - number.size() - 1;
        result += match.filePath + " @ line " + number + ":" + QString(std::max<qsizetype>(blanks, 0), ' ') +
                  match.line.trimmed() + "\n";
    }
    return result;
}

// The milliseconds are padded to three digits: 1005 gives "1.005", which would read "1.5" without
// the padding.
QString FAR::elapsedText(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000) + "." + QString::number(milliseconds % 1000).rightJustified(3, '0');
}

// The other arguments are copies that belong to the run, but cancel is only a pointer, so the flag
// behind it must outlive the run.
void FAR::findTextWorker(QString root, QString text, int flags, FilterSet filters, const std::atomic<bool>* cancel)
{
    QElapsedTimer clock;
    clock.start();
    reportInfo("> Starting \"Find Text\"");
    ScanState state;
    state.cancel = cancel;
    const std::unique_ptr<DirectoryEntry> rootEntry = prepareRun(RunKind::Find, root, text, filters, state);
    if (!rootEntry) {
        return;
    }
    reportInfo("> Searching for matches (this may take a while)...");
    MatchList matchList;
    int widest = 0;
    // One Pattern serves the whole walk, so an expression is compiled once and not for each file.
    if (!rootEntry->findText(Pattern(text, flags), matchList, widest, state)) {
        reportError("> Search cancelled.");
        return;
    }
    reportSkipped(state);
    reportInfo(createReport("Matches:\n", matchList, widest));
    reportInfo("\"Find Text\" ended with " + QString::number(matchList.size()) + " matches (took " +
               elapsedText(clock.elapsed()) + " seconds)");
}

void FAR::replaceTextWorker(QString root, QString text, QString replacement, int flags, FilterSet filters,
                            const std::atomic<bool>* cancel)
{
    QElapsedTimer clock;
    clock.start();
    reportInfo("> Starting \"Replace Text\"");
    ScanState state;
    state.cancel = cancel;
    const std::unique_ptr<DirectoryEntry> rootEntry = prepareRun(RunKind::Replace, root, text, filters, state);
    if (!rootEntry) {
        return;
    }
    MatchList matchList;
    int widest = 0;
    // A run that ends here prints no list of replacements, but the files it had already written
    // stay changed.
    if (!rootEntry->replaceText(text, replacement, flags, matchList, widest, state)) {
        reportError("> Search cancelled.");
        return;
    }
    reportSkipped(state);
    reportInfo(createReport("Replaced:\n", matchList, widest));
    // The number is that of changed lines: a line with two occurrences adds one.
    reportInfo("\"Replace Text\" ended with " + QString::number(matchList.size()) + " replacements (took " +
               elapsedText(clock.elapsed()) + " seconds)");
}
