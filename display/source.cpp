/*
 * Opens a file and narrows it to the bytes of the document itself.
 */
#include "display/source.h"

#include "codec/errors.h"

#include <algorithm>

namespace glancer::display {

namespace {

SectionStream forkOf(FileStream& file, const Source& source)
{
    require(bool(file), "the file cannot be opened");
    const DetectionRecord& record = source.detection;
    if (source.asText || record.containerKind == ContainerKind::None || record.dataForkLength <= 0)
        return {file, 0, file.byteCount()};
    // Both values are held within the file: with 1000 bytes, offset 128 and length 2000 give 872.
    const int64_t offset = std::clamp<int64_t>(record.dataForkOffset, 0, file.byteCount());
    return {file, offset, std::min<int64_t>(record.dataForkLength, file.byteCount() - offset)};
}

} // namespace

// m_file is declared before m_fork, so it is open when forkOf() runs.
DataFork::DataFork(const Source& source)
    : m_file(source.path)
    , m_fork(forkOf(m_file, source))
{
}

} // namespace glancer::display
