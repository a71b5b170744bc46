// The sections before [edoc] are read as a state machine: a section's tag begins a record, and the tags under it
// fill the record in.

#include "readers/amipro/sections.h"

#include "readers/amipro/layout_sections.h"
#include "readers/amipro/picture_index.h"
#include "readers/amipro/style_sections.h"
#include "readers/amipro/table_sections.h"

namespace glancer::amipro {

namespace {

/// Styles and layouts are searched for each paragraph and page. No real document comes near.
constexpr size_t maxNamedRecords = 1024;

// These bits switch things off: with none set, the sides differ and the first page has its header
// and footer.
enum LayoutFlag { SidesAlike = 0x200, NoFirstHeader = 0x800, NoFirstFooter = 0x1000 };

// HasPicture is met by either of its bits, but Continuation counts only when all three of its own
// are set.
enum FrameFlag {
    IsTable = 4,
    InCell = 0x20,
    Repeats = 0x100,
    HasText = 0x200,
    HasAnchor = 0x80000,
    RunsWithText = 0x100000,
    Continuation = IsTable | RunsWithText | 0x4000000,
    HasPicture = 0x20000000 | 0x40000000,
};

/// The handler of a tag in a table of them, or null.
template <typename Handler, size_t count>
Handler handlerOf(const std::pair<std::string_view, Handler> (&handlers)[count], std::string_view tag)
{
    const auto row = std::ranges::find(handlers, tag, &std::pair<std::string_view, Handler>::first);
    return row == std::end(handlers) ? nullptr : row->second;
}

class SectionParser {
public:
    explicit SectionParser(ByteReader& in)
        : m_lines(in)
    {
    }

    // Can be called once, as it moves the result out of the parser.
    Sections parse();

private:
    /// A tag that closes a record, at any depth. False when no such record is open.
    using RecordEnd = bool (SectionParser::*)();
    /// A tag of the first depth.
    using SectionStart = void (SectionParser::*)();
    /// A tag under a layout's or a frame's.
    using Subsection = void (SectionParser::*)(std::string_view tag);

    bool endLayout();
    bool endTable();

    void beginSection(std::string_view tag);
    void beginStyle();
    void beginLayout();
    void chooseLayout();
    void beginFrame();

    void readSubsection(std::string_view tag);
    void readLayoutSection(std::string_view tag);
    void readPageSide(std::string_view tag);
    void beginHeader(std::string_view tag);
    void beginFooter(std::string_view tag);
    void readMarginText(std::string_view tag);
    void readFrameSection(std::string_view tag);
    void readFrameLayout(std::string_view tag);
    void readFrameText(std::string_view tag);
    void readPicture(std::string_view tag);
    /// The rest of the record's sections say nothing that is shown.
    void passRecord(std::string_view tag);

    // The ending alone decides: "lft", "hlft" and "flft" are left, the rest right. A layout has to
    // be open, which holds while m_within is Layout.
    PageSide& sideOf(std::string_view tag) { return tag.ends_with("lft") ? m_layout->left : m_layout->right; }
    int64_t passText();

    enum class Within { Other, Style, Layout, Frame };

    // Shared with the readers of styles, tables and page sides, which take their values from
    // wherever the input stands.
    SectionLines m_lines;
    Sections m_sections;
    Within m_within = Within::Other;
    std::optional<PictureIndex> m_pictureIndex;

