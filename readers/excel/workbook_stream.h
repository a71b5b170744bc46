#pragma once

#include "codec/biff.h"

#include <memory>

namespace glancer {
class Stream;
}

namespace glancer::excel {

/// The records of an Excel file: the file itself, or the stream "Book" when it is a compound file.
class WorkbookStream {
public:
    /// The file is open, and stands at its start.
    explicit WorkbookStream(IoObject& file);
    ~WorkbookStream();

    BiffReader& records() { return m_records; }

private:
    std::unique_ptr<Stream> m_book;
    BiffReader m_records;
};

} // namespace glancer::excel
