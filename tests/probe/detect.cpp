/*
 * Asks the detector module about files and prints one tab-separated line for each, the path last.
 */
#include "codec/charsets.h"
#include "tests/probe/probe.h"

namespace glancer::probe {

DetectionRecord detectFile(const char* path)
{
    // Resolved on the first call and kept for later files; if entry throws, the next call tries
    // again.
    static auto& detector = entry<decltype(QBAUTODET)>(qbad::fileName, qbad::detectOrdinal);
    DetectionRecord record{.fileName = path};
    detector(&record);
    return record;
}

void detect(Arguments arguments)
{
    for (const char* path : arguments) {
        const DetectionRecord record = detectFile(path);
        printLine({std::to_string(int(record.formatCode)), std::to_string(int(record.documentClass)),
                   std::to_string(record.subKind), toUtf8(record.versionText), record.longName, path});
    }
}

} // namespace glancer::probe
