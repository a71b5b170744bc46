/*
 * Fuzzes the parsers of the text and message files that hold settings: key maps, profiles, the
 * registry, setup scripts and message files. Each run parses the input, uses or edits what was
 * found, and in most cases writes it out again. Editing starts from entries the input itself
 * supplied, so the seeds hold at least one.
 */
#include "convmgr/core/message_file.h"
#include "include/vrncfg.h"
#include "netsuite/installer/core/components.h"
#include "netsuite/installer/core/selector.h"
#include "netsuite/installer/tests/sample_setup.h"
#include "netsuite/kbdmap/key_file.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/registry_keys.h"
#include "tests/support/support.h"

namespace glancer::fuzz {

namespace {

void editKeyFile(ByteView input)
{
    using namespace kbdmap;
    constexpr HostType hosts[] = {HostType::Other, HostType::Ibm3270, HostType::Ibm5250};
    KeyFile file(chosenBy(input, hosts), asText(input), [](int, std::string_view) { return true; });
    if (!file.assignments().empty()) {
        // A copy, which stays good while assign changes the file it came from.
        const KeyAssignment last = file.assignments().back();
        file.keysIssuing(last.command());
        file.assign(last.code, last.comment());
    }
    file.text();
}

void editProfile(ByteView input)
{
    Profile profile(asText(input));
    for (const std::string& section : profile.sections()) {
        // The entries are a copy too. With a single entry, front and back are the same, so it is
        // changed and then removed.
        if (const auto entries = profile.entries(section); !entries.empty()) {
            profile.number(section, entries.back().key);
            profile.setValue(section, entries.back().value, "new");
            profile.remove(section, entries.front().key);
        }
    }
    profile.text();

    // The same bytes serve again as the registry's file, which the calls below read by key.
    test::makeFile(settingsDirectory() / "registry.ini", input);
    for (const std::string& name : registry::subkeys("Key"))
        registry::value("Key\\" + name);
    registry::remove("Key");
}

void readInf(ByteView input)
{
    using namespace installer;
    // The session outlives a run, so it is set anew each time. Here expert refers to dialup, so
    // evaluating one symbol leads to another.
    session() = {.symbols = {{"dialup", "yes"}, {"expert", "@dialup & ~no"}}};
    isTrue(asText(input));
    CfgOpen(asFile(input).c_str(), 0);
    if (CfgFindSection("components", nullptr, nullptr, 0)) { // without which the setup ends the process
        for (const SetupComponent& component : readComponents("input"))
            component.isChosen();
    }
    CfgClose(0);
}

void formatMessages(ByteView input)
{
    using namespace convmgr;
    const MessageFile file = MessageFile::parse(input);
    // Each message gets the same four parameters, whatever it asks for. The term 7 is one the seed
    // defines.
    for (const auto& [number, text] : file.messages)
        file.format(number, {-12, std::string("text"), choice(1), {Parameter::Type::Term, 7}});
    file.serialize();
}

} // namespace

Targets settingsTargets()
{
    const convmgr::MessageFile messages{{{100, "%1i of %2s"}, {300, "%3t'one,two' %4x %%"}}, {{7, "term"}}};
    return {
        {"inf", readInf, {test::bytesOf(installer::sampleInf()), textFile("@dialup & ~(@expert | no)")}},
        {"messages", formatMessages, {messages.serialize()}},
        {"keys", editKeyFile, {textFile("* note\r\nRBUTTON KEY A\n$ENTER x\n3270 LC-S-F1 KEY HELP ;*Help\nF2\n")}},
        {"profile", editProfile, {textFile("; note\r\n[Values]\r\nKey\\a%3D = \"12\"\r\n[Removed]\nKey\\b=\n")}},
    };
}

} // namespace glancer::fuzz
