/*
 * Wraps the C calls of the setup script in functions that take and return C++ strings. Text coming
 * back passes through fetch(), which asks for the size first, while numbers and flags are written
 * as text through setSymbol(). Messages are looked up by findText() and filled in by formatText(),
 * which stops the setup over a missing text.
 */
#include "netsuite/installer/core/script.h"

#include "netsuite/installer/core/texts.h"

namespace glancer::installer {

namespace {

/// Asks a service for the length of its text, and then for the text.
std::string fetch(auto service, auto... keys)
{
    std::string text(size_t(service(keys..., nullptr, 0)), '\0');
    // The size passed leaves room for the terminator, for which a std::string keeps a place behind
    // its last character.
    service(keys..., text.data(), int32_t(text.size() + 1));
    return text;
}

} // namespace

std::string symbol(const std::string& name)
{
    return fetch(CBGETSYMBOLVALUE, name.c_str());
}

int64_t numberIn(const std::string& name)
{
    return numberFrom(symbol(name));
}

void setSymbol(const std::string& name, const std::string& text)
{
    StepSetSymbol(name.c_str(), text.c_str());
}

void setNumber(const std::string& name, int64_t number)
{
    setSymbol(name, std::to_string(number));
}

void setYesOrNo(const std::string& name, bool yes)
{
    setSymbol(name, yes ? "yes" : "no");
}

std::string listItem(const std::string& list, int64_t index)
{
    // An index beyond 16 bits would wrap in the cast, 65537 becoming 1, so it yields an empty text
    // instead.
    return std::in_range<uint16_t>(index) ? fetch(CBGETLISTITEM, list.c_str(), uint16_t(index)) : "";
}

std::vector<std::string> listItems(const std::string& list)
{
    std::vector<std::string> items;
    for (int index = 1; index <= USGETLISTLENGTH(list.c_str()); ++index)
        items.push_back(listItem(list, index));
    return items;
}

Path systemPath(const std::string& path)
{
    return fetch(StepSystemPath, path.c_str());
}

std::optional<std::string> findText(Text number)
{
    std::string text = fetch(StepLoadString, uint16_t(number));
    // An empty text counts as missing, so formatText() ends the setup over it too.
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

std::string missingTextComplaint(Text number)
{
    return fmt::sprintf("Resource file StringTable member %d not found! Aborting...", int(number));
}

std::string formatText(Text number, fmt::printf_args arguments)
{
    const auto text = findText(number);
    if (!text) {
        showMessage(missingTextComplaint(number), setup::BoxStyle::Information);
        FATALERROR(instpnl::Failed);
    }
    try {
        return fmt::vsprintf(fmt::string_view(*text), arguments);
    } catch (const std::exception&) {
        return *text;
    }
}

int16_t showMessage(const std::string& text, setup::BoxStyle style)
{
    return DOMSGBOX(text.c_str(), "", style);
}

void showAndLog(const std::string& text)
{
    writeLog(text);
    StepMessageBox(text.c_str(), "", setup::BoxStyle::Warning);
}

void writeLog(const std::string& line)
{
    // The line goes in as an argument, since a percent sign in it would otherwise be read as part
    // of a format.
    StepLog("%s", line.c_str());
}

} // namespace glancer::installer
