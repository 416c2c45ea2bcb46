/*
 * Describes what the painter dialog may offer, as a set of painter kinds and a list of colour
 * style entries. A new filter allows everything, so callers narrow it down with the setters or
 * start from a ready-made filter. The JSON methods carry the result to the dialog.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVSystem/Types/Flags.h"

#include <list>

namespace bv {

/// The kinds of painter and the colour style entries that the painter dialog offers; by default all.
class BV_GUI_EXPORT Painter2DDialogFilter : public Serializable {
public:
    enum PainterType : uint64_t { Fill = 0x1, StyleRef = 0x2, LinearGradient = 0x4, RadialGradient = 0x8 };
    using PainterTypes = Flags<PainterType>;
    friend BV_FLAG_OPERATORS(PainterType)

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    PainterTypes getPainterTypes() const { return m_painterTypes; }
    void setPainterTypes(PainterTypes painterTypes) { m_painterTypes = painterTypes; }
    // Changes one kind and keeps the others: disallowing LinearGradient on a new filter turns 0xF
    // into 0xB.
    void setPainterTypeAllowed(PainterType type, bool allowed = true) { m_painterTypes.set(type, allowed); }

    const std::list<ColorStyleValueEntry>& getStyleReferences() const { return m_styleReferences; }
    void setStyleReferences(std::list<ColorStyleValueEntry> styleReferences)
    {
        m_styleReferences = std::move(styleReferences);
    }
    // Appends without looking for duplicates. On a new filter the list is already complete, so
    // call setStyleReferences() first to restrict it.
    void addStyleReference(ColorStyleValueEntry entry) { m_styleReferences.push_back(entry); }

private:
    friend struct json::FieldTable<Painter2DDialogFilter>;

    PainterTypes m_painterTypes{Fill, StyleRef, LinearGradient, RadialGradient};
    std::list<ColorStyleValueEntry> m_styleReferences = getAllColorStyleValueEntries();
};

class BV_GUI_EXPORT Painter2DDialogFilterDefaults {
public:
    /// Plain colours, the curve colours and the rainbow.
    static Painter2DDialogFilter plotCurve(bool allowTransparent = false);
};

} // namespace bv
