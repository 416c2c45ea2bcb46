/*
 * Turns log files into records and merges them into one list ordered by time. importFiles() reads
 * the files into m_pendingFiles on the calling thread, then starts importWorker() on a second one,
 * which picks a parser by file extension and gathers the records in a list of its own. That list
 * joins m_messages after the last file, so a stopped import leaves earlier records alone. The
 * worker reports through queued calls; the last, slotWorkerCompleted(), joins the thread and
 * enables the buttons. While m_worker is set no second import starts, and the worker uses
 * m_messages and m_pendingFiles without a lock.
 */
#include "BVToolkit/Logging/FileLogImporterDialog.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Time/DateTime.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Style/IconManager.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QVBoxLayout>

#include <chrono>

namespace {

QString quoted(const QString& path)
{
    return "\"" + path + "\"";
}

// Cuts spaces, tabs and line ends from both sides. For "  {a}\r\n" first is 2 and the last kept
// index is 4, so 4 - 2 + 1 = 3 characters remain. The early return keeps npos out of that sum.
std::string trimmed(const std::string& line)
{
    const auto first = line.find_first_not_of("\n\t \r");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of("\n\t \r") - first + 1);
}

} // namespace

FileLogImporterDialog::FileLogImporterDialog(QWidget* parent)
    : bv::Dialog(parent), m_files(new QPlainTextEdit), m_count(new QLabel("Message count: 0")),
      m_output(new QPlainTextEdit), m_confirm(new QPushButton("Confirm")), m_import(new QPushButton("Import")),
      m_clear(new QPushButton("Clear"))
{
    setWindowTitle("File Log Importer");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    resize(400, 200);
    m_files->setReadOnly(true);
    m_output->setReadOnly(true);
    auto* cancel = new QPushButton("Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_files, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_count, 1);
    row->addWidget(m_import);
    row->addWidget(m_clear);
    layout->addLayout(row, 0);
    layout->addWidget(m_output, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 0);
    connect(m_confirm, &QPushButton::clicked, this, &FileLogImporterDialog::closeOk);
    connect(cancel, &QPushButton::clicked, this, &FileLogImporterDialog::closeCancel);
    connect(m_import, &QPushButton::clicked, this, &FileLogImporterDialog::slotImport);
    connect(m_clear, &QPushButton::clicked, this, &FileLogImporterDialog::slotClear);
}

FileLogImporterDialog::~FileLogImporterDialog()
{
    // Cleared before the join, because the worker tests the flag between files and would otherwise
    // finish the whole import first. The join itself is needed since destroying a joinable
    // std::thread ends the program.
    m_running = false;
    if (m_worker && m_worker->joinable()) {
        m_worker->join();
    }
}

QString FileLogImporterDialog::getOutputText() const
{
    return m_output->toPlainText();
}

void FileLogImporterDialog::slotAppendOutputMessage(QString message)
{
    m_output->appendPlainText(message);
}

void FileLogImporterDialog::slotAppendFilePathInfo(QString path)
{
    m_files->appendPlainText(path);
}

// Widgets may be touched on the GUI thread alone, so a call from the worker is copied into an
// event that the dialog's event loop handles later, in the order of posting. The slot is looked up
// by name and argument type at run time: renaming it breaks this call without a compile error.
void FileLogImporterDialog::appendOutputMessage(const QString& message)
{
    if (QThread::currentThread() == thread()) {
        slotAppendOutputMessage(message);
    } else {
        QMetaObject::invokeMethod(this, "slotAppendOutputMessage", Qt::QueuedConnection, Q_ARG(QString, message));
    }
}

void FileLogImporterDialog::appendFilePathInfo(const QString& path)
{
    if (QThread::currentThread() == thread()) {
        slotAppendFilePathInfo(path);
    } else {
        QMetaObject::invokeMethod(this, "slotAppendFilePathInfo", Qt::QueuedConnection, Q_ARG(QString, path));
    }
}

// Cancel is left out and stays usable during an import. Clear must be blocked, as it would empty
// m_messages while the worker may be merging into it.
void FileLogImporterDialog::setButtonsEnabled(bool enabled)
{
    m_clear->setEnabled(enabled);
    m_import->setEnabled(enabled);
    m_confirm->setEnabled(enabled);
}

void FileLogImporterDialog::slotImport()
{
    if (m_worker) {
        appendOutputMessage("Import is already running. Please wait until it completes.");
        return;
    }
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, "Import Log File", settings->value("Logging.FileImporter.LastDirectory").toString(),
        "Plain Log Files(*.bvlog);;Log Files(*.bvlog.json);;Log Buffer File(*.bvlogbuf)");
    if (paths.isEmpty()) {
        return;
    }
    settings->setValue("Logging.FileImporter.LastDirectory", QFileInfo(paths.first()).absolutePath());
    importFiles(paths);
}

