#include "codec/errors.h"
#include "codec/formats.h"
#include "display/archive/archive_view.h"
#include "display/document/document_view.h"
#include "display/picture/picture_view.h"
#include "display/sheet/sheet_view.h"
#include "display/text/text_view.h"
#include "display/vector/vector_view.h"

namespace glancer::display {

namespace {

template <typename Kind>
std::unique_ptr<View> open(ViewHost& host, const Source& source)
{
    return std::make_unique<Kind>(host, source);
}

/// One of the views that a format's row names.
struct Kind {
    formats::Views view;
    std::unique_ptr<View> (*open)(ViewHost&, const Source&);
    std::optional<DocumentClass> onlyClass;

    bool serves(const DetectionRecord& file) const
    {
        const formats::Row* row = formats::rowOf(file.formatCode);
        return row && (row->views & view) && onlyClass.value_or(file.documentClass) == file.documentClass;
    }
};

/// The first kind that takes a file shows it. A format that no kind takes is text.
const Kind kinds[] = {
    {formats::Document, open<DocumentView>},
    {formats::FaxOfItsClass, open<FaxView>, DocumentClass::Fax},
    {formats::Fax, open<FaxView>},
    {formats::Picture, open<PictureView>},
    {formats::PictureOfItsClass, open<PictureView>, DocumentClass::RasterImage},
    {formats::Sheet, open<SheetView>},
    {formats::Archive, open<ArchiveView>},
    {formats::Drawing, open<VectorView>},
};

} // namespace

std::unique_ptr<View> openView(ViewHost& host, const Source& source)
{
    std::optional<std::string> refusal; // the first kind's, which is the one made for the file
    for (const Kind& kind : kinds) {
        if (source.asText || !kind.serves(source.detection))
            continue;
        // Another kind may take a file that this one refuses, but not one that the memory left refuses.
        using Opened = std::optional<std::unique_ptr<View>>;
        Opened view = guarded<Opened>(Maker::Engine, std::unique_ptr<View>(), std::nullopt,
                                      [&] { return kind.open(host, source); });
        if (!view)
            throw std::bad_alloc();
        if (*view)
            return std::move(*view);
        if (!refusal)
            refusal = lastComplaint();
    }
    if (refusal) {
        forgetComplaint(); // what the kinds after the first said of the file
        throw FormatError(refusal->empty() ? "the file is refused" : *refusal);
    }
    return open<TextView>(host, source);
}

} // namespace glancer::display
