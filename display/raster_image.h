#pragma once

#include "codec/bytes.h"
#include "include/graphic_object.h"

#include <QImage>

namespace glancer::display {

/// Pulls a raster object's rows into an image, which is blank where they have not arrived.
class RasterLoader {
public:
    /// Throws when the picture makes no sense, or there is no memory for it.
    explicit RasterLoader(RasterBody& raster);

    const QImage& image() const { return m_image; }
    int percentDone() const { return int(100 * m_rowsDone / m_places.size()); }
    bool isDone() const { return m_rowsDone == m_places.size(); }
    /// Throws when the row fails.
    void loadRow();

private:
    RasterBody& m_raster;
    std::vector<int> m_places;
    size_t m_rowsDone = 0;
    Bytes m_row;
    QImage m_image;
};

/// The whole image at once. Throws as RasterLoader does.
QImage toQImage(RasterBody& raster);

} // namespace glancer::display
