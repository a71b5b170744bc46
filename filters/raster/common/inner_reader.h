#pragma once

#include "filterkit/open_picture.h"
#include "filterkit/reader.h"

namespace glancer {

/// A reader filter that another one runs on a part of its file, or on a translation of it.
class InnerReader {
public:
    /// The stream must outlive this. Throws when the filter refuses it.
    InnerReader(StartReader& start, IoObject& source, ConversionContext& context)
        : m_reader(start(&source, &context))
    {
        require(m_reader != nullptr, "the picture within the file cannot be read");
    }

    /// What the inner reader has told the conversion, under the outer one's tag.
    PictureHeader header(ReaderTag tag) const
    {
        const ConversionContext& context = *m_reader->context;
        return {.tag = tag,
                .format = context.sourceFormat,
                .pictureClass = context.sourceClass,
                .bounds = context.bounds,
                .width = context.width,
                .height = context.height,
                .colorModel = context.colorModel,
                .pageCount = context.pageCount};
    }

    void beginPage(int page) { require(m_reader->restart(m_reader.get(), int16_t(page)), "the page cannot be read"); }
    ObjectPtr nextObject() { return ObjectPtr(m_reader->get(m_reader.get())); }

private:
    ReaderPtr m_reader;
};

} // namespace glancer
