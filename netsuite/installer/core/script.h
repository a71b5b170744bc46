#pragma once

// The setup script as the library sees it: its symbols, its lists and its string table, in texts of any length.

#include "include/instpnl.h"
#include "platform/paths.h"

#include <fmt/printf.h>
#include <string>
#include <utility>

namespace glancer::installer {

/// The symbols and lists that several dialogs use.
namespace symbols {
constexpr const char* label = ";SN_IDLT_1";
constexpr const char* firstEdit = ";SN_IDET_1";
constexpr const char* secondEdit = ";SN_IDET_2";
constexpr const char* focus = ";SN_IDC_FOCUS";
constexpr const char* error = ";SN_IDC_ERROR";
constexpr const char* checkBoxes = ";SN_IDXB_N";
constexpr const char* listName = ";SN_ListInName";
constexpr const char* listIndex = ";SN_ListIdx";
constexpr const char* setupDirectory = "STF_CWDDIR";
} // namespace symbols

std::string symbol(const std::string& name);
int64_t numberIn(const std::string& name);
void setSymbol(const std::string& name, const std::string& text);
void setNumber(const std::string& name, int64_t number);
void setYesOrNo(const std::string& name, bool yes);

/// Counts from 1. Empty where the list has no such item.
std::string listItem(const std::string& list, int64_t index);
std::vector<std::string> listItems(const std::string& list);

/// Empty for a drive that does not exist.
Path systemPath(const std::string& path);

/// The numbers of the script's string table.
enum class Text : uint16_t {
    ValueNotOffered = 1032,
    SetupCancelled = 1056,
    SetupFailed = 1057,
    CannotOpenFile = 1058,
    SectionMissing = 1060,
    DriveTooSmall = 1098,
    KeepChangedSetting = 1146,
    NoDefaultInterface = 1163,
    Version = 1168,
    NoAnswer = 1187,
    CannotReadPortState = 1188,
    CannotSetPortState = 1189,
    ModemAnswered = 1191,
    BadPortName = 1193,
    PortInUse = 1194,
    NoMemoryForPort = 1196,
    NoSuchPort = 1198,
    UnknownPortError = 1201,
    LineBreak = 1203,
    FramingError = 1207,
    PortInputOutputError = 1208,
    Overrun = 1211,
    ReceiveQueueFull = 1214,
    ParityError = 1215,
    SendQueueFull = 1216,
    ModemReady = 1217,
    CannotWriteDestination = 1232,
    NoInstallSections = 1233,
    FaultyLine = 1234,
    NoSubcomponents = 1281,
    BrowserTitle = 1298,
};

/// Nothing when the table lacks the text.
std::optional<std::string> findText(Text number);
std::string missingTextComplaint(Text number);

/// A missing text ends the setup. One that does not suit its arguments is returned as it stands.
std::string formatText(Text number, fmt::printf_args arguments);

template <typename... Arguments>
std::string scriptText(Text number, const Arguments&... arguments)
{
    return formatText(number, fmt::make_printf_args(arguments...));
}

int16_t showMessage(const std::string& text, setup::BoxStyle style = setup::BoxStyle::Warning);
void showAndLog(const std::string& text);
void writeLog(const std::string& line);

} // namespace glancer::installer