    // Records that count only once they are complete.
    std::optional<Layout> m_layout;
    std::optional<Frame> m_frame;
    std::optional<Table> m_table;
    // Holds the placement from the frame's flags until the picture's own section is read.
    EmbeddedStream m_object;
    /// Which of the layout's headers and footers the next text is.
    int16_t* m_marginText = nullptr;
};

Sections SectionParser::parse()
{
    static constexpr std::pair<std::string_view, RecordEnd> recordEnds[] = {
        {"elay", &SectionParser::endLayout},
        {"tble", &SectionParser::endTable},
    };

    while (const auto tag = m_lines.nextTag()) {
        // Without this tag the loop runs to the end of the input, and the body is empty.
        if (tag->depth == 0 && tag->name == "edoc")
            break;
        // A closing tag with no record open falls through and is treated like any other tag.
        if (const RecordEnd end = handlerOf(recordEnds, tag->name); end && (this->*end)())
            continue;
        if (tag->depth == 0)
            beginSection(tag->name);
        else
            readSubsection(tag->name);
    }
    m_sections.bodyOffset = m_lines.input().position();
    return std::move(m_sections);
}

bool SectionParser::endLayout()
{
    if (!m_layout)
        return false;
    // Stored only here, so a layout without its closing tag is not kept unless a later tag closes
    // it.
    m_sections.layouts.push_back(*std::exchange(m_layout, {}));
    m_within = Within::Other;
    return true;
}

bool SectionParser::endTable()
{
    if (!m_table)
        return false;
    // m_within stays Frame, but with no table open the table's tags are no longer read.
    m_sections.tables.push_back(*std::exchange(m_table, {}));
    return true;
}

void SectionParser::beginSection(std::string_view tag)
{
    static constexpr std::pair<std::string_view, SectionStart> starts[] = {
        {"tag", &SectionParser::beginStyle},
        {"lay", &SectionParser::beginLayout},
        {"frm", &SectionParser::beginFrame},
        {"l1", &SectionParser::chooseLayout},
    };

    // Tested before the new record is added, so 1025 can be reached before the next section is
    // refused.
    require(m_sections.styles.size() + m_sections.layouts.size() <= maxNamedRecords, "there are too many styles");
    // An unknown section thus keeps its tags from reaching the record before it.
    m_within = Within::Other;
    if (const SectionStart start = handlerOf(starts, tag))
        (this->*start)();
}

void SectionParser::beginStyle()
{
    // Stored at once, as styles have no closing tag in the table above; the tags under it fill in
    // the last element.
    m_sections.styles.push_back({.name = m_lines.text(1, maxNameLength)});
    m_within = Within::Style;
}

void SectionParser::readSubsection(std::string_view tag)
{
    // This state is set only after a style was added, so back() has an element.
    if (m_within == Within::Style)
        readStyleSection(tag, m_lines, m_sections.styles.back());
    else if (m_within == Within::Layout)
        readLayoutSection(tag);
    else if (m_within == Within::Frame)
        readFrameSection(tag);
}

void SectionParser::beginLayout()
{
    std::string name = m_lines.text(1, maxNameLength);
    const int flags = m_lines.number().value_or(0);
    // Flags 0xA00 are 0x200 and 0x800: both sides alike, no header on the first page, but a
    // footer.
    m_layout = Layout{.name = std::move(name),
                      .facing = !(flags & SidesAlike),
                      .headerOnFirstPage = !(flags & NoFirstHeader),
                      .footerOnFirstPage = !(flags & NoFirstFooter)};
    // A header or footer announced in an earlier layout must not claim a text of this one.
    m_marginText = nullptr;
    m_within = Within::Layout;
}

void SectionParser::readLayoutSection(std::string_view tag)
{
    static constexpr std::pair<std::string_view, Subsection> subsections[] = {
        {"rght", &SectionParser::readPageSide},  {"lft", &SectionParser::readPageSide},
        {"hrght", &SectionParser::beginHeader},  {"hlft", &SectionParser::beginHeader},
        {"frght", &SectionParser::beginFooter},  {"flft", &SectionParser::beginFooter},
        {"txt", &SectionParser::readMarginText}, {"repfrm", &SectionParser::passRecord},
    };

    if (const Subsection read = handlerOf(subsections, tag))
        (this->*read)(tag);
}

void SectionParser::readPageSide(std::string_view tag)
{
    amipro::readPageSide(m_lines, sideOf(tag));
}

void SectionParser::beginHeader(std::string_view tag)
{
    // Points into m_layout; the number is filled in when the next text turns out not to be empty.
    m_marginText = &sideOf(tag).setup.header;
}

void SectionParser::beginFooter(std::string_view tag)
{
    m_marginText = &sideOf(tag).setup.footer;
}

void SectionParser::readMarginText(std::string_view)
{
    int ahead = 0;
    // Looks ahead without moving, so that a text of line ends alone counts as empty.
    while (peekByte(m_lines.input(), ahead) == '\r' || peekByte(m_lines.input(), ahead) == '\n')
        ++ahead;
    const bool empty = peekByte(m_lines.input(), ahead) == '>';
    const int64_t offset = passText();
    // Each announcement serves for one text, and a further text is passed over. The number is the
    // index in marginTexts, by which the host later opens it: the third text stored gets 2.
    if (int16_t* number = std::exchange(m_marginText, nullptr); number && !empty) {
        *number = narrow<int16_t>(m_sections.marginTexts.size());
        m_sections.marginTexts.push_back(offset);
    }
}

void SectionParser::chooseLayout()
{
    const auto number = m_lines.number();
    require(number.has_value(), "the first page's layout is not named");
    // A positive number is itself the layout's name, so 3 looks for "3". The layout has to be
    // complete by now; if none is found, the document begins without one.
    if (const Layout* layout = findNamed(m_sections.layouts, *number > 0 ? std::to_string(*number) : "Standard"))
        m_sections.firstLayout = *layout;
}

void SectionParser::beginFrame()
{
    constexpr int linesBeforeAnchor = 10;
    // The values stand one to a line: three here, ten passed over, and the anchor on the
    // fourteenth if the flags promise one.
    const auto [page, flags, tableNumber] = m_lines.numbers<3>();
    m_lines.skip(linesBeforeAnchor);
    const auto anchor = flags & HasAnchor ? m_lines.number() : std::nullopt;

    m_within = Within::Frame;
    // Whatever the last frame left unfinished is dropped, so that this one's tags cannot complete
    // it.
    m_frame.reset();
    m_table.reset();
    m_object = {};
    // The order matters where several bits are set: text goes before a picture, and a picture
    // before a table.
    if (flags & HasText) {
        m_frame = flags & Repeats ? Frame{} : Frame{anchor ? Placement::Anchored : Placement::Page, anchor};
    } else if (flags & HasPicture) {
        if (flags & InCell)
            m_object = {Placement::Named};
        else if (anchor || !(flags & Repeats))
            m_object = {anchor ? Placement::Anchored : Placement::Page, anchor};
    } else if ((flags & (IsTable | RunsWithText)) && (flags & Continuation) != Continuation) {
        // Flags 0x100004 are a table that runs with the text, Named if it has no anchor. With
        // 0x4000000 added it is a continuation and no table is begun.
        const Placement placement = anchor                 ? Placement::Anchored
                                    : flags & RunsWithText ? Placement::Named
                                                           : Placement::Page;
        m_table = Table{placement, anchor, tableNumber};
    }
}

void SectionParser::readFrameSection(std::string_view tag)
{
    static constexpr std::pair<std::string_view, Subsection> subsections[] = {
        {"frmlay", &SectionParser::readFrameLayout},
        {"txt", &SectionParser::readFrameText},
        {"isd", &SectionParser::readPicture},
        {"btmap", &SectionParser::passRecord},
    };

    // These tags come first even when a table is open; the table gets the others.
    if (const Subsection read = handlerOf(subsections, tag))
        (this->*read)(tag);
    else if (m_table)
        readTableSection(tag, m_lines, *m_table);
}

void SectionParser::readFrameLayout(std::string_view)
{
    // The same tag can stand under a picture or a table, which have no use for it.
    if (!m_frame)
        return;
    PageSide side;
    amipro::readPageSide(m_lines, side);
    // Only the columns are kept. They have to come before the text, which completes the frame.
    m_frame->columns = side.columns;
}

void SectionParser::readFrameText(std::string_view)
{
    // Passed even if no frame is open, or lines within the text could be taken for tags.
    const int64_t offset = passText();
    if (m_frame) {
        m_frame->textOffset = offset;
        m_sections.frames.push_back(*std::exchange(m_frame, {}));
    }
}

void SectionParser::passRecord(std::string_view)
{
    // The tags below are ignored until the next section, but an open layout is still stored by its
    // closing tag.
    m_within = Within::Other;
}

void SectionParser::readPicture(std::string_view)
{
    constexpr size_t maxPathLength = 79;
    constexpr std::string_view storedPrefix = ".X";

    // Taken out, so a second picture in the same frame starts from the default placement.
    EmbeddedStream object = std::exchange(m_object, {});
    object.name = m_lines.text(2, maxPathLength);
    const std::string extension = m_lines.text(2, 4);
    m_lines.skip(1);
    const auto [spare1, spare2, left, top, right, bottom, scale] = m_lines.numbers<7>();
    const auto scaled = [scale = scale](int64_t length) {
        // Scale 50 makes 1000 into 1000 / 50 * 100 = 2000. A scale of 0, or of 100 and more,
        // leaves the length alone.
        return toWord(scale < 100 && scale != 0 ? length / scale * 100 : length);
    };
    object.width = scaled(int64_t(right) - left);
    // With top 0 the bottom is counted downwards as a negative number: -1440 gives 1440. Otherwise
    // top 100 and bottom 1540 give 1440.
    object.height = scaled(top == 0 ? -int64_t(bottom) : int64_t(bottom) - top);

    if (extension == ".tex") {
        // Still added to the list below, so the objects stay in step with the pictures in the
        // file.
        object.placement = Placement::Ignored;
    } else if (object.name.starts_with(storedPrefix)) {
        // Read once, at the first stored picture. The input is put back afterwards, so the
        // sections go on from here.
        if (!m_pictureIndex)
            m_pictureIndex = readPictureIndex(m_lines.input());
        // The name ".X3" looks for the entry "3".
        if (const auto entry = m_pictureIndex->find(object.name.substr(storedPrefix.size()));
            entry != m_pictureIndex->end()) {
            object.start = entry->second.start;
            object.length = entry->second.length;
        } else {
            object.placement = Placement::Ignored;
        }
        object.source = PictureSource::Stored;
        // The index this object is about to get. ReaderContext lists its sub-streams in the same
        // order, so the number finds the right one.
        object.name = std::to_string(m_sections.objects.size());
    }
    m_sections.objects.push_back(std::move(object));
}

/// Returns where the text began.
int64_t SectionParser::passText()
{
    // The text is scanned later from this offset; here the input just moves past its close.
    const int64_t offset = m_lines.input().position();
    skipToClose(m_lines.input());
    return offset;
}

} // namespace

Sections readSections(ByteReader& in, const FontNumberer& fontNumber)
{
    Sections sections = SectionParser(in).parse();
    // The scanner falls back on these two styles for text that names none, so both have to exist.
    for (const std::string_view name : {bodyTextStyle, tableTextStyle}) {
        if (!findNamed(sections.styles, name))
            sections.styles.push_back(
                {.name = std::string(name), .face = "Times New Roman", .font = {.points = 12}, .alignmentFlags = 1});
    }
    // Runs after the two are added, so that they get font numbers as well. What fontNumber throws
    // ends the reading.
    for (Style& style : sections.styles)
        style.font.number = fontNumber(style.face);
    return sections;
}

} // namespace glancer::amipro
