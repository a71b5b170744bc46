#pragma once

#include "display/source.h"

#include <QDeadlineTimer>
#include <QImage>
#include <memory>

namespace glancer::display {

/// The pages of a raster file, decoded one at a time and a little at a time.
class PicturePages {
public:
    /// Throws when the file is refused.
    static std::unique_ptr<PicturePages> open(const Source& source);
    virtual ~PicturePages() = default;

    virtual int count() const = 0;
    /// Starts on a page, from 0, and returns its size in pixels. This and decode() throw when the page is damaged.
    virtual QSize begin(int page) = 0;
    /// Goes on until the page is done or the time is up, and returns the percentage done.
    virtual int decode(QDeadlineTimer deadline) = 0;

    /// What there is of the page; it may be null before the page is done.
    virtual QImage image() const = 0;
    virtual QSizeF inches() const = 0;
};

} // namespace glancer::display
