/*
 * Pours the document's blocks down columns and pages: run visits the blocks in order, and each
 * either places boxes or changes the state that later ones meet. Pages open lazily. openPage does
 * nothing while one is open, and closePage only marks it closed, so the next thing placed starts
 * another. m_y is where the next box goes, m_columnsTop where the present columns begin, and
 * m_lowest how far down the longest of them reaches. makeRoom moves on through columns and then
 * pages, while place cuts up boxes that do not fit.
 */
#include "display/document/paginator.h"

namespace glancer::document {

namespace {

constexpr double narrowestText = 720;
constexpr int smallestPage = 1440;
/// From the paper's edge to a header or footer, where the margin has room; and the least on either side of one.
constexpr double marginTextInset = 720;
constexpr double marginTextClearance = 120;

/// What margins leave of a page, however wild they are.
QRectF textAreaOf(const PageSetup& setup)
{
    // The start margin wins over the end one, and negative margins count as none. A whole of 12240
    // with 1440 on both sides leaves 9360; with 20000 before, the start is held at 11520 and 720
    // is left. The clamp needs a whole of at least narrowestText, which the smallestPage check
    // ensures for page changes.
    const auto span = [](double whole, double before, double after) {
        const double start = std::clamp(before, 0.0, whole - narrowestText);
        return std::pair(start, std::max(whole - start - std::max(after, 0.0), narrowestText));
    };
    const auto [left, width] = span(setup.width, setup.margins.left, setup.margins.right);
    const auto [top, height] = span(setup.height, setup.margins.top, setup.margins.bottom);
    return {left, top, width, height};
}

class Paginator {
public:
    Paginator(Materials& materials, Typesetter& typesetter, const ViewerOptions& options)
        : m_materials(materials)
        , m_typesetter(typesetter)
        , m_options(options)
    {
    }

    std::vector<Page> run();

    void operator()(const Paragraph& paragraph);
    void operator()(const Table& table);
    void operator()(Break kind);
    void operator()(Columns columns);
    void operator()(const PageChange& change);
    void operator()(const MarginTextChange& change);

private:
    std::span<PageSetup> setupsFor(Pages pages);
    void openPage();
    void closePage();
    MarginText placeMarginText(FieldKind kind, int number);
    void closeColumns();
    void nextColumn();
    Columns columns() const;
    QRectF columnRect(int index) const;
    QSizeF room();
    void makeRoom(double height);
    void place(Box box);

    Materials& m_materials;
    Typesetter& m_typesetter;
    const ViewerOptions& m_options;

    std::vector<Page> m_pages;
    /// Of left and right pages. A page takes its own when the first thing is put on it.
    std::array<PageSetup, 2> m_setups;
    // Heights by margin text number, so that a text repeated on many pages is set only once to
    // measure it.
    std::map<int, double> m_marginTextHeights;
    bool m_pageOpen = false;
    QRectF m_area;

