#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Images/ImagePainter.h"

#include <QByteArray>

class QSvgRenderer;

namespace bv {

class BV_WIDGETS_EXPORT SvgImagePainter : public ImagePainter {
public:
    explicit SvgImagePainter(const QByteArray& svgData);
    SvgImagePainter(const SvgImagePainter& other) : SvgImagePainter(other.m_svgData) {}
    ~SvgImagePainter() override;

    void paintImage(QPainter* painter, const QRectF& bounds, bool keepAspectRatio = true) const override;
    void paintImage(QPainter* painter, const QRect& bounds, bool keepAspectRatio = true) const override;
    std::unique_ptr<ImagePainter> createCopy() const override { return std::make_unique<SvgImagePainter>(*this); }
    QSize getDefaultImageSize() const override;

    bool isValid() const;
    const QByteArray& getSvgData() const { return m_svgData; }

private:
    QByteArray m_svgData;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace bv
