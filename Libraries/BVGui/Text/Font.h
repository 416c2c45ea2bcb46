/*
 * Holds the description of a font as plain values that can be saved as JSON and compared. The
 * family is kept as text however it was given, so a listed family and a free name are handled
 * alike from then on.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Types/FontFamily.h"

#include <string>

namespace bv {

/// A font by family name and size in pixels. The family need not be installed: the widgets choose a substitute.
class BV_GUI_EXPORT Font : public Serializable {
public:
    Font() = default;
    explicit Font(std::string family, int size = 12, bool bold = false, bool italic = false)
        : m_family(std::move(family)), m_size(size), m_bold(bold), m_italic(italic)
    {}
    // Converts the listed family to its name and delegates, so the members are set up in one
    // constructor.
    explicit Font(FontFamily family, int size = 12, bool bold = false, bool italic = false)
        : Font(toString(family), size, bold, italic)
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& family() const { return m_family; }
    void setFamily(std::string family) { m_family = std::move(family); }
    void setFamily(FontFamily family) { m_family = toString(family); }
    int size() const { return m_size; }
    void setSize(int pixels) { m_size = pixels; }
    bool isBold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool isItalic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }

    bool operator==(const Font& other) const;

private:
    // Lets the table in the source file point at the private members.
    friend struct json::FieldTable<Font>;

    // These defaults agree with the default arguments of the constructors: 12 pixels, neither bold
    // nor italic.
    std::string m_family = "Consolas";
    int m_size = 12;
    bool m_bold = false;
    bool m_italic = false;
};

} // namespace bv
