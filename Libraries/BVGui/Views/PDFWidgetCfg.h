#pragma once

#include "BVGui/Views/WidgetViewBase.h"

#include <vector>

namespace bv {

/// A view that shows one PDF document. It stays inside its process and has no JSON form.
class BV_GUI_EXPORT PDFWidgetCfg : public WidgetViewBase {
public:
    PDFWidgetCfg() : WidgetViewBase(ViewType::PDF) {}

    void addToJsonObject(JsonValue&, JsonAllocator&) const override {}
    void setFromJsonObject(const ConstJsonObject&) override {}

    const std::vector<char>& getPDFData() const { return m_data; }
    void setPDFData(std::vector<char> data) { m_data = std::move(data); }

private:
    std::vector<char> m_data;
};

} // namespace bv
