#include "display/vector/drawing.h"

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

} // namespace glancer::display
