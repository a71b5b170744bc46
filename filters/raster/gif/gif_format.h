#pragma once

namespace glancer::gif {

constexpr char extensionIntroducer = '!';
constexpr char imageSeparator = ',';
constexpr char trailer = ';';

// The flags of the screen and of an image.
constexpr int hasColorTable = 0x80;
constexpr int interlaced = 0x40;
constexpr int colorBitsLessOne = 0x07;

constexpr int fewestLiteralBits = 2;
constexpr int longestSubBlock = 255;

} // namespace glancer::gif
