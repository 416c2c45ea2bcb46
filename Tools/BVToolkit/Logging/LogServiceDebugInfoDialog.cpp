/*
 * Shows the data of one service in read-only fields. The constructor does nearly all the work: it
 * stacks four short fields above a text box that takes the spare height, and passes non-empty
 * additional information through indentedInformation, which indents JSON and hands other text back
 * as it came.
 */
#include "BVToolkit/Logging/LogServiceDebugInfoDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Style/IconManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace {

/// The text itself when it is no JSON document. Numbers keep their digits and members their order, so that what
/// is shown is what the service logged.
QString indentedInformation(const QString& text)
{
    const std::string utf8 = text.toStdString();
    rapidjson::Document document;
    // Full precision gives the nearest double for a fraction; the default parse may be off in the
    // last places.
    document.Parse<rapidjson::kParseFullPrecisionFlag>(utf8.c_str(), utf8.size());
    // Text after the JSON value is an error as well, so {"a":1} done comes back unchanged.
    if (document.HasParseError()) {
        return text;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    document.Accept(writer);
    return QString::fromUtf8(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

} // namespace

LogServiceDebugInfoDialog::LogServiceDebugInfoDialog(const QString& name, const QString& url, const QString& id,
                                                     const QString& pid, const QString& additionalInformation,
                                                     QWidget* parent)
    : bv::Dialog(parent), m_information(new bv::PlainTextEdit)
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields, 0);
    int row = 0;
    // Only the first element names std::pair; the element type is deduced from it, and the other
    // braces are converted to that type.
    for (const auto& [label, text] : {std::pair{"Name:", name}, {"URL:", url}, {"ID:", id}, {"PID:", pid}}) {
        auto* field = new bv::LineEdit(text);
        field->setReadOnly(true);
        fields->addWidget(new bv::Label(label), row, 0);
        // The row number advances only here, after label and field have both used it.
        fields->addWidget(field, row++, 1);
    }

    auto* information = new QVBoxLayout;
    layout->addLayout(information, 1);
    information->addWidget(new bv::Label("Additional Information:"));
    information->addWidget(m_information);
    m_information->setReadOnly(true);
    // A placeholder is not part of the text, so the box still counts as empty when there is
    // nothing to show.
    if (additionalInformation.isEmpty()) {
        m_information->setPlaceholderText("No additional information available");
    } else {
        m_information->setPlainText(indentedInformation(additionalInformation));
    }

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons, 0);
    buttons->addStretch(1);
    auto* close = new bv::PushButton("Close");
    buttons->addWidget(close);
    connect(close, &bv::PushButton::clicked, this, &LogServiceDebugInfoDialog::closeOk);

    setWindowTitle("Service Information - " + name);
    setWindowIcon(bv::IconManager::getApplicationIcon());
    resize(400, 600);
}

LogServiceDebugInfoDialog::~LogServiceDebugInfoDialog() = default;
