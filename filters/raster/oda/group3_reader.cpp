/*
 * Sets up the shared ODA fax reader for Group 3 coding, with that format's mark and tags.
 */
#include "filters/raster/oda/oda_reader.h"

namespace glancer {
namespace {

struct Group3Reader final : OdaFaxReader {
    Group3Reader()
        : OdaFaxReader({marks::bytesOf<marks::odaGroup3>, ReaderTag::OdaG3, FilterFormatId::OdaG3}, FaxCoding::Group3)
    {
    }
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::Group3Reader, G31)