    /// A frame's columns lie over the body's.
    std::vector<Columns> m_columns;
    int m_column = 0;
    double m_columnsTop = 0;
    double m_y = 0;
    double m_lowest = 0;
};

std::vector<Page> Paginator::run()
{
    for (const Block& block : m_materials.document.body)
        std::visit(*this, block.content);
    // A body that places nothing still gives one page.
    if (m_pages.empty())
        openPage();
    // Draws the rules between the last page's columns, which nothing else would do.
    closePage();
    return std::move(m_pages);
}

void Paginator::operator()(const Paragraph& paragraph)
{
    // Before it is set, so that its fields know their page.
    const Typeface& face = m_materials.typefaces[paragraph.endFormat];
    // Only an estimate, of one line in the paragraph's end format. place checks again with the
    // height of the real first line.
    makeRoom(paragraph.format.spaceAbove + face.ascent() + face.descent());
    place(m_typesetter.paragraph(paragraph, room()));
}

void Paginator::operator()(const Table& table)
{
    // On paper there is no scrolling sideways, so a table may take the right margin but no more.
    QSizeF space = room();
    // With several columns a wider table would run into its neighbour, so there it keeps to the
    // column's width.
    if (columns().count == 1)
        space.setWidth(std::max(space.width(), m_pages.back().rect.width() - m_area.left() - Layout::border));
    for (Box& row : m_typesetter.rows(table, space, true)) {
        // A row that a whole page could hold moves on undivided. A higher one starts where it is
        // and is cut by place.
        if (row.height <= m_area.height())
            makeRoom(row.height);
        place(std::move(row));
    }
}

void Paginator::operator()(Break kind)
{
    // Opening first makes a page break count even where nothing was placed: two in a row leave a
    // blank page between them.
    openPage();
    if (kind == Break::Page)
        closePage();
    else if (kind == Break::Column && columns().count > 1)
        nextColumn();
    else
        m_y += breakGap;
}

void Paginator::operator()(Columns columns)
{
    // The rules and the lowest point belong to the old columns, so they must be settled before the
    // stack changes.
    closeColumns();
    if (columns.count > 1)
        m_columns.push_back(columns);
    else if (!m_columns.empty())
        m_columns.pop_back();
}

void Paginator::operator()(const PageChange& change)
{
    PageSetup setup = change.setup;
    // A page too small to set text on falls back to the default size and margins but keeps its
    // header and footer.
    if (std::min(setup.width, setup.height) < smallestPage)
        setup = {.header = setup.header, .footer = setup.footer};
    // Until a page exists, a change applies to both left and right pages, whatever it asks for. An
    // open page keeps its setup; changes show from the next one.
    std::ranges::fill(setupsFor(m_pages.empty() ? Pages::All : change.pages), setup);
}

void Paginator::operator()(const MarginTextChange& change)
{
    for (PageSetup& setup : setupsFor(change.pages))
        (change.kind == FieldKind::Header ? setup.header : setup.footer) = change.number;
}

std::span<PageSetup> Paginator::setupsFor(Pages pages)
{
    return pages >= Pages::All ? std::span<PageSetup>(m_setups) : std::span(m_setups).subspan(size_t(pages), 1);
}

void Paginator::openPage()
{
    if (std::exchange(m_pageOpen, true))
        return;
    m_pages.emplace_back();
    // The new page is already counted here, so page 1 takes the setup at index 1 and page 2 the
    // one at index 0.
    const PageSetup& setup = m_setups[m_pages.size() % 2];
    m_pages.back().rect = QRectF(0, 0, setup.width, setup.height);
    m_area = textAreaOf(setup);
    // The header is placed first, and both may shrink m_area, so m_y can be set from its top only
    // after this.
    m_pages.back().marginTexts = {placeMarginText(FieldKind::Header, setup.header),
                                  placeMarginText(FieldKind::Footer, setup.footer)};
    m_typesetter.setPage(int(m_pages.size()));
    m_column = 0;
    m_y = m_lowest = m_columnsTop = m_area.top();
}

void Paginator::closePage()
{
    // Must come before the flag is cleared, as closeColumns does nothing without an open page.
    closeColumns();
    m_pageOpen = false;
}

/// One that is too high for its margin takes room from the text.
MarginText Paginator::placeMarginText(FieldKind kind, int number)
{
    const auto text = m_materials.document.marginTexts.find(number);
    if (!m_options.wpHeadersFooters || text == m_materials.document.marginTexts.end())
        return {};
    const QSizeF most(m_area.width(), m_area.height() / 3);
    const auto [known, isNew] = m_marginTextHeights.try_emplace(number);
    if (isNew)
        known->second = Typesetter(m_materials, m_options.wpShowPictures).marginText(text->second, most).height;

    // The height was measured on the first page that used the text, and this page may have less
    // room, so it is capped again.
    const double height = std::min(known->second, most.height());
    const double pageHeight = m_pages.back().rect.height();
    const double margin = kind == FieldKind::Header ? m_area.top() : pageHeight - m_area.bottom();
    // With a margin of 1440, a text 300 high sits 720 from the edge and takes nothing from the
    // body. One 1500 high sits 120 from the edge and takes 120 + 1500 + 120 - 1440 = 300.
    const double inset = std::clamp(margin - height - marginTextClearance, marginTextClearance, marginTextInset);
    const double taken = std::clamp(inset + height + marginTextClearance - margin, 0.0, most.height());
    const QRectF rect(m_area.left(), kind == FieldKind::Header ? inset : pageHeight - inset - height, m_area.width(),
                      height);
    m_area -= kind == FieldKind::Header ? QMarginsF(0, taken, 0, 0) : QMarginsF(0, 0, 0, taken);
    return {&text->second, rect};
}

/// Whatever comes next begins below the longest of them.
void Paginator::closeColumns()
{
    if (!m_pageOpen)
        return;
    for (int i = 1; i <= m_column && (columns().flags & RuleBetween); ++i) {
        const double x = (columnRect(i - 1).right() + columnRect(i).left()) / 2;
        m_pages.back().rules.emplace_back(x, m_columnsTop, x, m_lowest);
    }
    m_column = 0;
    m_y = m_columnsTop = m_lowest;
}

void Paginator::nextColumn()
{
    if (m_column + 1 < columns().count) {
        ++m_column;
        m_y = m_columnsTop;
    } else {
        // Opens no page itself, so a column break at the very end leaves no blank page behind.
        closePage();
    }
}

Columns Paginator::columns() const
{
    Columns columns = m_options.wpMultiColumns && !m_columns.empty() ? m_columns.back() : Columns{};
    // An area 3000 wide holds at most four columns, and their gap is then held to 375, half of one
    // column's share, so no column vanishes.
    columns.count = int16_t(std::min<double>(columns.count, std::max(m_area.width() / narrowestText, 1.0)));
    columns.gap = int16_t(std::clamp<double>(columns.gap, 0, m_area.width() / columns.count / 2));
    return columns;
}

QRectF Paginator::columnRect(int index) const
{
    const auto [count, flags, gap] = columns();
    // Two columns with a gap of 360 in an area 9360 wide have a step of 4860 and a width of 4500,
    // and the second ends exactly at the right edge.
    const double step = (m_area.width() + gap) / count;
    return {m_area.left() + index * step, m_area.top(), step - gap, m_area.height()};
}

QSizeF Paginator::room()
{
    openPage();
    return columnRect(m_column).size();
}

/// The top of a page takes anything.
void Paginator::makeRoom(double height)
{
    // Columns that begin partway down a page may all be passed over before a new page is opened.
    // The loop ends there, because m_y is then at the top.
    for (openPage(); m_y + height > m_area.bottom() && m_y > m_area.top(); openPage())
        nextColumn();
}

void Paginator::place(Box box)
{
    // Every round must shorten the box, even where not one line fits, or the loop would not end.
    while (box.height > 0) {
        makeRoom(box.firstLineBottom());
        Box top = box.takeTop(m_area.bottom() - m_y);
        // Taken only after makeRoom, which may have changed the column, the page and m_y.
        const QPointF origin(columnRect(m_column).left(), m_y);
        // A box too high even for a whole page would otherwise push m_y, and with it the rules,
        // below the text area.
        m_y = std::min(m_y + top.height, m_area.bottom());
        m_lowest = std::max(m_lowest, m_y);
        m_pages.back().boxes.push_back({origin, std::move(top)});
    }
}

} // namespace

std::vector<Page> paginate(Materials& materials, Typesetter& typesetter, const ViewerOptions& options)
{
    return Paginator(materials, typesetter, options).run();
}

} // namespace glancer::document
