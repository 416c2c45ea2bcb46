/*
 * Shows one log record in full and can indent the JSON documents inside its text. The dialog keeps
 * its own copy of the message, from which the text and both times are produced anew whenever a
 * check box changes. The constructor builds the fields, restores geometry and check boxes from the
 * settings, and closeEvent stores them again under the same keys. For the text, formatEmbeddedJson
 * searches for balanced braces and lets indented decide whether a span is JSON.
 */
#include "BVToolkit/Logging/LogVisualizationItemViewDialog.h"

#include "BVSystem/Time/DateTime.h"
#include "BVToolkit/Logging/LogTableModel.h"
#include "BVToolkit/Logging/Logging.h"
#include "BVToolkitAPI/APIInterface.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>

namespace {

QLineEdit* readOnlyField(const QString& text = {})
{
    auto* field = new QLineEdit(text);
    field->setReadOnly(true);
    return field;
}

/// Null when the text is no JSON document. Numbers keep their digits, so that an all-ones ID stays what it is.
std::optional<std::string> indented(const std::string& text)
{
    rapidjson::Document document;
    // Whole numbers up to 18446744073709551615 are held as 64-bit integers; fractions become
    // doubles, for which this flag asks for the nearest value.
    document.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        return std::nullopt;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

LogVisualizationItemViewDialog::LogVisualizationItemViewDialog(const bv::LogMessage& message, std::uint64_t number,
                                                               QWidget* parent)
    : bv::Dialog(parent), m_message(message), m_globalTime(readOnlyField()), m_globalUtc(new QCheckBox("UTC")),
      m_localTime(readOnlyField()), m_localUtc(new QCheckBox("UTC")), m_syntax(new QCheckBox("Syntax check")),
      m_text(new QPlainTextEdit)
{
    m_globalTime->setToolTip("Time where the message was received by the logger service");
    m_localTime->setToolTip("Time where the message was generated in the sending service");
    m_syntax->setToolTip("If active, a syntax check on the message will be performed.\nIf for example a JSON document "
                         "was found inside the message, the json document will be displayed indented.");
    m_text->setReadOnly(true);
    QFont font = m_text->font();
    font.setFamily("Consolas");
    // The hint picks another monospaced font where the named family is not installed.
    font.setStyleHint(QFont::Monospace);
    m_text->setFont(font);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The returned layout has no parent yet; the grid takes it over, and the field and the box
    // become children of the dialog.
    auto timeRow = [](QLineEdit* field, QCheckBox* box) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(field, 1);
        row->addWidget(box);
        return row;
    };
    grid->addWidget(new QLabel("Time (Global):"), 0, 0);
    grid->addLayout(timeRow(m_globalTime, m_globalUtc), 0, 1);
    grid->addWidget(new QLabel("Time (Local):"), 1, 0);
    grid->addLayout(timeRow(m_localTime, m_localUtc), 1, 1);
    const std::pair<const char*, QString> rows[] = {
        {"User Name:", QString::fromStdString(message.getUserName())},
        {"Project Name:", QString::fromStdString(message.getProjectName())},
        {"Sender:", QString::fromStdString(message.getServiceName())},
        {"Type:", Logging::logMessageTypeString(message)},
    };
    // Rows 0 and 1 hold the two times, which need a check box beside them.
    int row = 2;
    for (const auto& [label, text] : rows) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(readOnlyField(text), row++, 1);
    }
    layout->addLayout(grid, 0);
    auto* body = new QVBoxLayout;
    body->addWidget(new QLabel("Function:"));
    body->addWidget(readOnlyField(QString::fromStdString(message.getFunctionName())));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel("Message text:"));
    textRow->addStretch(1);
    textRow->addWidget(m_syntax);
    body->addLayout(textRow);
    body->addWidget(m_text, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("Ok");
    ok->setMinimumWidth(100);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    layout->addLayout(buttons, 0);
    connect(ok, &QPushButton::clicked, this, &LogVisualizationItemViewDialog::closeCancel);
    // The shortcut is a child of the dialog and is deleted with it.
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
            &LogVisualizationItemViewDialog::slotRecenter);

    setWindowTitle("MessageViewer (Message #" + QString::number(number) + ") | BVToolkit");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a parent there is no window to take the icon from.
    if (parent) {
        setWindowIcon(parent->window()->windowIcon());
    }
    setMinimumSize(400, 300);
    setFocusPolicy(Qt::ClickFocus);

    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    move(settings->value("LogVisualizationItemViewDialog.X", 0).toInt(),
         settings->value("LogVisualizationItemViewDialog.Y", 0).toInt());
    // Stored sizes are raised to the minimum set above: a width of 250 becomes 400.
    resize(std::max(400, settings->value("LogVisualizationItemViewDialog.W", 800).toInt()),
           std::max(300, settings->value("LogVisualizationItemViewDialog.H", 600).toInt()));
    // The boxes are set before their signals are connected, so restoring them runs no slot. That
    // is why both slots are called once by hand below.
    m_syntax->setChecked(settings->value("LogVisualizationItemViewDialog.FindSyntax", true).toBool());
    m_globalUtc->setChecked(settings->value("LogVisualizationItemViewDialog.TimeUTC", true).toBool());
    m_localUtc->setChecked(settings->value("LogVisualizationItemViewDialog.TimeLocalUTC", true).toBool());
    slotDisplayMessageText();
    slotUpdateTimestamps();
    connect(m_syntax, &QCheckBox::stateChanged, this, &LogVisualizationItemViewDialog::slotDisplayMessageText);
    connect(m_globalUtc, &QCheckBox::stateChanged, this, &LogVisualizationItemViewDialog::slotUpdateTimestamps);
    connect(m_localUtc, &QCheckBox::stateChanged, this, &LogVisualizationItemViewDialog::slotUpdateTimestamps);
}

