#include "netsuite/installer/tests/sample_setup.h"

#include "platform/files.h"

namespace glancer::installer {

namespace {

const std::map<int, std::string> strings{
    {1032, "The value %s is not among the choices %s."},
    {1056, "The setup was cancelled."},
    {1057, "The setup cannot go on."},
    {1058, "The file %s cannot be opened."},
    {1060, "The file %s has no section %s."},
    {1098, "Drive %c: lacks %ld K. "},
    {1146, "Keep the new value of %s?"},
    {1163, "There is no default interface."},
    {1168, "Version %s%s, built %s"},
    {1187, "No modem answers."},
    {1188, "The port's state cannot be read."},
    {1189, "The port's state cannot be set."},
    {1191, "A modem answers."},
    {1193, "This is not the name of a port."},
    {1194, "The port is in use."},
    {1196, "There is not enough memory."},
    {1198, "There is no such port."},
    {1201, "The port cannot be used."},
    {1203, "The line was broken."},
    {1207, "A framing error has occurred."},
    {1208, "The port has failed."},
    {1211, "A character was lost."},
    {1214, "The receive queue is full."},
    {1215, "A parity error has occurred."},
    {1216, "The send queue is full."},
    {1217, " It is ready for use."},
    {1232, "The files of %s %s cannot be written to %s."},
    {1233, "There is nothing to install for %s."},
    {1234, "The line %s = %s is faulty."},
    {1281, "This component has no subcomponents."},
    {1298, "Choose a Directory"},
};

const std::map<std::string, std::string> symbols{
    {"STF_CWDDIR", SAMPLE_DIRECTORY},       {"thisproductname", "Sample Net"},
    {"readmefile", "readme.txt"},           {";SN_IDC_FOCUS", "232"},
    {";SN_ListInName", "interfaces"},       {";SN_DriverCfgText", "Sample Ethernet Card"},
    {";SN_DriverCfgListName", "resources"}, {";SN_DriverParamCfgListName", "settings"},
};

// clang-format off
const std::map<std::string, std::vector<std::string>> lists{
    {"interfaces", {"PKTDRV\tDIX-Ethernet\t192.168.1.5\tethlink", "DLL\tPPP\t10.0.0.2\tppplink"}},
    {"resources", {"irq", "", "", "enum", "Three, 3, Ten, 10", "10", "", "0",
                   "io", "", "", "hex", "0x280, 0x340, 0x20", "768", "", "0"}},
    {"settings", {"", "", "Connector", "enum", "Twisted pair, TP, Coaxial, BNC", "TP", "TP", "0",
                  "", "", "Driver name", "static", "ETH", "ETH", "ETH", "0",
                  "", "", "Node address", "chars", "12", "", "0020AF000001", "2"}},
    {";SN_IDCB_N", {"commport", "modems", "baudrate", "modemspeeds"}},
    {";SN_INDX_N", {"1", "1", "1"}},
    {"commport", {"COM1", "COM2"}},
    {"modems", {"Standard modem", "Fast modem"}},
    {"baudrate", {"9600", "19200", "57600"}},
    {"modemspeeds", {"9600", "57600"}},
};
// clang-format on

} // namespace

Path sampleInf()
{
    return Path(SAMPLE_DIRECTORY) / "setup.inf";
}

void beginSampleSetup(const Path& source)
{
    session() = {.symbols = symbols, .lists = lists, .strings = strings, .inf = Profile::load(sampleInf())};
    session().symbols["STF_SRCDIR"] = source;
    std::filesystem::create_directories(source);
    for (const auto& [section, size] : {std::pair{"notes", 1000}, {"tool files", 2048}, {"book files", 40960}}) {
        for (const Profile::Entry& file : session().inf.entries(section))
            writeFile(source / file.value, std::string(size, file.value[0]));
    }
}

} // namespace glancer::installer
