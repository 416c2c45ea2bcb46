/*
 * Builds a tool that rereads integers as signed or unsigned and converts them between decimal,
 * hexadecimal and binary. runTool() sets up the view, and from then on each change of a field or a
 * width runs a slot. The slots leave the work to functions that return no value for text they
 * cannot read, and show a message in that case. The three base fields are both input and output,
 * so convertBase() has to keep them from setting each other off.
 */
#include "BVTypeHelper/TypeHelper.h"

#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString invalidNumber = "Invalid number format";

// Compares with the entry's text, so the wording here and in createWidthSelector() must stay the
// same.
bool is64Bit(const bv::ComboBox* width)
{
    return width->currentText() == "64-bit";
}

bv::ComboBox* createWidthSelector()
{
    auto* selector = new bv::ComboBox;
    selector->addItems({"32-bit", "64-bit"});
    // The caller connects the selector only later, so this first choice does not start a
    // conversion.
    selector->setCurrentText("64-bit");
    return selector;
}

bv::LineEdit* createResultField()
{
    auto* field = new bv::LineEdit;
    field->setReadOnly(true);
    return field;
}

int radixOf(TypeHelper::Base base)
{
    switch (base) {
    case TypeHelper::Base::Hexadecimal: return 16;
    case TypeHelper::Base::Binary: return 2;
    default: return 10;
    }
}

} // namespace

bool TypeHelper::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* scrollArea = new QScrollArea;
    scrollArea->setWidgetResizable(true);
    content.addView(createCentralWidgetView(scrollArea, "Type Helper"));
    auto* contentWidget = new QWidget;
    auto* layout = new QVBoxLayout(contentWidget);
    // QScrollArea asks for the widget's layout to be set before the widget is handed over, so this
    // line must stay below the creation of the layout.
    scrollArea->setWidget(contentWidget);
    createNumberConversionView(layout);
    // Takes up the spare height, which keeps the group at the top.
    layout->addStretch(1);
    return true;
}

void TypeHelper::createNumberConversionView(QVBoxLayout* layout)
{
    auto* group = new QGroupBox("Number Conversion");
    layout->addWidget(group);
    auto* groupLayout = new QVBoxLayout(group);

    auto* signGrid = new QGridLayout;
    m_unsignedInput = new bv::LineEdit;
    m_unsignedResult = createResultField();
    m_unsignedWidth = createWidthSelector();
    m_signedInput = new bv::LineEdit;
    m_signedResult = createResultField();
    m_signedWidth = createWidthSelector();
    signGrid->addWidget(new bv::Label("Unsigned:"), 0, 0);
    signGrid->addWidget(m_unsignedInput, 0, 1);
    signGrid->addWidget(new bv::Label("-- to signed -->"), 0, 2);
    signGrid->addWidget(m_unsignedResult, 0, 3);
    signGrid->addWidget(m_unsignedWidth, 0, 4);
    signGrid->addWidget(new bv::Label("Signed:"), 1, 0);
    signGrid->addWidget(m_signedInput, 1, 1);
    signGrid->addWidget(new bv::Label("-- to unsigned -->"), 1, 2);
    signGrid->addWidget(m_signedResult, 1, 3);
    signGrid->addWidget(m_signedWidth, 1, 4);
    groupLayout->addLayout(signGrid);
    groupLayout->addSpacing(20);

    auto* baseGrid = new QGridLayout;
    m_decimalField = new bv::LineEdit;
    m_hexadecimalField = new bv::LineEdit;
    m_binaryField = new bv::LineEdit;
    int column = 0;
    for (const char* caption : {"Decimal", "Hexadecimal", "Binary"}) {
        baseGrid->addWidget(new bv::Label(caption), 0, column++, Qt::AlignCenter);
    }
    baseGrid->addWidget(m_decimalField, 1, 0);
    baseGrid->addWidget(m_hexadecimalField, 1, 1);
    baseGrid->addWidget(m_binaryField, 1, 2);
    groupLayout->addLayout(baseGrid);

    // Connected last, when every field that the slots read or write exists. A change of width runs
    // the same slot as a change of text, so the result follows both.
    connect(m_unsignedInput, &QLineEdit::textChanged, this, &TypeHelper::slotNumberConvUintToInt);
    connect(m_unsignedWidth, &QComboBox::currentIndexChanged, this, &TypeHelper::slotNumberConvUintToInt);
    connect(m_signedInput, &QLineEdit::textChanged, this, &TypeHelper::slotNumberConvIntToUint);
    connect(m_signedWidth, &QComboBox::currentIndexChanged, this, &TypeHelper::slotNumberConvIntToUint);
    connect(m_decimalField, &QLineEdit::textChanged, this, &TypeHelper::slotNumverConvBaseFromDec);
    connect(m_hexadecimalField, &QLineEdit::textChanged, this, &TypeHelper::slotNumverConvBaseFromHex);
    connect(m_binaryField, &QLineEdit::textChanged, this, &TypeHelper::slotNumverConvBaseFromBin);
}