void FileLogImporterDialog::importFiles(const QStringList& paths)
{
    // m_worker is reset in slotWorkerCompleted(), so a new import is also held back between the
    // end of the worker and the handling of that slot. Past this check no worker uses
    // m_pendingFiles, and it can be refilled.
    if (m_worker) {
        appendOutputMessage("Import is already running. Please wait until it completes.");
        return;
    }
    m_pendingFiles.clear();
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            BV_LOG_ERROR("Failed to open file for reading: " + path.toStdString());
            // One file that cannot be opened calls off the whole batch, including the files
            // already read.
            m_pendingFiles.clear();
            return;
        }
        ImportFileEntry entry{path, {}};
        while (!file.atEnd()) {
            // Text mode turns "\r\n" into "\n", and readLine() keeps that "\n";
            // parseFileLoggerLine() and trimmed() cut it off later.
            const QByteArray line = file.readLine();
            if (!line.isEmpty()) {
                entry.lines.push_back(line.toStdString());
            }
        }
        if (entry.lines.empty()) {
            appendOutputMessage("File is empty: " + quoted(path));
        } else {
            m_pendingFiles.push_back(std::move(entry));
        }
    }
    if (m_pendingFiles.empty()) {
        appendOutputMessage("No valid files to import.");
        return;
    }
    setButtonsEnabled(false);
    // Set before the thread starts, because importWorker() would take false for a cancelled
    // import.
    m_running = true;
    m_worker = std::make_unique<std::thread>(&FileLogImporterDialog::importWorker, this);
}

void FileLogImporterDialog::importWorker()
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::list<bv::LogMessage> records;
    while (m_running && !m_pendingFiles.empty()) {
        ImportFileEntry entry = std::move(m_pendingFiles.front());
        m_pendingFiles.pop_front();
        // The tests look at the end of the name, so "a.bvlog.json" fails this one and reaches the
        // next. They are case-sensitive: "A.BVLOG" is reported as unsupported.
        if (entry.path.endsWith(".bvlog")) {
            parseFileLoggerFile(entry.path, entry.lines, records);
        } else if (entry.path.endsWith(".bvlog.json")) {
            parseExportedLogFile(entry.path, entry.lines, records);
        } else if (entry.path.endsWith(".bvlogbuf")) {
            parseLogBufferFile(entry.path, entry.lines, records);
        } else {
            appendOutputMessage("Unsupported file format: " + entry.path);
        }
    }
    // After a stop the records gathered so far are dropped together with the local list.
    if (!m_running) {
        appendOutputMessage("Import was cancelled.");
    } else {
        const auto parsed = Clock::now();
        appendOutputMessage(
            "Importing " + QString::number(records.size()) + " messages completed. Took " +
            QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(parsed - start).count()) + " ms");
        // splice() moves the nodes without copying and leaves records empty, so its size had to be
        // reported before. New records go behind the old ones; of two with the same time, the one
        // imported earlier therefore stays first.
        m_messages.splice(m_messages.end(), records);
        // A list sort is stable.
        m_messages.sort([](const bv::LogMessage& a, const bv::LogMessage& b) {
            return a.getGlobalSystemTime() < b.getGlobalSystemTime();
        });
        appendOutputMessage(
            "Sorting messages completed. Took " +
            QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - parsed).count()) +
            " ms\nImport completed.");
    }
    // Posted after a cancelled run too, since the buttons stay disabled until the slot has run. It
    // has to be queued: the slot joins this thread, which cannot wait for itself.
    QMetaObject::invokeMethod(this, "slotWorkerCompleted", Qt::QueuedConnection);
}

