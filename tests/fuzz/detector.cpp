/*
 * Hands each input to the file type detection from memory, through a record that names a stream in
 * place of a file. The verdict is not looked at, since only a crash or a stray exception counts.
 */
#include "codec/streams.h"
#include "detect/tests/file_builder.h"
#include "detect/tests/sample_files.h"
#include "filterkit/sniffer.h"
#include "include/detection.h"
#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

namespace {

void detect(ByteView input)
{
    MemoryStream file({input.begin(), input.end()});
    DetectionRecord record{.fileName = qbad::useStream, .stream = file.io()};
    QBAUTODET(&record);
    FormatSniffer(file);
}

} // namespace

Targets detectorTargets()
{
    using namespace test;
    const Bytes gif = layOut("'GIF87a'");
    // These seeds put a type's first bytes inside a container.
    std::vector<Bytes> seeds{inMacBinary(gif, gif), inAppleSingle(gif), compoundFile("WordDocument", layOut("DC A5")),
                             compoundFile("Book", layOut("09 08 08 00 00 05"), true)};
    for (const SampleFile& sample : sampleFiles)
        seeds.push_back(layOut(sample.terms));
    return {{"detect", detect, seeds}};
}

} // namespace glancer::fuzz
