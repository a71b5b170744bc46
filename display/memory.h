#pragma once

// Qt survives no allocation that fails: it writes through the null pointer that it got, hands back an empty image, or
// waits for ever for a thread that could not start. So the display measures what is left before it takes more, and
// stops while there is still room to say that memory ran out.

#include <QImage>
#include <cstddef>
#include <new>

namespace glancer::display {

/// Throws std::bad_alloc unless that many more bytes leave room for the rest of the program: its event loop, its
/// dialogs and the reduced copies that it paints.
void requireRoomFor(size_t bytes = 0);

/// Qt hands back an empty image where memory cannot hold the one that it makes of another; this throws instead.
inline QImage made(const QImage& from, QImage image)
{
    if (image.isNull() && !from.isNull())
        throw std::bad_alloc();
    return image;
}

/// Starts the threads that Qt paints with, once in the program's life, and keeps them. Qt hands the filling of large
/// areas, and the reducing and converting of large images, to the threads of its global pool and waits for them; a
/// pool thread that fails to start takes its share of the work with it, and the wait never ends. So the pool gets its
/// threads while memory is plentiful, each only after a thread of the same size has shown that it can start, and is
/// never let to start another.
void keepPaintingThreads();

} // namespace glancer::display
