#pragma once

// The bridge to libbson, for the sources in Bson/ and Mongo/ only.

#include "BVDataStorage/Bson/Document.h"

#include <bson/bson.h>

namespace bv::bson {

struct Native {
    /// An iterator that stands before the first member.
    static bson_iter_t start(View view)
    {
        bson_iter_t iterator;
        if (!bson_iter_init_from_data(&iterator, view.getBytes().data(), view.getByteCount()))
            throwDamaged();
        return iterator;
    }

    /// Steps to the next member and describes it in the element. False, and a missing element, at the end.
    static bool advance(bson_iter_t& iterator, Element& element)
    {
        if (!bson_iter_next(&iterator)) {
            if (iterator.err_off != 0)
                throwDamaged();
            element = Element();
            return false;
        }
        element.m_document = iterator.raw;
        element.m_documentLength = iterator.len;
        element.m_offset = bson_iter_offset(&iterator);
        element.m_keyLength = bson_iter_key_len(&iterator);
        element.m_type = static_cast<Type>(bson_iter_type(&iterator));
        return true;
    }

    /// An iterator that stands on the element.
    static bson_iter_t locate(const Element& element)
    {
        if (!element)
            element.throwMismatch({});
        bson_iter_t iterator;
        if (!bson_iter_init_from_data_at_offset(&iterator, element.m_document, element.m_documentLength,
                                                element.m_offset, element.m_keyLength))
            throwDamaged();
        return iterator;
    }

    static bson_iter_t expect(const Element& element, bool hasType, std::string_view typeName)
    {
        if (!hasType)
            element.throwMismatch(typeName);
        return locate(element);
    }

    static View view(const bson_t* document) { return View({bson_get_data(document), document->len}); }

    /// Takes over a document that the library allocated.
    static Document adopt(bson_t* document)
    {
        return Document(view(document), std::shared_ptr<const void>(static_cast<void*>(document), [](void* owned) {
                            bson_destroy(static_cast<bson_t*>(owned));
                        }));
    }

    [[noreturn]] static void throwDamaged() { throw Exception("The BSON document is damaged"); }
};

/// Presents a view as an argument of the library.
class NativeView {
public:
    explicit NativeView(View view) { bson_init_static(&m_document, view.getBytes().data(), view.getByteCount()); }

    // The library's structure points into itself.
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

    operator const bson_t*() const { return &m_document; }

private:
    bson_t m_document;
};

} // namespace bv::bson