QString LogVisualizationItemViewDialog::getShownText() const
{
    return m_text->toPlainText();
}

QString LogVisualizationItemViewDialog::getGlobalTimeText() const
{
    return m_globalTime->text();
}

void LogVisualizationItemViewDialog::slotRecenter()
{
    // Moves to the top left corner, not to the centre, and returns to the default size. This
    // brings back a window whose stored position lies outside the screen.
    move(0, 0);
    resize(800, 600);
}

void LogVisualizationItemViewDialog::slotDisplayMessageText()
{
    // Starts from the stored message, not from what is shown, so unticking the box brings the
    // plain text back.
    const QString text = QString::fromStdString(m_message.getText());
    m_text->setPlainText(m_syntax->isChecked() ? formatEmbeddedJson(text) : text);
}

void LogVisualizationItemViewDialog::slotUpdateTimestamps()
{
    using bv::DateTime;
    // Each time follows its own box, so one can be shown in UTC and the other in local time. Both
    // are rewritten whichever box changed.
    m_globalTime->setText(QString::fromStdString(DateTime::timestampFromMsec(
        m_message.getGlobalSystemTime(), m_globalUtc->isChecked() ? DateTime::SimpleUTC : DateTime::SimpleLocal)));
    m_localTime->setText(QString::fromStdString(DateTime::timestampFromMsec(
        m_message.getLocalSystemTime(), m_localUtc->isChecked() ? DateTime::SimpleUTC : DateTime::SimpleLocal)));
}

void LogVisualizationItemViewDialog::closeEvent(QCloseEvent* event)
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    // x() and y() include the window frame, as move() expects; width() and height() leave it out,
    // as resize() does.
    settings->setValue("LogVisualizationItemViewDialog.X", x());
    settings->setValue("LogVisualizationItemViewDialog.Y", y());
    settings->setValue("LogVisualizationItemViewDialog.W", width());
    settings->setValue("LogVisualizationItemViewDialog.H", height());
    settings->setValue("LogVisualizationItemViewDialog.FindSyntax", m_syntax->isChecked());
    settings->setValue("LogVisualizationItemViewDialog.TimeUTC", m_globalUtc->isChecked());
    settings->setValue("LogVisualizationItemViewDialog.TimeLocalUTC", m_localUtc->isChecked());
    bv::Dialog::closeEvent(event);
}

QString LogVisualizationItemViewDialog::formatEmbeddedJson(const QString& text)
{
    // Works on a copy that changes as spans are replaced. In got {"a":1} ok the span runs from 4
    // to 10; its 7 characters become 14 on three lines, and the search goes on at 18. The position
    // grows in each round, so the loop ends.
    QString result = text;
    qsizetype position = 0;
    while (position < result.size()) {
        const qsizetype start = result.indexOf('{', position);
        if (start < 0) {
            break;
        }
        qsizetype end = -1;
        int depth = 0;
        // The scan begins on an opening brace, so the depth is at least 1 from the first step. In
        // {a{b}c} the first closing brace lowers it from 2 to 1, and the second one, met at depth
        // 1, ends the span.
        for (qsizetype i = start; i < result.size(); ++i) {
            if (result[i] == '{') {
                ++depth;
            } else if (result[i] == '}') {
                if (depth == 1) {
                    end = i;
                    break;
                }
                --depth;
            }
        }
        if (end < 0) {
            // Unclosed, but a balanced span may still begin inside it.
            position = start + 1;
            continue;
        }
        if (const auto formatted = indented(result.mid(start, end - start + 1).toStdString())) {
            const QString replacement = QString::fromStdString(*formatted);
            result.replace(start, end - start + 1, replacement);
            // Going on behind the inserted text keeps nested objects from being found again and
            // indented a second time as if they stood alone.
            position = start + replacement.size();
        } else {
            // Steps over one brace only, so that {x {"a":1}} still gets its inner object indented
            // although the outer span is no JSON.
            position = start + 1;
        }
    }
    return result;
}
