// The file dialog, with conversion, encapsulation and the search for applications added to it.

#include "launch/core/settings.h"
#include "launch/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui/application.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>

namespace glancer::launch {

namespace {

constexpr std::string_view directoryKey = "TrgDir";
constexpr std::string_view encodingKey = "Encoding";
constexpr std::string_view compressionKey = "Compression";

// Puts a page of extra controls under those of Qt's own dialog. Besides accepting and rejecting,
// it can end with SearchButton as its result, which chooseFile takes as the wish to search.
class FileDialog final : public QFileDialog, public Receiver {
public:
    FileDialog(const WindowSession& session, const FileRequest& request)
        : QFileDialog(session.owner())
        , m_request(request)
        , m_options(ui::Resources(dialogTemplates()), FileOptionsPage)
    {
        // The desktop's own dialog takes no further controls.
        setOptions(DontUseNativeDialog | DontConfirmOverwrite | DontResolveSymlinks | HideNameFilterDetails);
        setWindowTitle(request.title);
        setAcceptMode(request.open ? AcceptOpen : AcceptSave);
        setFileMode(request.open ? ExistingFile : AnyFile);
        // The patterns come from the string that request.filter names; chooseFile has already made
        // sure that it is not empty.
        setNameFilters(session.resources().nameFilters(request.filter));
        if (const std::string last = setting(saveSection, directoryKey); !request.open && isDirectory(last))
            setDirectory(ui::toQt(last));

        // Qt's own dialog, unlike the desktop's, arranges its widgets in a grid. With another kind
        // of layout this cast would throw std::bad_cast.
        auto& grid = dynamic_cast<QGridLayout&>(*layout());
        m_options.layout()->setContentsMargins({});
        // The row count is one past the last row, so the page gets a new row at the bottom, as
        // wide as the whole grid.
        grid.addWidget(&m_options, grid.rowCount(), 0, 1, grid.columnCount());
        grid.setColumnMinimumWidth(0, m_options.control(EncodingLabel)->sizeHint().width());
        offerConversions(session);
        offerEncapsulation(session.resources());
        m_options.enableControl(SearchButton, request.searchAllowed && !classCode(request.documentClass).empty());
        m_options.onClick(SearchButton, [this] { done(SearchButton); });

        // Comes after the boxes are filled, because the name depends on what they show, and before
        // the handlers are connected. The name field and m_proposal are both still empty here, so
        // the first proposal goes through.
        proposeName();
        m_options.on(ConversionBox, ui::Notice::SelectionChanged, [this] { proposeName(); });
        m_options.on(EncodingBox, ui::Notice::SelectionChanged, [this] { proposeName(); });
        m_options.onClick(CompressionBox, [this] { proposeName(); });
    }

    Path path() const { return ui::chosenFile(*this); }

    /// WM_COMMAND presses OK, Cancel or Search.
    intptr_t receive(const Message& message) override
    {
        // The result is 1 for a press that was carried out and 0 for anything else, including
        // Search while its button is disabled.
        if (message.id != WM_COMMAND)
            return 0;
        const int control = commandedControl(message);
        if (control == ui::IDOK)
            accept();
        else if (control == ui::IDCANCEL)
            reject();
        else if (control == SearchButton && m_options.control(SearchButton)->isEnabled())
            done(SearchButton);
        else
            return 0;
        return 1;
    }

    Treatment treatment() const
    {
        // Item 0 of the box is NoConversion, so the converters start at item 1: item 3 means
        // m_converters[2], and item 0 gives -1 and with it an empty id.
        const int converter = m_options.currentItem(ConversionBox) - 1;
        // The number of the item is cast straight to Encoding, so the strings in
        // offerEncapsulation must stay in the order of that type. A negative item counts as 0.
        return {converter < 0 ? "" : std::string(fieldText(m_converters[converter].id)),
                m_options.isChecked(CompressionBox), Encoding(std::max(m_options.currentItem(EncodingBox), 0))};
    }

    // Stores only what the user could choose in this dialog. A box that was disabled would
    // otherwise overwrite the choice remembered from an earlier one.
    void storeChoices() const
    {
        if (!m_request.open)
            storeSetting(saveSection, directoryKey, path().parent_path().native());
        if (!m_converters.empty())
            storeSetting(saveSection, conversionKey(), std::to_string(m_options.currentItem(ConversionBox)));
        if (!m_request.searchAllowed) {
            storeSetting(saveSection, encodingKey, std::to_string(m_options.currentItem(EncodingBox)));
            storeSetting(saveSection, compressionKey, std::to_string(m_options.isChecked(CompressionBox)));
        }
    }

private:
    // Each document class remembers its own conversion, since the list of converters differs
    // between classes: class 2 uses the key Conversion2.
    std::string conversionKey() const { return fmt::format("Conversion{}", int(m_request.documentClass)); }

