#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Types/ImageFileFormat.h"

#include <vector>

namespace bv {

/// A picture, from the bytes of an image file or, where there are none, from an image path of the client.
class BV_GUI_EXPORT GraphicsImageItemCfg : public GraphicsItemCfg {
public:
    GraphicsImageItemCfg();

    static std::string className() { return "GraphicsImageItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsImageItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws GeneralException when the image data is missing or damaged.
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::vector<char>& getImageData() const { return m_data; }
    ImageFileFormat getImageFileFormat() const { return m_format; }
    void setImageData(std::vector<char> data, ImageFileFormat format);

    const std::string& getImagePath() const { return m_path; }
    void setImagePath(std::string path) { m_path = std::move(path); }
    bool getMaintainAspectRatio() const { return m_maintainAspectRatio; }
    void setMaintainAspectRatio(bool maintain) { m_maintainAspectRatio = maintain; }

    /// Invisible by default.
    const PenFCfg& getBorderPen() const { return m_borderPen; }
    void setBorderPen(PenFCfg pen) { m_borderPen = std::move(pen); }

private:
    ImageFileFormat m_format = ImageFileFormat::PNG;
    std::vector<char> m_data;
    /// The data as JSON carries it, so that it is compressed only once.
    std::string m_compressedData;
    std::string m_path;
    bool m_maintainAspectRatio = false;
    PenFCfg m_borderPen{1.0, ColorStyleValueEntry::GraphicsItemBorderColor};
};

} // namespace bv