// The join comes before the reset, which would otherwise destroy a joinable thread, and before
// m_messages is counted, as the worker is then done with it. The reset makes isImporting() false
// and lets importFiles() accept the next batch.
void FileLogImporterDialog::slotWorkerCompleted()
{
    m_running = false;
    if (m_worker) {
        if (m_worker->joinable()) {
            m_worker->join();
        }
        m_worker.reset();
    }
    setButtonsEnabled(true);
    m_count->setText("Message count: " + QString::number(m_messages.size()));
}

void FileLogImporterDialog::slotClear()
{
    m_messages.clear();
    m_files->clear();
    m_output->clear();
    m_count->setText("Message count: 0");
}

// Splits "[time][service][type][function] text". With single letters, as in "[t][a][b][f] hi",
// timeEnd is 2, the loop finds the closing brackets at 5, 8 and 11, and the text starts at 11 + 2
// = 13, which skips one separating character. A field ends at the first ']' and so cannot contain
// one, while the text may hold brackets. The record is assigned after the last check, so a false
// return leaves it unchanged.
bool FileLogImporterDialog::parseFileLoggerLine(const std::string& line, int number, bv::LogMessage& record,
                                                QString& error)
{
    const QString at = QString::number(number);
    auto syntax = [&](const char* reason) {
        error = "Invalid syntax at line " + at + ": " + reason;
        return false;
    };
    if (line.empty() || line[0] != '[') {
        return syntax("Invalid starting character");
    }
    const std::size_t timeEnd = line.size() >= 2 ? line.find(']', 1) : std::string::npos;
    if (timeEnd == std::string::npos) {
        return syntax("Missing closing bracket for timestamp");
    }
    std::size_t end = timeEnd;
    std::string parts[3];
    const char* missing[3][2] = {
        {"Missing opening bracket for service name", "Missing closing bracket for service name"},
        {"Missing opening bracket for type", "Missing closing bracket for type"},
        {"Missing opening bracket for function name", "Missing closing bracket for function name"},
    };
    for (int i = 0; i < 3; ++i) {
        // Whatever stands between two fields is skipped, so a space there does no harm.
        const std::size_t open = line.find('[', end + 1);
        if (open == std::string::npos) {
            return syntax(missing[i][0]);
        }
        end = line.find(']', open + 1);
        if (end == std::string::npos) {
            return syntax(missing[i][1]);
        }
        parts[i] = line.substr(open + 1, end - open - 1);
    }
    std::int64_t time = 0;
    try {
        // The file receiver writes the local wall clock, which this reads as if it were UTC.
        const std::int64_t wall = bv::DateTime::timestampToMsec(line.substr(1, timeEnd - 1), bv::DateTime::SimpleLocal);
        // Takes date and time out of the UTC value and declares them local. Two hours ahead of
        // UTC, a written 12:00 is first read as 12:00 UTC and then becomes the true instant, 10:00
        // UTC. The time zone used is that of the importing machine.
        const QDateTime utcWall = QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC);
        time = QDateTime(utcWall.date(), utcWall.time(), Qt::LocalTime).toMSecsSinceEpoch();
    } catch (const std::exception& exception) {
        error = "Invalid timestamp format at line " + at + ": " + exception.what();
        return false;
    }
    static const std::pair<std::string, bv::LogFlag> types[] = {
        {bv::LogMessage::logTypeInformation(), bv::INFORMATION_LOG},
        {bv::LogMessage::logTypeDetailed(), bv::DETAILED_LOG},
        {bv::LogMessage::logTypeWarning(), bv::WARNING_LOG},
        {bv::LogMessage::logTypeError(), bv::ERROR_LOG},
        {bv::LogMessage::logTypeTest(), bv::TEST_LOG},
        {bv::LogMessage::logTypeMTLS(), bv::INBOUND_MESSAGE_LOG},
        {bv::LogMessage::logTypeTLS(), bv::ONEWAY_TLS_INBOUND_MESSAGE_LOG},
        {bv::LogMessage::logTypeQueued(), bv::QUEUED_INBOUND_MESSAGE_LOG},
        {bv::LogMessage::logTypeOutgoing(), bv::OUTGOING_MESSAGE_LOG},
    };
    // The name must match exactly; an unknown type rejects the line instead of falling back to a
    // default flag.
    const auto type =
        std::find_if(std::begin(types), std::end(types), [&](const auto& t) { return t.first == parts[1]; });
    if (type == std::end(types)) {
        error = "Unknown log type at line " + at + ": " + QString::fromStdString(parts[1]);
        return false;
    }
    // A line that ends right after the function's bracket has an empty text; the line end is no part of it.
    std::string text = end + 2 <= line.size() ? line.substr(end + 2) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    record = bv::LogMessage(parts[0], parts[2], std::move(text), type->second);
    // A line carries a single time, so both times of the record get it.
    record.setGlobalSystemTime(time);
    record.setLocalSystemTime(time);
    return true;
}

