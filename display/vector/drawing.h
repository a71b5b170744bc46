#pragma once

#include "filterkit/open_picture.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <memory>

namespace glancer::display {

class SceneBuilder;

/// The first page of a picture, ready to be painted at any size on a screen or a printer.
class Drawing {
public:
    /// As yet empty. Throws when the picture has no extent.
    explicit Drawing(const ConversionContext& context);
    Drawing(Drawing&&) noexcept;
    Drawing& operator=(Drawing&&) noexcept;
    ~Drawing();

    /// All at once. Of a damaged picture it keeps what comes before the damage.
    static Drawing read(OpenPicture& picture);
    /// Takes in the picture's next object; false after the last. Throws when the picture is damaged.
    bool readObject(OpenPicture& picture);

    bool isEmpty() const;
    /// The picture's own size, in points.
    QSizeF size() const;
    /// Stretched to fill the rectangle, and cut off at its sides. The background shows through.
    void paint(QPainter& painter, const QRectF& target) const;
    /// The same a part at a time: from the first item given until the deadline. Returns the number of items painted.
    size_t paint(QPainter& painter, const QRectF& target, size_t first, QDeadlineTimer deadline) const;
    size_t itemCount() const;

private:
    std::unique_ptr<SceneBuilder> m_builder;
    int m_unmeasured = 0;      ///< objects taken in since the memory left was last measured
    size_t m_measuredRoom = 0; ///< for items, when it was
};

} // namespace glancer::display
