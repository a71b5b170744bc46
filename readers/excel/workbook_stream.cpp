/*
 * Finds out where a workbook's records lie and sets a BiffReader on them. The first four bytes
 * tell a compound file from a plain one. For a compound file BookStream presents the inner stream
 * as a Stream, otherwise the reader works on the file directly. The stream must be made before the
 * reader that uses it, which the order of the members ensures.
 */
#include "readers/excel/workbook_stream.h"

#include "codec/streams.h"
#include "include/compound_file.h"
#include "include/sheet_reader.h"

namespace glancer::excel {

namespace {

constexpr std::string_view compoundSignature = "\xD0\xCF\x11\xE0";
constexpr const char* bookName = "Book";

class BookStream final : public Stream {
public:
    ~BookStream() override
    {
        // This runs after a failed openIn too, since the object is complete before that call.
        BOLECLOSESTREAM(&m_handle, m_file, bookName);
        IOLECLOSE(&m_handle, m_file);
    }

    void openIn(IoObject& file)
    {
        m_file = HOLEOPEN(&m_handle, &file, 0);
        require(m_file, "the compound file is damaged");
        require(BOLEOPENSTREAM(&m_handle, m_file, bookName), "the file holds no workbook of Excel 5");
        // In a file that was cut short this seek fails, but the position is set all the same.
        LOLESEEK(&m_handle, m_file, 0, SeekOrigin::End);
        // The position found is that of the last byte, hence the one added: 4095 means 4096 bytes.
        m_size = LOLETELL(&m_handle, m_file) + 1;
    }

    int64_t byteCount() const override { return m_size; }

private:
    size_t readAt(int64_t position, std::span<uint8_t> into) override
    {
        if (position >= m_size || LOLESEEK(&m_handle, m_file, int32_t(position), SeekOrigin::Start) < 0)
            return 0;
        return IOLEREAD(&m_handle, m_file, into.data(), narrow<uint16_t>(into.size()));
    }

    OleFile* m_handle = nullptr;
    IoObject* m_file = nullptr;
    int64_t m_size = 0;
};

std::unique_ptr<Stream> openBook(IoObject& file)
{
    const bool isCompound = ByteReader(file).skipIf(compoundSignature);
    // Looking for the signature has moved the position, and whatever reads next expects the start.
    require(file.seek(&file, 0, SeekOrigin::Start), "the file cannot be read");
    if (!isCompound)
        return nullptr;
    auto book = std::make_unique<BookStream>();
    book->openIn(file);
    return book;
}

} // namespace

WorkbookStream::WorkbookStream(IoObject& file)
    : m_book(openBook(file))
    , m_records(ByteReader(m_book ? *m_book : file), sheet_reader::longestRecord)
{
}

WorkbookStream::~WorkbookStream() = default;

} // namespace glancer::excel
