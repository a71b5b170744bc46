// Opening a document in the engine, and what the engine reports back.

#include "viewer/view.h"

#include "platform/text.h"
#include "viewer/reports.h"

#include <QVBoxLayout>

namespace glancer::viewer {

namespace {
constexpr int fullyLoaded = 100;      ///< percent
constexpr uintptr_t soleFunction = 1; ///< of VAPIN_COMMAND and VAPIN_TITLE
} // namespace

// The document and the context are kept as references, so both have to outlive the view. The
// engine is created later, in open().
CGLView::CGLView(CGLDoc& document, ViewContext& context, std::function<void()> onChange)
    : m_document(document)
    , m_context(context)
    , m_onChange(std::move(onChange))
{
    setFocusPolicy(Qt::StrongFocus);
    (new QVBoxLayout(this))->setContentsMargins({});
}

void CGLView::open()
{
    // Throws if the window cannot be made. The engine gets its place and is shown before it is
    // asked to open anything.
    m_engine = orThrow(ui::createWindow(vapi::windowClass, this), faults::noEngineWindow);
    layout()->addWidget(m_engine);
    m_engine->setGeometry(rect());
    m_engine->show();

    // The request lives on the stack and its pointers lead into the document's data. sourcePath is
    // set only for a document that keeps its source.
    OpenRequest opening{.path = m_document.file->path().c_str(),
                        .detection = &m_document.detection,
                        .viewAsText = m_document.viewAsText,
                        .sourcePath = m_document.keptSource ? m_document.keptSource->path().c_str() : nullptr};
    request(VAPI_DOCUMENT, vapi::Open, &opening);
    // Done after the request, so the engine gets the detection record with its name unchanged.
    if (m_document.viewAsText)
        markAsUnformatted();
    // The view may have had the focus before the engine opened; it is passed on now.
    if (window()->focusWidget() == this)
        focusEngine();
    m_onChange();
}

void CGLView::markAsUnformatted()
{
    auto& field = m_document.detection.longName;
    const std::string name = std::string(fieldText(field)) + " - " + resources().text(qbres::Unformatted);
    // Strictly less, to leave a byte for the closing zero: a field of 40 bytes takes 39
    // characters. A longer name stays unmarked.
    if (name.size() < sizeof field)
        copyText(field, name);
}

void CGLView::focusEngine()
{
    WindowHandle target = nullptr;
    // The engine chooses the window. If it fills in none, the focus stays where it is.
    request(VAPI_DOCUMENT, vapi::GetFocusWindow, &target);
    if (target)
        target->setFocus();
}

QString CGLView::caption() const
{
    // While loading, the percentage takes the place of the sheet's name, as in "LETTER2 (40%)".
    if (m_percentLoaded)
        return m_document.title + QString(" (%1%)").arg(*m_percentLoaded);
    return m_sheetName ? m_document.title + " - " + *m_sheetName : m_document.title;
}

QString CGLView::pageCounter() const
{
    return resources().format(qbres::PageCounter, m_page, m_pageCount);
}

void CGLView::setSheetName(std::string_view name)
{
    // A document known to be a single page gets no sheet name in its caption.
    if (m_page != 1 || m_pageCount != 1)
        m_sheetName = ui::toQt(name);
}

void CGLView::refreshSheetName()
{
    SheetName sheet;
    // Asks only if a name was given before, so a document without sheets is left alone. If the
    // engine does not answer, the old name stays.
    if (m_sheetName && request(VAPI_SHEET, vapi::GetSheetName, &sheet)) {
        setSheetName(fieldText(sheet.name));
        m_onChange();
    }
}

// Returns 1 for a message that was handled. Of the rest only VAPIN_RESERVED gives 1 too; a command
// or title with another function number gives 0.
intptr_t CGLView::receive(const Message& message)
{
    if (message.id == VAPIN_GETOPTIONS)
        *message.record<ViewerOptions>() = m_context.options;
    else if (message.id == VAPIN_COMMAND && message.wParam == soleFunction)
        m_context.postCommand(uint16_t(message.lParam)); // posted, since it may close the window that sent it
    else if (message.id == VAPIN_VIEWMEMBER)
        viewMember(*message.record<ExtractedMember>());
    else if (takeNotice(message))
        m_onChange();
    else
        return message.id == VAPIN_RESERVED;
    return 1;
}

void CGLView::viewMember(const ExtractedMember& member)
{
    m_context.postRequest(DocumentRequest::ofMember(member.path, member.title));
}

bool CGLView::takeNotice(const Message& message)
{
    const int low = uint16_t(message.lParam);
    if (message.id == VAPIN_PROGRESS && message.wParam == vapi::PercentLoaded) {
        // Once set, loaded stays set: 100 followed by 40 brings the percentage back into the
        // caption, but the document still counts as loaded.
        m_document.loaded |= low >= fullyLoaded;
        m_percentLoaded = low < fullyLoaded ? std::optional(low) : std::nullopt;
    } else if (message.id == VAPIN_PROGRESS && message.wParam == vapi::PageCounter) {
        m_page = low;
        // The page is in the low 16 bits and the count in the next 16: 0x000A0003 is page 3 of 10.
        m_pageCount = uint16_t(message.lParam >> 16);
    } else if (message.id == VAPIN_TITLE && message.wParam == soleFunction) {
        setSheetName(message.record<const char>());
    } else {
        return false;
    }
    return true;
}

} // namespace glancer::viewer
