/*
 * Talks to a document management system through the numbered entries of its library. An object
 * exists only after connect() has found the needed entries and registered the viewer, so the
 * methods call entries without testing them, and the destructor has a registration to end. Answers
 * arrive in zeroed buffers of fixed size and leave as strings.
 */
#include "viewer/core/document_manager.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <climits>

namespace glancer::viewer {

namespace {

using namespace odma;
using IdBuffer = std::array<char, idLength + 1>;

// An entry that a method calls has to be listed here, or a library without it would be called
// through a null pointer.
constexpr Ordinal neededEntries[] = {RegisterOrdinal, UnregisterOrdinal, SelectOrdinal,
                                     OpenOrdinal,     CloseOrdinal,      NewOrdinal,
                                     SaveAsOrdinal,   ActivateOrdinal,   InformationOrdinal};
constexpr const char* newDocumentFormat = "Text";

} // namespace

std::unique_ptr<DocumentManager> DocumentManager::connect(const Path& library, WindowHandle mainWindow)
{
    Module module = Module::load(library);
    if (!std::ranges::all_of(neededEntries, [&](Ordinal each) { return Module::findEntry(module.handle(), each); }))
        return nullptr;
    Handle handle = 0;
    // Registration comes before construction, so a refused handle never reaches the destructor.
    if (module.entry<Register>(RegisterOrdinal)(&handle, version, "Glancer", mainWindow, nullptr) != Success)
        return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<DocumentManager>(new DocumentManager(std::move(module), handle));
}

DocumentManager::DocumentManager(Module library, Handle handle)
    : m_library(std::move(library))
    , m_handle(handle)
{
}

DocumentManager::~DocumentManager()
{
    // The destructor's body runs before the members are destroyed, so the library is still loaded
    // for this call.
    m_library.entry<Unregister>(UnregisterOrdinal)(m_handle);
}

DocumentManager::Answer DocumentManager::select() const
{
    IdBuffer id{};
    uint32_t flags = 0;
    const int status = m_library.entry<Select>(SelectOrdinal)(m_handle, id.data(), &flags);
    // The text is passed on whatever the status, so callers must look at the status before they
    // use it.
    return {status, std::string(fieldText(id))};
}

DocumentManager::Answer DocumentManager::open(const std::string& id) const
{
    std::array<char, PATH_MAX> location{};
    const int status = m_library.entry<Open>(OpenOrdinal)(m_handle, openForViewing, id.c_str(), location.data());
    return {status, std::string(fieldText(location))};
}

bool DocumentManager::close(const std::string& id) const
{
    constexpr int32_t unknown = -1;
    return m_library.entry<Close>(CloseOrdinal)(m_handle, id.c_str(), unknown, unknown, nullptr, 0) == Success;
}

std::optional<std::string> DocumentManager::title(const std::string& id) const
{
    std::array<char, titleBytes> text{};
    const auto ask = m_library.entry<Information>(InformationOrdinal);
    if (ask(m_handle, id.c_str(), titleItem, text.data(), text.size()) != Success)
        return std::nullopt;
    return std::string(fieldText(text));
}

void DocumentManager::launch(const std::string& id) const
{
    m_library.entry<Activate>(ActivateOrdinal)(m_handle, openAction, id.c_str());
}

void DocumentManager::saveAs(const std::string& id) const
{
    saveAs(id.c_str(), nullptr);
}

void DocumentManager::saveAsNewDocument() const
{
    IdBuffer id{};
    // The new id exists only if this call succeeds; without it there is nothing to save under, and
    // the method ends silently.
    if (m_library.entry<New>(NewOrdinal)(m_handle, id.data(), 0, newDocumentFormat, nullptr) == Success)
        saveAs(id.data(), newDocumentFormat);
}

void DocumentManager::saveAs(const char* id, const char* format) const
{
    // The call needs room for a new id, but it is not kept: the open document goes on under the id
    // it had.
    IdBuffer newId{};
    m_library.entry<SaveAs>(SaveAsOrdinal)(m_handle, id, newId.data(), format, nullptr, nullptr);
}

} // namespace glancer::viewer
