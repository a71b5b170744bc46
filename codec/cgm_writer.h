#pragma once

// Writes the elements of a binary CGM whose integers and coordinates have 16 bits, whose colour components have 8, and
// whose reals are fixed-point numbers of 16 and 16.

#include "codec/byte_writer.h"
#include "codec/cgm.h"
#include "include/graphic_object.h"

#include <utility>
#include <vector>

namespace glancer::cgm {

/// The precision of colour indexes in a file for other programs: some take an index of one byte for a signed number,
/// and so refuse a table of 256 colours.
constexpr int sharedColorIndexBits = 16;

/// Collects an element's parameters. What does not fit its field throws.
class Parameters {
public:
    Parameters& byte(int value);
    Parameters& bytes(ByteView bytes);
    Parameters& words(std::initializer_list<int> values);
    Parameters& points(std::span<const Point> points);
    Parameters& points(std::initializer_list<Point> list) { return points(std::span(list)); }
    Parameters& colors(std::span<const Rgb> colors);
    /// Of 8 or 16 bits.
    Parameters& colorIndex(int index, int bits);
    Parameters& real(double value);
    /// With a length byte, and cut to what that holds.
    Parameters& name(std::string_view text);
    /// A string of any length, in the long form only when its length needs it.
    Parameters& text(std::string_view text);

    ByteView view() const { return m_out.view(); }

private:
    ByteWriter m_out{ByteOrder::Big};
};

/// The descriptor's elements for colours: components of 8 bits from black to white, and indexes of `indexBits` into a
/// table of 256.
std::vector<std::pair<Element, Parameters>> colorDescriptor(int indexBits);

/// Whether a few parameters are counted in the element's first word, or in a second one as many are.
enum class LengthForm { Shortest, Long };

/// With its padding, and in partitions when it is too long for one.
void writeElement(ByteWriter& out, Element element, const Parameters& parameters = {},
                  LengthForm form = LengthForm::Shortest);

} // namespace glancer::cgm
