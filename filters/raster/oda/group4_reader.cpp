/*
 * Sets up the shared ODA fax reader for Group 4 coding, with that format's mark and tags.
 */
#include "filters/raster/oda/oda_reader.h"

namespace glancer {
namespace {

struct Group4Reader final : OdaFaxReader {
    Group4Reader()
        : OdaFaxReader({marks::bytesOf<marks::odaGroup4>, ReaderTag::OdaG4, FilterFormatId::OdaG4}, FaxCoding::Group4)
    {
    }
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::Group4Reader, G4)
