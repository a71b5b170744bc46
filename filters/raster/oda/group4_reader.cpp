#include "filters/raster/oda/oda_reader.h"

namespace glancer {
namespace {

struct Group4Reader final : OdaFaxReader {
    Group4Reader()
        : OdaFaxReader({"\xDC\xCF\xEF\xFD\xFD\xEF\xCF\xDC", ReaderTag::OdaG4, FilterFormatId::OdaG4}, FaxCoding::Group4)
    {
    }
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::Group4Reader, G4)