void FileLogImporterDialog::parseFileLoggerFile(const QString& path, const std::list<std::string>& lines,
                                                std::list<bv::LogMessage>& result)
{
    appendOutputMessage("Parsing file logger file: " + quoted(path));
    int count = 0;
    int number = 0;
    for (const std::string& line : lines) {
        // Tested for each line, so that a long file does not hold up the join in the destructor.
        if (!m_running) {
            break;
        }
        // Counted before the line is judged, so rejected lines keep the later numbers in step with
        // the file.
        ++number;
        if (line.empty()) {
            continue;
        }
        bv::LogMessage record;
        QString error;
        if (parseFileLoggerLine(line, number, record, error)) {
            result.push_back(std::move(record));
            ++count;
        } else {
            appendOutputMessage(error);
        }
    }
    if (count > 0) {
        appendOutputMessage("Parsed " + QString::number(count) + " messages from file: " + quoted(path));
        appendFilePathInfo(path);
    } else {
        appendOutputMessage("No valid messages found in file: " + quoted(path));
    }
}

// Each line is imported as a text of its own, and the reported count is the size of the list, not
// the number of lines. The records wait in a local list, which is handed over once at least one
// line was accepted.
void FileLogImporterDialog::parseExportedLogFile(const QString& path, const std::list<std::string>& lines,
                                                 std::list<bv::LogMessage>& result)
{
    appendOutputMessage("Parsing exported log file: " + quoted(path));
    std::list<bv::LogMessage> records;
    bool anyLine = false;
    for (const std::string& line : lines) {
        if (line.empty()) {
            continue;
        }
        if (bv::importLogMessagesFromString(line, records)) {
            anyLine = true;
        } else {
            appendOutputMessage("Failed to parse line: " + QString::fromStdString(line));
        }
    }
    if (anyLine) {
        appendOutputMessage("Parsed " + QString::number(records.size()) + " messages from file: " + quoted(path));
        appendFilePathInfo(path);
        result.splice(result.end(), records);
    } else {
        appendOutputMessage("No valid messages found in file: " + quoted(path));
    }
}

bool FileLogImporterDialog::parseLogBufferLine(const std::string& line, int number, bv::LogMessage& record,
                                               QString& error)
{
    const std::string text = trimmed(line);
    const QString at = QString::number(number);
    // Checked before parsing, so a line cut off in the middle, such as {"a":1, gets its own error
    // text.
    if (text.empty() || text.front() != '{' || text.back() != '}') {
        error = "Invalid log buffer line syntax in line " + at + ": Missing brackets";
        return false;
    }
    bv::JsonDocument document;
    if (!document.fromJson(text) || !document.IsObject()) {
        error = "Invalid log buffer line syntax in line " + at + ": Failed to parse JSON document";
        return false;
    }
    try {
        record.setFromJsonObject(static_cast<const bv::JsonDocument&>(document).GetObject());
    } catch (const std::exception& exception) {
        // Valid JSON that is no readable record costs only its line.
        error = "Invalid log buffer line in line " + at + ": " + exception.what();
        return false;
    }
    return true;
}

void FileLogImporterDialog::parseLogBufferFile(const QString& path, const std::list<std::string>& lines,
                                               std::list<bv::LogMessage>& result)
{
    appendOutputMessage("Parsing exported log buffer file: " + quoted(path));
    int count = 0;
    int invalid = 0;
    int number = 0;
    for (const std::string& line : lines) {
        if (trimmed(line).empty()) {
            continue;
        }
        ++number;
        bv::LogMessage record;
        QString error;
        if (parseLogBufferLine(line, number, record, error)) {
            result.push_back(std::move(record));
            ++count;
        } else {
            appendOutputMessage(error);
            ++invalid;
        }
    }
    QString done = "Parsed " + QString::number(count) + " messages from file: " + quoted(path) + ".";
    if (invalid > 0) {
        done += QString::number(invalid) + " invalid lines detected.";
    }
    appendOutputMessage(done);
}
