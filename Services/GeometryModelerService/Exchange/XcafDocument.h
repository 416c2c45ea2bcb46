#pragma once

#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>

namespace bv::geometry {

/// A new document of names, colours and assemblies, which is closed however its user ends.
class XcafDocument {
public:
    XcafDocument() { XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", m_document); }
    ~XcafDocument()
    {
        if (!m_document.IsNull() && m_document->IsOpened())
            XCAFApp_Application::GetApplication()->Close(m_document);
    }
    XcafDocument(const XcafDocument&) = delete;
    XcafDocument& operator=(const XcafDocument&) = delete;

    /// A copy of the handle, as the kernel's transfers take one that they may change.
    Handle(TDocStd_Document) get() const { return m_document; }

private:
    Handle(TDocStd_Document) m_document;
};

} // namespace bv::geometry
