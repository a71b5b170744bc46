/*
 * Recognises a wrapper by the first bytes of a file and works out where the forks inside it lie.
 * findContainer tries the signatures in turn, and the first that fits picks the reader for that
 * header. A header that is refused gives the same result as no wrapper at all: kind None, with
 * both forks at zero.
 */
#include "detect/container.h"

#include <algorithm>

namespace glancer::detect {

namespace {

Container appleContainer(const PaddedView& head, ContainerKind kind)
{
    enum EntryId { DataFork = 1, ResourceFork };
    constexpr int firstEntry = 26;
    constexpr int entryBytes = 12;

    Container container{kind};
    // A head of 62 bytes has room for (62 - 26) / 12 = 3 entries, however many it claims.
    const int count = std::min(head.u16(24), (head.size() - firstEntry) / entryBytes);
    for (int i = 0; i < count; ++i) {
        const int entry = firstEntry + i * entryBytes;
        // An offset or length of 2 GB or more turns negative here. The resource fork is checked at
        // once; a negative data fork is passed on, and examine refuses it.
        const Fork fork{int32_t(head.u32(entry + 4)), int32_t(head.u32(entry + 8))};
        if (head.u32(entry) == ResourceFork && fork.offset >= 0 && fork.length > 0)
            container.resources = fork;
        if (head.u32(entry) == DataFork && fork.length != 0 && kind == ContainerKind::AppleSingle)
            container.data = fork;
    }
    return container;
}

Container macBinary(const PaddedView& head)
{
    constexpr int blockBytes = 128;

    const bool named = head.text(2, head[1]).find('\0') == std::string_view::npos;
    const auto dataLength = int32_t(head.u32(83));
    const auto resourceLength = int32_t(head.u32(87));
    if (!named || resourceLength < 0 || (dataLength == 0 && resourceLength == 0))
        return {};
    // The data fork is padded to whole blocks: 300 bytes take 384, so the resources begin at 128 +
    // 384 = 512.
    return {ContainerKind::MacBinary,
            {dataLength ? blockBytes : 0, dataLength},
            {resourceLength ? int32_t(blockBytes + roundUp(dataLength, blockBytes)) : 0, resourceLength}};
}

Container refList(Specimen& file)
{
    constexpr int blockBytes = 2048;

    const int32_t offset = int16_t(file.head().u16(18)) * blockBytes;
    const int64_t size = file.size();
    if (offset < 0 || offset >= size)
        return {};
    return {ContainerKind::RefList, {offset, int32_t(size - offset)}};
}

} // namespace

Container findContainer(Specimen& file)
{
    const PaddedView head = file.head(ByteOrder::Big);
    if (head.matches("00 05 16 00"))
        return appleContainer(head, ContainerKind::AppleSingle);
    if (head.matches("00 05 16 07"))
        return appleContainer(head, ContainerKind::AppleDouble);
    // MacBinary has no magic number, so only a data fork below 64 KB is believed.
    if (head.matches(">=128 00 01-3F @74 00 @81 00-88 00 00 00"))
        return macBinary(head);
    if (head.matches("'REF LIST' @14 01 00 @22 00"))
        return refList(file);
    return {};
}

} // namespace glancer::detect
