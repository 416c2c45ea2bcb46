#pragma once

#include "BVCore/Color/Color.h"
#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <memory>
#include <string>

namespace bv {

/// How an area or a line is coloured. Painter2DFactory rebuilds any painter from its JSON.
class BV_GUI_EXPORT Painter2D : public Serializable {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    virtual std::string getFactoryKey() const = 0;
    virtual std::unique_ptr<Painter2D> createCopy() const = 0;

    virtual std::string generateCss() const = 0;

    /// The painter as a value in a Qt style sheet.
    virtual std::string generateQss() const = 0;

    /// The painter as an SVG paint server with the given id.
    virtual std::string generateSvgColorString(const std::string& id) const = 0;

    /// The colour to use where only a single one will do.
    virtual Color getDefaultColor() const = 0;

    /// False for null.
    virtual bool isEqualTo(const Painter2D* other) const = 0;

protected:
    static std::string toCssOpacity(const Color& color);
    static std::string toSvgStop(double position, const Color& color);
};

} // namespace bv
