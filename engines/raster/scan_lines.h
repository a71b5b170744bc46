#pragma once

#include "engines/raster/scaler.h"
#include "engines/raster/strip_reader.h"

namespace glancer::engine {

/// What a target can take. Every target takes bilevel pictures.
struct TargetInfo {
    bool acceptsColor = false; ///< grey, RGB and palette pictures as well
    std::optional<PixelSize> fixedSize;
    std::optional<double> fixedDpi;
};

/// Delivers the input's rows in the class and the size that the target takes.
class ScanLines {
public:
    ScanLines(Phase& phase, ByteReader& in, const ImageRecord& image, const TargetInfo& target);
    ScanLines(const ScanLines&) = delete;

    /// As it is delivered.
    const Picture& picture() const { return m_picture; }
    /// Hands over every row, from the top.
    void forEach(const std::function<void(ByteView)>& take);

private:
    ByteView convertedRow();
    void widenSamples(ByteView stored);

    Call& m_call;
    const ImageRecord& m_image;
    ByteOrder m_order;
    StripReader m_strips;
    Picture m_picture;
    bool m_inverts;
    Bytes m_levels; ///< what each value of a sample becomes; empty where it stays
    Bytes m_samples, m_grey, m_bilevel;
    std::optional<BilevelScaler> m_scaler;
};

} // namespace glancer::engine
