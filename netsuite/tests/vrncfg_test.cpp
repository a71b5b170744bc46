/*
 * Writes a small settings file and checks that a section is found by all the words of its heading
 * and a repeated key by its index.
 */
#include "include/vrncfg.h"

#include "platform/profile.h"
#include "tests/support/support.h"

namespace glancer {

TEST(Vrncfg, FindsRepeatedKeysInASectionOfSeveralWords)
{
    EXPECT_FALSE(CfgOpen(nullptr, 0));
    std::filesystem::create_directories(settingsDirectory());
    writeFile(settingsDirectory() / vrncfg::suiteFileName,
              "[ranza]\ninterface=none\n[RANZA  Kernel]\ninterface=eth0\nmtu=1500\nInterface=ppp0\n");
    ASSERT_TRUE(CfgOpen(nullptr, 0));
    // One word out of the heading is not enough.
    EXPECT_FALSE(CfgFindSection("kernel", nullptr, nullptr, 0));
    ASSERT_TRUE(CfgFindSection("ranza", "kernel", nullptr, 0));

    char key[] = "interface";
    char value[8];
    ASSERT_TRUE(CfgGetEntry(key, 1, value, sizeof value, 0));
    EXPECT_STREQ(value, "ppp0");
    // Case does not matter in keys, so the section has two matches, with the indexes 0 and 1.
    EXPECT_FALSE(CfgGetEntry(key, 2, value, sizeof value, 0));
    EXPECT_TRUE(CfgClose(0));
    EXPECT_FALSE(CfgGetEntry(key, 0, value, sizeof value, 0));
}

} // namespace glancer