bv::LineEdit* TypeHelper::getBaseField(Base base) const
{
    switch (base) {
    case Base::Hexadecimal: return m_hexadecimalField;
    case Base::Binary: return m_binaryField;
    default: return m_decimalField;
    }
}

// Reads the text as unsigned and then takes the same bits as signed. With 32 bits, 4294967295
// becomes -1 and 2147483648 becomes -2147483648, while 2147483647 stays as it is. 4294967296 does
// not fit into 32 bits, so it gives no value there but is unchanged with 64.
std::optional<QString> TypeHelper::unsignedToSigned(const QString& text, bool is64Bit)
{
    bool ok = false;
    if (is64Bit) {
        const quint64 value = text.toULongLong(&ok, 10);
        return ok ? std::optional(QString::number(static_cast<qint64>(value))) : std::nullopt;
    }
    const quint32 value = text.toUInt(&ok, 10);
    return ok ? std::optional(QString::number(static_cast<qint32>(value))) : std::nullopt;
}

// The way back: -1 becomes 4294967295 with 32 bits and 18446744073709551615 with 64, so the width
// matters even for small negative numbers. 3000000000 is beyond the signed 32-bit range and gives
// no value there.
std::optional<QString> TypeHelper::signedToUnsigned(const QString& text, bool is64Bit)
{
    bool ok = false;
    if (is64Bit) {
        const qint64 value = text.toLongLong(&ok, 10);
        return ok ? std::optional(QString::number(static_cast<quint64>(value))) : std::nullopt;
    }
    const qint32 value = text.toInt(&ok, 10);
    return ok ? std::optional(QString::number(static_cast<quint32>(value))) : std::nullopt;
}

// Writes whole bytes by filling up with zeros on the left. In hexadecimal, 4095 is "FFF" and
// becomes "0FFF"; in binary, 5 is "101" and becomes "00000101". Zero gives "00" and eight zeros.
// Decimal is not filled up.
QString TypeHelper::format(quint64 value, Base base)
{
    QString text = QString::number(value, radixOf(base));
    if (base == Base::Hexadecimal) {
        text = text.toUpper();
        if (text.size() % 2) {
            text.prepend('0');
        }
    } else if (base == Base::Binary && text.size() % 8) {
        text = text.rightJustified(text.size() + 8 - text.size() % 8, '0');
    }
    return text;
}

// Gives no value for empty text, for digits outside the base, such as "2" in binary, and for
// numbers above 64 bits.
std::optional<quint64> TypeHelper::parse(const QString& text, Base base)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, radixOf(base));
    return ok ? std::optional(value) : std::nullopt;
}

void TypeHelper::slotNumberConvUintToInt()
{
    // An empty field counts as no input and not as a wrong number, so the result is emptied
    // without a message.
    if (m_unsignedInput->text().isEmpty()) {
        m_unsignedResult->clear();
        return;
    }
    const std::optional<QString> result = unsignedToSigned(m_unsignedInput->text(), is64Bit(m_unsignedWidth));
    m_unsignedResult->setText(result.value_or(invalidNumber));
    m_unsignedResult->setErrorForeground(!result);
}

void TypeHelper::slotNumberConvIntToUint()
{
    if (m_signedInput->text().isEmpty()) {
        m_signedResult->clear();
        return;
    }
    const std::optional<QString> result = signedToUnsigned(m_signedInput->text(), is64Bit(m_signedWidth));
    m_signedResult->setText(result.value_or(invalidNumber));
    m_signedInput->setErrorForeground(!result);
}

// Reads the field of the source base and rewrites the two others, leaving the source's own text
// alone, so the user's typing and cursor are not disturbed.
void TypeHelper::convertBase(Base source)
{
    bv::LineEdit* sourceField = getBaseField(source);
    std::vector<std::pair<Base, bv::LineEdit*>> targets;
    for (Base base : {Base::Decimal, Base::Hexadecimal, Base::Binary}) {
        if (base != source) {
            targets.emplace_back(base, getBaseField(base));
        }
    }
    // setText() and clear() emit textChanged, which would start a conversion from the target and
    // rewrite the source: an "F" typed as hexadecimal would turn into "0F" at once. The blockers
    // last until the function returns, on the early return too.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(targets.size());
    for (const auto& [base, field] : targets) {
        blockers.emplace_back(field);
    }

    if (sourceField->text().isEmpty()) {
        for (const auto& [base, field] : targets) {
            field->clear();
        }
        return;
    }
    const std::optional<quint64> value = parse(sourceField->text(), source);
    // Set on success as well, so the error color goes away once the text is readable again.
    sourceField->setErrorForeground(!value);
    for (const auto& [base, field] : targets) {
        // For 255 in the decimal field the others show "FF" and "11111111". For unreadable text
        // both show the message, which is not parsed in turn because their signals are blocked.
        field->setText(value ? format(*value, base) : invalidNumber);
    }
}
