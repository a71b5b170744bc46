#include "readers/amipro/sections.h"

#include "platform/text.h"
#include "readers/amipro/style_sections.h"
#include "readers/amipro/table_sections.h"

#include <map>

namespace glancer::amipro {

namespace {

/// Styles and layouts are searched for each paragraph and page. No real document comes near.
constexpr size_t maxNamedRecords = 1024;

enum SideFlag { BalancesColumns = 1, RulesColumns = 2 };
enum LayoutFlag { SidesAlike = 0x200, NoFirstHeader = 0x800, NoFirstFooter = 0x1000 };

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

struct Extent {
    int32_t start;
    int32_t length;
};

using PictureIndex = std::map<std::string, Extent, std::less<>>;

/// The file ends with the offset of its [Embedded] section, whose lines read "3 .bmp 5120 2048 ...".
PictureIndex readPictureIndex(ByteReader& in)
{
    constexpr int trailerBytes = 10;
    constexpr int tagLineBytes = 12;
    constexpr size_t extensionBytes = 6;

    const int64_t resume = in.position();
    const int64_t end = std::max<int64_t>(in.size() - trailerBytes, 0);
    in.seek(end);
    const int64_t offset = leadingNumber(in.text(in.remaining())).value_or(end);
    PictureIndex index;
    if (offset >= 0 && offset < end - tagLineBytes) {
        in.seek(offset + tagLineBytes);
        for (const std::string_view line : lines(asText(in.take(end - in.position())))) {
            const std::string_view word = line.substr(0, line.find(' '));
            const auto [start, length] = numbersOf<2>(line.substr(std::min(word.size() + extensionBytes, line.size())));
            if (start > 0 && length > 0 && int64_t(start) + length <= in.size())
                index.emplace(word, Extent{start, length});
        }
    }
    in.seek(resume);
    return index;
}

/// [rght], [lft] and [frmlay].
void readPageSide(SectionLines& lines, PageSide& side)
{
    const auto [height, width, unit, left, bottom, marginUnit, top, right, flags] = lines.numbers<9>();
    const int count = lines.numbers<6>().back();
    side.setup.width = toWord(width);
    side.setup.height = toWord(height);
    side.setup.margins = {toWord(left), toWord(top), toWord(right), toWord(bottom)};
    side.columns = {};

    int32_t previousEnd = 0;
    for (int column = 0; column < std::min(count, INT16_MAX); ++column) {
        const auto start = lines.number();
        if (!start)
            break;
        const int32_t end = lines.number().value_or(0);
        Ruler ruler = readRuler([&] { return lines.number(); });
        std::erase_if(ruler, [&](const TabStop& tab) { return tab.position >= end; });
        if (column == 0)
            side.ruler = std::move(ruler);
        else
            side.columns = {
                .count = int16_t(column + 1),
                .flags = uint8_t((flags & BalancesColumns ? Balanced : 0) | (flags & RulesColumns ? RuleBetween : 0)),
                .gap = toWord(int64_t(*start) - previousEnd)};
        previousEnd = end;
    }
}

class SectionParser {
public:
    explicit SectionParser(ByteReader& in)
        : m_lines(in)
    {
    }

    Sections parse();

private:
    void beginSection(std::string_view tag);
    void readSubsection(std::string_view tag);
    void beginLayout();
    void readLayoutSection(std::string_view tag);
    void readMarginText();
    void chooseLayout();
    void beginFrame();
    void readFrameSection(std::string_view tag);
    void readPicture();
    int64_t passText();

    enum class Within { Other, Style, Layout, Frame };

    SectionLines m_lines;
    Sections m_sections;
    Within m_within = Within::Other;
    std::optional<PictureIndex> m_pictureIndex;

