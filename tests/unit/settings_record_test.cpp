// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_record.h"
#include "temp_data_folder.h"

#include <gtest/gtest.h>

namespace {

struct SettingsCase {
    const char* label;
    const char* values; // empty: no record at all
    std::optional<qint16> level;
    bool popup;
    bool whiteList;
    friend void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.label; }
};

class SettingsRecordTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsRecordTest, ReadsWhatCanBeReadAndErrsOnTheSafeSide)
{
    const SettingsCase& c = GetParam();
    TempDataFolder data;
    data.executeSql(QStringLiteral("DELETE FROM parametre"));
    if (*c.values != '\0')
        data.executeSql(QStringLiteral("INSERT INTO parametre (nvctr, popup, blanche) VALUES (%1)")
                            .arg(QString::fromLatin1(c.values)));
    const SettingsRecord record = readSettingsRecord(*data.openSites());
    EXPECT_EQ(record.level, c.level);
    EXPECT_EQ(record.popup, c.popup);
    EXPECT_EQ(record.whiteList, c.whiteList);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRecordTest,
    testing::Values(SettingsCase{"delivered", "3, 1, 0", 3, true, false},
                    SettingsCase{"high_without_popups", "2, 0, 1", 2, false, true},
                    SettingsCase{"level_outside_the_three", "7, 0, 0", 7, false, false},
                    SettingsCase{"nulls", "NULL, NULL, NULL", std::nullopt, true, true},
                    SettingsCase{"text_in_numbers", "'high', 'yes', 0", std::nullopt, true, false},
                    SettingsCase{"level_too_large_for_16_bits", "70000, 0, 0", std::nullopt, false, false},
                    SettingsCase{"no_record", "", std::nullopt, true, true},
                    // Numbers no integer holds are unreadable, not cast.
                    SettingsCase{"beyond_every_integer", "1e300, -1e300, 1e300", std::nullopt, true, true},
                    SettingsCase{"infinities", "9e999, -9e999, 9e999", std::nullopt, true, true},
                    SettingsCase{"just_past_64_bits", "9223372036854775808.0, 0, -9223372036854775808.0",
                                 std::nullopt, false, true},
                    SettingsCase{"fraction", "2.5, 0.5, 0", std::nullopt, true, false}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.label); });

} // namespace
