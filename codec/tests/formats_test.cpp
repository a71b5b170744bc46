// The format rows against the registration data that the suite ships.

#include "codec/formats.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace glancer::test {
namespace {

using Names = std::map<int, std::string>;

/// The engine's name of each format in a converter profile: the second field of each key that All_IDs lists.
Names profileNames(std::string_view profile)
{
    Names names;
    const std::string ids = registry::value(registry::suiteKey(profile, "All_IDs")).value_or("");
    for (const std::string_view id : split(ids, ',')) {
        const std::string entry = registry::value(registry::suiteKey(profile, id)).value_or("");
        const std::vector<std::string_view> fields = split(entry, ',');
        names[std::stoi(std::string(id))] = fields.size() > 1 ? std::string(fields[1]) : "";
    }
    return names;
}

Names listedNames(formats::EngineNames formats::Row::*engine)
{
    Names names;
    for (const formats::Row& row : formats::rows) {
        if ((row.*engine).listing == formats::Listed)
            names[int(row.code)] = std::string(formats::firstName((row.*engine).names));
    }
    return names;
}

TEST(FormatRows, NameTheFormatsAsTheEnginesProfilesDo)
{
    EXPECT_EQ(listedNames(&formats::Row::raster), profileNames("IMGCnv"));
    EXPECT_EQ(listedNames(&formats::Row::vector), profileNames("GFXCnv"));
}

TEST(FormatRows, NameAViewForEachFormatThatTheViewerShowsItself)
{
    // A key is the format's code, perhaps with more after a dot; a value names the viewer, and 1 that it shows the
    // file.
    std::set<int> shown;
    const std::string root = registry::suiteKey("VAPI");
    for (const registry::Entry& entry : registry::entriesFrom(root)) {
        const std::string_view key = std::string_view(entry.key).substr(root.size());
        if (key.starts_with('\\') && entry.value.ends_with(" 1") && !entry.value.starts_with("Text "))
            shown.insert(std::stoi(std::string(key.substr(1)))); // up to the dot
    }
    std::set<int> viewed;
    for (const formats::Row& row : formats::rows) {
        if (row.views != formats::NoView)
            viewed.insert(int(row.code));
    }
    EXPECT_EQ(viewed, shown);
}

TEST(FormatRows, GiveEachEnginesHelpNamesThatTheEngineTakesForThatFormat)
{
    // The raster engine's help gives the names as they are typed, the vector engine's in capitals.
    const struct {
        formats::EngineNames formats::Row::*names;
        std::string (*inHelpCase)(std::string_view);
    } engines[] = {
        {&formats::Row::raster, [](std::string_view name) { return std::string(name); }},
        {&formats::Row::vector, [](std::string_view name) { return toUpper(name); }},
    };
    for (const auto& engine : engines) {
        std::set<std::string> given;
        std::vector<int> places;
        for (const formats::Row& row : formats::rows) {
            const formats::EngineNames& names = row.*engine.names;
            EXPECT_EQ(names.help.place == 0, names.help.names.empty()) << int(row.code);
            if (names.help.place != 0)
                places.push_back(names.help.place);
            std::set<std::string> taken;
            formats::forEachName(names.names, [&](std::string_view name) { taken.insert(engine.inHelpCase(name)); });
            formats::forEachName(names.help.names, [&](std::string_view name) {
                EXPECT_TRUE(taken.contains(std::string(name))) << name;
                EXPECT_TRUE(given.insert(std::string(name)).second) << name << " twice";
            });
        }
        // Each place holds one format, and the help leaves none out.
        std::ranges::sort(places);
        std::vector<int> eachOnce(places.size());
        std::iota(eachOnce.begin(), eachOnce.end(), 1);
        EXPECT_EQ(places, eachOnce);
    }
}

TEST(FormatRows, HoldEachFormatOnce)
{
    for (const formats::Row& row : formats::rows) {
        if (row.code != FormatCode::None) {
            EXPECT_EQ(formats::rowOf(row.code), &row) << int(row.code);
        }
    }
}

} // namespace
} // namespace glancer::test
