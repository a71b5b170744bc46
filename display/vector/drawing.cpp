#include "display/vector/drawing.h"

#include "display/memory.h"
#include "display/vector/scene_builder.h"

namespace glancer::display {

Drawing::Drawing(const ConversionContext& context)
    : m_builder(std::make_unique<SceneBuilder>(context))
{
}

Drawing::Drawing(Drawing&&) noexcept = default;
Drawing& Drawing::operator=(Drawing&&) noexcept = default;
Drawing::~Drawing() = default;

Drawing Drawing::read(OpenPicture& picture)
{
    Drawing drawing(picture.context());
    while (guarded(false, [&] { return drawing.readObject(picture); })) {}
    return drawing;
}

bool Drawing::readObject(OpenPicture& picture)
{
    // Qt takes no failed allocation in its stride, so the memory left is measured every few objects, and whenever the
    // list of items has grown, which takes the most at once.
    constexpr int objectsPerMeasure = 64;
    const size_t room = m_builder->scene().items.capacity();
    if (++m_unmeasured == objectsPerMeasure || room != m_measuredRoom) {
        requireRoomFor();
        m_unmeasured = 0;
        m_measuredRoom = room;
    }
    const bool more = m_builder->visit(*picture.next());
    if (!more && picture.context().sourceFormat == FilterFormatId::Cgm)
        trimVastSheet(m_builder->scene());
    return more;
}

bool Drawing::isEmpty() const
{
    return m_builder->scene().items.empty();
}

QSizeF Drawing::size() const
{
    return m_builder->scene().size;
}

void Drawing::paint(QPainter& painter, const QRectF& target) const
{
    paintScene(painter, m_builder->scene(), target);
}

size_t Drawing::paint(QPainter& painter, const QRectF& target, size_t first, QDeadlineTimer deadline) const
{
    return paintScene(painter, m_builder->scene(), target, first, deadline);
}

size_t Drawing::itemCount() const
{
    return m_builder->scene().items.size();
}

} // namespace glancer::display