    // Records that count only once they are complete.
    std::optional<Layout> m_layout;
    std::optional<Frame> m_frame;
    std::optional<Table> m_table;
    EmbeddedStream m_object;
    /// Which of the layout's headers and footers the next text is.
    int16_t* m_marginText = nullptr;
};

Sections SectionParser::parse()
{
    while (const auto tag = m_lines.nextTag()) {
        if (tag->depth == 0 && tag->name == "edoc")
            break;
        if (tag->name == "elay" && m_layout) {
            m_sections.layouts.push_back(*std::exchange(m_layout, {}));
            m_within = Within::Other;
        } else if (tag->name == "tble" && m_table) {
            m_sections.tables.push_back(*std::exchange(m_table, {}));
        } else if (tag->depth == 0) {
            beginSection(tag->name);
        } else {
            readSubsection(tag->name);
        }
    }
    m_sections.bodyOffset = m_lines.input().position();
    return std::move(m_sections);
}

void SectionParser::beginSection(std::string_view tag)
{
    require(m_sections.styles.size() + m_sections.layouts.size() <= maxNamedRecords, "there are too many styles");
    m_within = Within::Other;
    if (tag == "tag") {
        m_sections.styles.push_back({.name = m_lines.text(1, maxNameLength)});
        m_within = Within::Style;
    } else if (tag == "lay") {
        beginLayout();
    } else if (tag == "frm") {
        beginFrame();
    } else if (tag == "l1") {
        chooseLayout();
    }
}

void SectionParser::readSubsection(std::string_view tag)
{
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
    m_layout = Layout{.name = std::move(name),
                      .facing = !(flags & SidesAlike),
                      .headerOnFirstPage = !(flags & NoFirstHeader),
                      .footerOnFirstPage = !(flags & NoFirstFooter)};
    m_marginText = nullptr;
    m_within = Within::Layout;
}

void SectionParser::readLayoutSection(std::string_view tag)
{
    PageSide& side = tag.ends_with("lft") ? m_layout->left : m_layout->right;
    if (tag == "rght" || tag == "lft")
        readPageSide(m_lines, side);
    else if (tag == "hrght" || tag == "hlft")
        m_marginText = &side.setup.header;
    else if (tag == "frght" || tag == "flft")
        m_marginText = &side.setup.footer;
    else if (tag == "txt")
        readMarginText();
    else if (tag == "repfrm")
        m_within = Within::Other;
}

void SectionParser::readMarginText()
{
    int ahead = 0;
    while (peekByte(m_lines.input(), ahead) == '\r' || peekByte(m_lines.input(), ahead) == '\n')
        ++ahead;
    const bool empty = peekByte(m_lines.input(), ahead) == '>';
    const int64_t offset = passText();
    if (int16_t* number = std::exchange(m_marginText, nullptr); number && !empty) {
        *number = narrow<int16_t>(m_sections.marginTexts.size());
        m_sections.marginTexts.push_back(offset);
    }
}

void SectionParser::chooseLayout()
{
    const auto number = m_lines.number();
    require(number.has_value(), "the first page's layout is not named");
    if (const Layout* layout = findNamed(m_sections.layouts, *number > 0 ? std::to_string(*number) : "Standard"))
        m_sections.firstLayout = *layout;
}

void SectionParser::beginFrame()
{
    constexpr int linesBeforeAnchor = 10;
    const auto [page, flags, tableNumber] = m_lines.numbers<3>();
    m_lines.skip(linesBeforeAnchor);
    const auto anchor = flags & HasAnchor ? m_lines.number() : std::nullopt;

    m_within = Within::Frame;
    m_frame.reset();
    m_table.reset();
    m_object = {};
    if (flags & HasText) {
        m_frame = flags & Repeats ? Frame{} : Frame{anchor ? Placement::Anchored : Placement::Page, anchor};
    } else if (flags & HasPicture) {
        if (flags & InCell)
            m_object = {Placement::Named};
        else if (anchor || !(flags & Repeats))
            m_object = {anchor ? Placement::Anchored : Placement::Page, anchor};
    } else if ((flags & (IsTable | RunsWithText)) && (flags & Continuation) != Continuation) {
        const Placement placement = anchor                 ? Placement::Anchored
                                    : flags & RunsWithText ? Placement::Named
                                                           : Placement::Page;
        m_table = Table{placement, anchor, tableNumber};
    }
}

void SectionParser::readFrameSection(std::string_view tag)
{
    if (tag == "frmlay" && m_frame) {
        PageSide side;
        readPageSide(m_lines, side);
        m_frame->columns = side.columns;
    } else if (tag == "txt") {
        const int64_t offset = passText();
        if (m_frame) {
            m_frame->textOffset = offset;
            m_sections.frames.push_back(*std::exchange(m_frame, {}));
        }
    } else if (tag == "isd") {
        readPicture();
    } else if (tag == "btmap") {
        m_within = Within::Other;
    } else if (m_table) {
        readTableSection(tag, m_lines, *m_table);
    }
}

void SectionParser::readPicture()
{
    constexpr size_t maxPathLength = 79;
    constexpr std::string_view storedPrefix = ".X";

    EmbeddedStream object = std::exchange(m_object, {});
    object.name = m_lines.text(2, maxPathLength);
    const std::string extension = m_lines.text(2, 4);
    m_lines.skip(1);
    const auto [spare1, spare2, left, top, right, bottom, scale] = m_lines.numbers<7>();
    const auto scaled = [scale = scale](int64_t length) {
        return toWord(scale < 100 && scale != 0 ? length / scale * 100 : length);
    };
    object.width = scaled(int64_t(right) - left);
    object.height = scaled(top == 0 ? -int64_t(bottom) : int64_t(bottom) - top);

    if (extension == ".tex") {
        object.placement = Placement::Ignored;
    } else if (object.name.starts_with(storedPrefix)) {
        if (!m_pictureIndex)
            m_pictureIndex = readPictureIndex(m_lines.input());
        if (const auto entry = m_pictureIndex->find(object.name.substr(storedPrefix.size()));
            entry != m_pictureIndex->end()) {
            object.start = entry->second.start;
            object.length = entry->second.length;
        } else {
            object.placement = Placement::Ignored;
        }
        object.source = PictureSource::Stored;
        object.name = std::to_string(m_sections.objects.size());
    }
    m_sections.objects.push_back(std::move(object));
}

/// Returns where the text began.
int64_t SectionParser::passText()
{
    const int64_t offset = m_lines.input().position();
    skipToClose(m_lines.input());
    return offset;
}

} // namespace

Ruler readRuler(const std::function<std::optional<int32_t>()>& nextNumber)
{
    constexpr size_t maxTabs = 20;
    // The higher bits of a type choose the leader.
    constexpr TabKind kinds[8] = {TabKind::Left, TabKind::Left, TabKind::Center, TabKind::Right, TabKind::Decimal};

    Ruler ruler;
    for (int count = nextNumber().value_or(0); count > 0; --count) {
        const auto type = nextNumber();
        const auto position = nextNumber();
        if (!type || !position)
            break;
        if (ruler.size() < maxTabs)
            ruler.push_back({kinds[*type & 7], toWord(*position)});
    }
    return ruler;
}

Sections readSections(ByteReader& in, const FontNumberer& fontNumber)
{
    Sections sections = SectionParser(in).parse();
    for (const std::string_view name : {bodyTextStyle, tableTextStyle}) {
        if (!findNamed(sections.styles, name))
            sections.styles.push_back(
                {.name = std::string(name), .face = "Times New Roman", .font = {.points = 12}, .alignmentFlags = 1});
    }
    for (Style& style : sections.styles)
        style.font.number = fontNumber(style.face);
    return sections;
}

} // namespace glancer::amipro
