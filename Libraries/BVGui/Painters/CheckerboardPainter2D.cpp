/*
 * Keeps two nested painters and a cell size, and answers requests for CSS, Qt style sheet and SVG
 * text by passing them on to the primary painter. The registrar makes this kind known to the
 * factory, and one field table serves both JSON directions. Construction fills both painters, and
 * neither the setters nor reading JSON puts null in their place, so the other methods use them
 * without a check.
 */
#include "BVGui/Painters/CheckerboardPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

namespace {

const Painter2DFactoryRegistrar<CheckerboardPainter2D>
    checkerboardPainter2DRegistrar(CheckerboardPainter2D::factoryKey);

} // namespace

CheckerboardPainter2D::CheckerboardPainter2D(const Color& primary, const Color& secondary, const Size2D& cellSize)
    : m_primary(std::make_unique<FillPainter2D>(primary)), m_secondary(std::make_unique<FillPainter2D>(secondary)),
      m_cellSize(cellSize)
{}

// Builds the default board first, because the setters ignore null: a null argument then leaves
// light grey or transparent in its place.
CheckerboardPainter2D::CheckerboardPainter2D(std::unique_ptr<Painter2D> primary, std::unique_ptr<Painter2D> secondary,
                                             const Size2D& cellSize)
    : CheckerboardPainter2D()
{
    setPrimaryPainter(std::move(primary));
    setSecondaryPainter(std::move(secondary));
    setCellSize(cellSize);
}

// The nested painters go through the factory, since Painter2D is abstract and the JSON has to say
// which kind to build. An entry that names no known kind leaves the current painter as it was.
template <>
struct json::FieldTable<CheckerboardPainter2D> {
    static constexpr std::tuple fields{BaseFields<Painter2D>{},
                                       CustomField{"Primary", &CheckerboardPainter2D::m_primary,
                                                   Painter2DFactory::writeMember, Painter2DFactory::readMember},
                                       CustomField{"Secondary", &CheckerboardPainter2D::m_secondary,
                                                   Painter2DFactory::writeMember, Painter2DFactory::readMember},
                                       Field{"CellSize", &CheckerboardPainter2D::m_cellSize}};
};

void CheckerboardPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void CheckerboardPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string CheckerboardPainter2D::generateCss() const
{
    BV_LOG_WARNING("Checkboard can not be exported to css. Returning primary painter css.");
    // The secondary painter and the cell size do not reach the text. If the primary is itself a
    // checkerboard, the call goes on to that one's primary, with one warning for each level.
    return m_primary->generateCss();
}

std::string CheckerboardPainter2D::generateQss() const
{
    BV_LOG_WARNING("Checkboard can not be exported to qss. Returning primary painter qss.");
    return m_primary->generateQss();
}

std::string CheckerboardPainter2D::generateSvgColorString(const std::string& id) const
{
    BV_LOG_WARNING("Checkboard can not be exported to SVG. Returning primary painter svg color string.");
    // The id is passed on unchanged, so a reference to it finds the element that the primary
    // painter defines.
    return m_primary->generateSvgColorString(id);
}

bool CheckerboardPainter2D::isEqualTo(const Painter2D* other) const
{
    // The cast gives null for a null pointer as well as for another kind, so both compare unequal.
    // The nested painters are compared through their own isEqualTo, not by address.
    const auto* board = dynamic_cast<const CheckerboardPainter2D*>(other);
    return board && m_primary->isEqualTo(board->getPrimaryPainter()) &&
           m_secondary->isEqualTo(board->getSecondaryPainter()) && board->m_cellSize == m_cellSize;
}

void CheckerboardPainter2D::setPrimaryPainter(std::unique_ptr<Painter2D> painter)
{
    if (painter)
        m_primary = std::move(painter);
}

void CheckerboardPainter2D::setSecondaryPainter(std::unique_ptr<Painter2D> painter)
{
    if (painter)
        m_secondary = std::move(painter);
}

} // namespace bv
