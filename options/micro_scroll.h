#pragma once

#include "platform/messages.h"

#include <QTimer>
#include <QWidget>
#include <array>

namespace glancer::options {

/// A spin control: two halves with an arrow each. While one is held down it sends scroll messages to its associate,
/// which is at first its parent. It keeps a position within a range as well.
class MicroScroll final : public QWidget, public Receiver {
public:
    enum Style : unsigned {
        Vertical = 1 << 0,
        Horizontal = 1 << 1,
        QuietAtLimit = 1 << 2,
        RangeInText = 1 << 3, ///< "minimum,maximum,position"
        Inverted = 1 << 4,    ///< the first half counts up
    };

    /// Each setter answers with the old value. A range has its minimum in the low word and its maximum in the high one.
    enum Request : uint32_t {
        SetAssociate = 1025, ///< wParam
        GetAssociate,
        SetRange, ///< lParam
        GetRange,
        SetPosition, ///< wParam
        GetPosition,
        SetQuietAtLimit, ///< wParam
        GetQuietAtLimit,
        SetInverted, ///< wParam
        GetInverted,
        SetColour, ///< wParam is a Colour, lParam 0xBBGGRR or `systemColour`
        GetColour,
    };
    static constexpr intptr_t refused = -1;

    enum Colour { Face, Arrow, Shadow, Highlight, Frame, ColourCount };
    static constexpr intptr_t systemColour = -1;

    /// What the associate gets. lParam points to a Report; wParam is a command's control id, or a ScrollCode.
    enum Notification : uint32_t { Command = 0x111, HorizontalScroll = 0x114, VerticalScroll };
    enum CommandCode : uint16_t { AssociateGained = 1, AssociateLost, RangeChanging };
    enum ScrollCode : uint16_t { LineUp, LineDown, ThumbPosition = 5 };

    struct Report {
        uint16_t value;       ///< a CommandCode, or the position
        MicroScroll* control; ///< null with ThumbPosition
    };

    MicroScroll(QWidget* parent, int id, unsigned style, std::string_view text = {});

    int id() const { return m_id; }
    intptr_t receive(const Message& message) override;
    QSize sizeHint() const override;

private:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void readRange(std::string_view text);
    intptr_t setAssociate(QWidget* associate);
    intptr_t setRange(uint16_t minimum, uint16_t maximum);
    intptr_t setPosition(uintptr_t position);
    intptr_t setStyleBit(Style bit, bool set);
    intptr_t range() const { return intptr_t(m_maximum) << 16 | m_minimum; }
    uint16_t middle() const { return uint16_t((m_minimum + m_maximum) / 2); }

    void step();
    void release();
    void sendCommand(CommandCode code);
    void sendScroll(ScrollCode code);

    QRect half(ScrollCode code) const;
    QColor colour(Colour index) const;
    void paintHalf(QPainter& painter, ScrollCode code) const;

    const int m_id;
    unsigned m_style;
    QWidget* m_associate;
    uint16_t m_minimum = 0, m_maximum = 9, m_position = 5;
    std::array<intptr_t, ColourCount> m_colours;
    std::optional<ScrollCode> m_pressed;
    bool m_pointerInside = false;
    QTimer m_repeat;
};

} // namespace glancer::options
