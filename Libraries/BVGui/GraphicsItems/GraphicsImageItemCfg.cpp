#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"

#include "BVCore/Text/String.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsImageItemCfg> imageRegistrar(GraphicsImageItemCfg::className());

} // namespace

GraphicsImageItemCfg::GraphicsImageItemCfg()
{
    m_borderPen.setStyle(LineStyle::None);
}

void GraphicsImageItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    static const std::string noData = String::compressBase64("");

    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Data", m_data.empty() ? noData : m_compressedData)
        .add("DataLen", m_data.size())
        .add("DataFileFormat", toString(m_format))
        .add("Path", m_path)
        .add("MaintainRatio", m_maintainAspectRatio)
        .add("BorderPen", m_borderPen);
}

void GraphicsImageItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);

    std::string compressed = json::getString(object, "Data");
    const std::string data = String::decompressBase64(compressed, json::getUInt64(object, "DataLen"));
    m_data.assign(data.begin(), data.end());
    m_compressedData = std::move(compressed);

    m_format = stringToImageFileFormat(json::getString(object, "DataFileFormat"));
    json::Reader(object)
        .read("Path", m_path)
        .read("MaintainRatio", m_maintainAspectRatio)
        .read("BorderPen", m_borderPen);
}

void GraphicsImageItemCfg::setImageData(std::vector<char> data, ImageFileFormat format)
{
    m_compressedData = data.empty() ? std::string() : String::compressBase64(data.data(), data.size());
    m_data = std::move(data);
    m_format = format;
}

} // namespace bv
