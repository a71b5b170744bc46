#include "convmgr/tests/fixture.h"

namespace glancer::test {
namespace {

constexpr auto documents = DocumentClass::WordProcessing;

/// The section in which the search ends, and the converter's name if it was found.
std::string search(const char* id, const char* startingIn)
{
    char section[qbcm::sectionBytes];
    copyText(section, startingIn);
    ConverterProfileEntry entry;
    const bool found = GETCNVPROFILE(nullptr, readRegistryProfile, id, section, &entry);
    return std::string(section) + ' ' + (found ? entry.name : "-");
}

TEST(Profiles, FindAConverterByEitherIdUpToAMalformedEntry)
{
    setProfile("WPCnv",
               {" Word 6 , wo, W6, 2, x, 1, 1", "Bridge,vv,vv,2,0,1,1", "Short,sh,sh,2,0,1", "Late,la,la,2,0,1,1"});
    EXPECT_EQ(search("WO", ""), "WPCnv Word 6");
    EXPECT_EQ(search("w6", "WPCnv"), "WPCnv Word 6");
    EXPECT_EQ(search("vv", ""), "WPCnv Bridge");
    EXPECT_EQ(search("la", ""), "WPCnv -");
    EXPECT_EQ(search("gif", ""), "WPCnv -");
    EXPECT_EQ(search("SDW", "SSCnv"), "GFXCnv Ami Pro Draw");
}

TEST(Profiles, ListWhatFitsOfOneSide)
{
    setProfile("WPCnv", {"Word 6,wo,W6,2,0,1,1", "Bridge,vv,vv,2,0,1,1", "Reader,r,r,2,0,1,0", "Writer,w,w,2,0,0,1"});
    ConverterListEntry buffer[4];
    EXPECT_EQ(GETCNVLIST(nullptr, readRegistryProfile, buffer, 49, true, documents), 0);
    EXPECT_EQ(GETCNVLIST(nullptr, readRegistryProfile, buffer, 99, true, documents), 1);
    ASSERT_EQ(GETCNVLIST(nullptr, readRegistryProfile, buffer, sizeof buffer, true, DocumentClass::Sound), 2);
    EXPECT_STREQ(buffer[0].id, "W6");
    EXPECT_STREQ(buffer[1].name, "Reader");

    setProfile("IMGCnv", {"TIFF,tiff,tiff,2,0,1,1", "G4,g4,g4,2,0,0,1"});
    ASSERT_EQ(GETCNVLIST(nullptr, readRegistryProfile, buffer, sizeof buffer, false, DocumentClass::Fax), 2)
        << "a fax converts like a raster picture";
    EXPECT_STREQ(buffer[1].id, "g4");

    ConverterListEntry* list = nullptr;
    ASSERT_EQ(GETCNVLISTEX(nullptr, readRegistryProfile, &list, 0, false, documents), 2);
    EXPECT_STREQ(list[1].name, "Writer");
    std::free(list);

    int16_t count = -1;
    EXPECT_FALSE(GETCNVLISTEX2(nullptr, nullptr, false, documents, &count));
    EXPECT_FALSE(GETCNVLISTEX2(nullptr, readRegistryProfile, false, DocumentClass::Database, &count));
    EXPECT_EQ(count, 0);
    list = GETCNVLISTEX2(nullptr, readRegistryProfile, false, documents, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(list[1].name, "Writer");
    std::free(list);
}

} // namespace
} // namespace glancer::test
