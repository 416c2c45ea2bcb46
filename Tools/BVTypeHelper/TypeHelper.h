#pragma once

#include "BVTypeHelper/Export.h"

#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <optional>

class QVBoxLayout;
namespace bv {
class ComboBox;
class LineEdit;
} // namespace bv

/// Reinterprets a decimal integer between signed and unsigned two's complement of 32 or 64 bits, and shows an
/// unsigned 64-bit integer in decimal, hexadecimal and binary while it is typed.
class BV_TYPE_HELPER_EXPORT TypeHelper : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    enum class Base { Decimal, Hexadecimal, Binary };

    QString getToolName() const override { return "Type Helper"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;

    /// The same bits read as the other signedness, in decimal; nothing when the text is no number of that width.
    static std::optional<QString> unsignedToSigned(const QString& text, bool is64Bit);
    static std::optional<QString> signedToUnsigned(const QString& text, bool is64Bit);

    /// Hexadecimal in whole bytes and upper case, binary in whole bytes.
    static QString format(quint64 value, Base base);
    static std::optional<quint64> parse(const QString& text, Base base);

    // For tests.
    bv::LineEdit* getUnsignedInput() const { return m_unsignedInput; }
    bv::LineEdit* getUnsignedResult() const { return m_unsignedResult; }
    bv::ComboBox* getUnsignedWidth() const { return m_unsignedWidth; }
    bv::LineEdit* getSignedInput() const { return m_signedInput; }
    bv::LineEdit* getSignedResult() const { return m_signedResult; }
    bv::ComboBox* getSignedWidth() const { return m_signedWidth; }
    bv::LineEdit* getBaseField(Base base) const;

private Q_SLOTS:
    void slotNumberConvUintToInt();
    void slotNumberConvIntToUint();
    void slotNumverConvBaseFromDec() { convertBase(Base::Decimal); }
    void slotNumverConvBaseFromHex() { convertBase(Base::Hexadecimal); }
    void slotNumverConvBaseFromBin() { convertBase(Base::Binary); }

private:
    void createNumberConversionView(QVBoxLayout* layout);
    void convertBase(Base source);

    bv::LineEdit* m_unsignedInput = nullptr;
    bv::LineEdit* m_unsignedResult = nullptr;
    bv::ComboBox* m_unsignedWidth = nullptr;
    bv::LineEdit* m_signedInput = nullptr;
    bv::LineEdit* m_signedResult = nullptr;
    bv::ComboBox* m_signedWidth = nullptr;
    bv::LineEdit* m_decimalField = nullptr;
    bv::LineEdit* m_hexadecimalField = nullptr;
    bv::LineEdit* m_binaryField = nullptr;
};
