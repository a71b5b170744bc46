#include "codec/byte_writer.h"
#include "include/kbdmapbn.h"
#include "platform/text.h"
#include "platform/ui/windows.h"

#include <QMouseEvent>
#include <QPainter>

namespace glancer::kbdmap {
namespace {

class KeyButton final : public QWidget, public Receiver {
public:
    using QWidget::QWidget;

    intptr_t receive(const Message& message) override
    {
        if (message.id == kbdmapbn::MarkCell) {
            m_marked = int(message.wParam);
            update();
        }
        return message.id == kbdmapbn::GetMarkedCell ? m_marked : 0;
    }

private:
    QStringList labels() const { return property("text").toString().split('|'); }
    int cellWidth() const { return std::max(1, width() / int(labels().size())); }

    /// 0 outside the keys.
    int cellAt(QPoint point) const
    {
        const int cell = point.x() / cellWidth() + 1;
        return rect().contains(point) && cell <= labels().size() ? cell : 0;
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = cellAt(event->pos());
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int cell = std::exchange(m_pressed, 0);
        update();
        if (cell == 0 || cell != cellAt(event->pos()))
            return;
        QWidget* dialog = parentWidget();
        while (dialog && !dynamic_cast<Receiver*>(dialog))
            dialog = dialog->parentWidget();
        ui::sendMessage(dialog, kbdmapbn::CellClicked, cell, objectName().toInt());
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        int cell = 0;
        for (const QString& label : labels()) {
            const QRect key(cell * cellWidth(), 0, cellWidth() - 1, height() - 1);
            paintKey(painter, key, label, ++cell);
        }
    }

    void paintKey(QPainter& painter, QRect key, const QString& label, int cell) const
    {
        const bool sunken = cell == m_pressed;
        const QColor shadow = palette().color(QPalette::Dark);
        painter.fillRect(key, cell == m_marked && !sunken ? QColor(Qt::red) : palette().color(QPalette::Button));
        paintEdges(painter, key, 0, Qt::black, Qt::black);
        paintEdges(painter, key, 1, sunken ? Qt::black : Qt::white, sunken ? Qt::black : shadow);
        paintEdges(painter, key, 2, sunken ? shadow : Qt::white, sunken ? Qt::transparent : shadow);

        constexpr int bevels = 8;
        QFont fitting = font();
        const double room = double(key.width() - bevels) / std::max(1, fontMetrics().horizontalAdvance(label));
        fitting.setPointSizeF(std::max(1.0, fitting.pointSizeF() * std::min(1.0, room)));
        painter.setFont(fitting);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(key.translated(sunken, sunken), Qt::AlignCenter, label);
    }

    static void paintEdges(QPainter& painter, QRect key, int inset, QColor topLeft, QColor bottomRight)
    {
        key.adjust(inset, inset, -inset, -inset);
        painter.fillRect(key.left(), key.top(), key.width(), 1, topLeft);
        painter.fillRect(key.left(), key.top(), 1, key.height(), topLeft);
        painter.fillRect(key.left(), key.bottom(), key.width(), 1, bottomRight);
        painter.fillRect(key.right(), key.top(), 1, key.height(), bottomRight);
    }

    int m_pressed = 0;
    int m_marked = 0;
};

const ui::WindowClass keyButtonClass(kbdmapbn::windowClass,
                                     [](QWidget* parent) -> QWidget* { return new KeyButton(parent); });

} // namespace
} // namespace glancer::kbdmap

using namespace glancer;

intptr_t CTLWNDPROC(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return ui::sendMessage(control, message, wParam, lParam);
}

uint8_t* HCTLINFO()
{
    constexpr int blockBytes = 512, titleOffset = 24, typesOffset = 128;
    constexpr int version = 64, typeCount = 1, defaultSide = 20;
    constexpr uint32_t visibleChildWithTabStop = 0x5001'0000;

    ByteWriter info;
    info.u16(version).u16(typeCount).text(kbdmapbn::windowClass);
    info.fill(titleOffset - info.position()).text("Kbdmap Button Control");
    info.fill(typesOffset - info.position());
    info.u16(0).u16(defaultSide).u16(defaultSide).u32(visibleChildWithTabStop).text(kbdmapbn::windowClass);

    auto* block = static_cast<uint8_t*>(std::calloc(1, blockBytes));
    if (block)
        std::ranges::copy(info.view(), block);
    return block;
}

uint16_t WTRANSLATECTLFLAGS(uint32_t style, char* buffer, uint16_t size)
{
    const auto highestBit = std::bit_width(style & 0x0F);
    return uint16_t(copyText({buffer, size}, "CC_STYLE" + (highestBit ? std::to_string(highestBit) : "")));
}