    void fill(int box, const QStringList& items, std::string_view key)
    {
        const int stored = numericSetting(saveSection, key);
        m_options.setItems(box, items);
        // The setting is a position in the list, and the list may have become shorter since. With
        // three items a stored 2 is selected, while a stored 3 or a negative number falls back to
        // item 0.
        m_options.setCurrentItem(box, stored > 0 && stored < items.size() ? stored : 0);
    }

    void offerConversions(const WindowSession& session)
    {
        // If no conversion is offered, m_converters stays empty. The box then shows NoConversion
        // alone and is disabled together with its label.
        if (m_request.conversionOffered)
            m_converters = session.targetConverters(m_request.documentClass);
        QStringList names{session.resources().string(NoConversion)};
        for (const ConverterListEntry& converter : m_converters)
            names.append(ui::toQt(fieldText(converter.name)));
        fill(ConversionBox, names, conversionKey());
        for (const int id : {ConversionLabel, ConversionBox})
            m_options.enableControl(id, !m_converters.empty());
    }

    void offerEncapsulation(const ui::Resources& strings)
    {
        for (const int id : {EncodingLabel, EncodingBox, CompressionBox})
            m_options.enableControl(id, !m_request.searchAllowed);
        // When applications can be searched for, the encoding box stays empty and the stored
        // settings are not read.
        if (m_request.searchAllowed)
            return;
        fill(EncodingBox, {strings.string(NoEncoding), strings.string(BinHexName), strings.string(UuencodeName)},
             encodingKey);
        m_options.setChecked(CompressionBox, numericSetting(saveSection, compressionKey));
    }

    /// The name follows the choices until the user gives one of their own.
    void proposeName()
    {
        // fileNameEdit, like listView below, is an object name inside Qt's dialog and not part of
        // its interface. Where a widget of that name is not found, the step that needs it is
        // skipped.
        auto* edit = findChild<QLineEdit*>("fileNameEdit");
        // A text that differs from the last proposal was typed or picked by the user and is left
        // alone.
        if (!edit || m_request.document.empty() || edit->text() != m_proposal)
            return;
        // Treatments change the name only when saving; a file to open keeps the name it has. The
        // proposal is kept for the comparison above on the next call.
        m_proposal = ui::toQt(treatedName(m_request.document, m_request.open ? Treatment() : treatment()).native());
        edit->setText(m_proposal);
        edit->selectAll();
        // The list keeps the file of the former name selected while the name field lacks the focus, and a selected
        // file is the one chosen.
        if (auto* files = findChild<QAbstractItemView*>("listView"))
            files->clearSelection();
    }

    // Held by reference, so the request must outlive the dialog, as it does in chooseFile.
    const FileRequest& m_request;
    ui::Page m_options;
    std::vector<ConverterListEntry> m_converters;
    QString m_proposal;
};

} // namespace

std::optional<FileChoice> chooseFile(const WindowSession& session, const FileRequest& request)
{
    // Without a filter string there is nothing to offer, and the caller sees the same result as
    // after a cancel.
    if (session.text(request.filter).empty())
        return std::nullopt;
    FileDialog dialog(session, request);
    int result = dialog.exec();
    // A search that gives nothing brings back the same dialog with its choices intact. One that
    // succeeds returns at once, without storing the choices and without the lookup below, because
    // searchForApplication has already filled in the index and the format.
    for (; result == SearchButton; result = dialog.exec()) {
        if (auto found = searchForApplication(session, request.documentClass))
            return found;
    }
    if (result != QDialog::Accepted)
        return std::nullopt;

    dialog.storeChoices();
    FileChoice choice{dialog.path(), dialog.treatment()};
    const auto known = findKnown(request.documentClass, choice.path, LetterCase::Ignored);
    // The index has a meaning only for a program that is being opened. A known application's own
    // target format, if it has one, takes precedence over the conversion selected in the dialog.
    if (known && request.open && request.searchAllowed) {
        choice.knownIndex = known->index;
        if (!known->targetId.empty())
            choice.treatment.targetId = known->targetId;
    }
    return choice;
}

} // namespace glancer::launch
