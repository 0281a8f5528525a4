/*
 * Checks the temperature-unit and language settings through the app. Reads fall back to defaults
 * when nothing valid is stored, and each failed write shows its own message box, collected by
 * TakeMessages.
 */
#include "AppFixture.h"

#include "platform/SettingsStore.h"

using namespace orvalen;

class SettingsWritesTest : public AppFixture {};

TEST_F(SettingsWritesTest, TemperatureUnitReadsItsDefaultsAndClamps)
{
    ASSERT_TRUE(StartApp());
    // Before anything is stored, the unit reads as 0.
    EXPECT_EQ(App()->ReadTempUnit(), 0);
    struct Case {
        std::uint32_t Stored;
        int Read;
    };
    // Stored values 0 to 2 read back unchanged; 3, 7 and 0xFFFFFFFF all read as 1.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{7, 1}, Case{0xFFFFFFFFu, 1}}) {
        ASSERT_EQ(App()->Settings().WriteDword(QString(), "TempUnit", c.Stored), SettingsWriteResult::Ok);
        EXPECT_EQ(App()->ReadTempUnit(), c.Read) << c.Stored;
    }
    App()->WriteTempUnit(2);
    EXPECT_EQ(App()->ReadTempUnit(), 2);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SettingsWritesTest, UnwritableSettingsShowTheirMessages)
{
    // The settings folder is blocked by a regular file, which root cannot write through either.
    WriteFile("config", "a file where the settings folder should be");
    // Reads still work with their defaults: unit 0, and -1 for no stored language.
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(App()->ReadTempUnit(), 0);
    EXPECT_EQ(App()->StoredLanguage(), -1);

    // Both writes fail at opening the settings, and each shows its own text and icon.
    App()->WriteTempUnit(1);
    EXPECT_FALSE(App()->StoreLanguage(8));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Could not open registry key to save the temperature unit");
    EXPECT_EQ(shown[0].Icon, IconWarning);
    EXPECT_EQ(shown[0].Buttons, ButtonsOk);
    EXPECT_EQ(shown[0].Caption, "Orvalen Report Writer");
    EXPECT_EQ(shown[1].Text, "Error writing setting to registry.");
    EXPECT_EQ(shown[1].Icon, IconError);
}

TEST_F(SettingsWritesTest, ValueWriteFailureHasItsOwnMessage)
{
    // The settings file is a folder: its folder exists but the value cannot be written.
    QDir().mkpath(SettingsPath());
    // Opening succeeds here, so the message names the failed write of the value instead.
    ASSERT_TRUE(StartApp());
    App()->WriteTempUnit(1);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Could not write temperature unit to the registry");
}
