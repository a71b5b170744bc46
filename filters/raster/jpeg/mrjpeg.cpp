/*
 * Runs the decoder or the encoder within the process, handing it an argument list like that of a
 * command line. Both paths must be non-null, since they become strings.
 */
#include "codec/errors.h"
#include "filters/raster/jpeg/front_end/front_end.h"

using namespace glancer;

namespace {

/// Keeps a file's name from being taken for a switch.
std::string operand(const std::string& path)
{
    // "-a.gif" becomes "./-a.gif", which names the same file.
    return path.starts_with('-') ? "./" + path : path;
}

} // namespace

JpegResult JPEGDECODER(const char* jpegPath, const char* gifPath)
{
    return guarded(JpegResult::Failed, [&] {
        return jpeg::djmain({"djmain", "-maxmemory", "0", "-onepass", operand(jpegPath), operand(gifPath)});
    });
}

JpegResult JPEGENCODER(const char* sourcePath, const char* jpegPath)
{
    return guarded(JpegResult::Failed, [&] {
        return jpeg::cjmain({"cjmain", "-maxmemory", "0", operand(sourcePath), operand(jpegPath)});
    });
}
