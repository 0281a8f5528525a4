/*
 * Checks a settings store kept in a file at a given path: an absent file or value reads as an
 * empty optional, dword and string values written through one store read back unchanged through a
 * new store on the same path, and a failed write reports whether creating the key or writing the
 * value failed.
 */
#include "TempDirTest.h"

#include "platform/SettingsStore.h"

using namespace orvalen;

class SettingsStoreTest : public TempDirTest {};

TEST_F(SettingsStoreTest, MissingFileAndValuesReadAsAbsent)
{
    SettingsStore store(SettingsPath());
    EXPECT_FALSE(store.ReadDword(QString(), "TempUnit"));
    EXPECT_FALSE(store.ReadString(QString(), "Company"));
    // Writing a different value creates the file, yet the dword never written still reads as
    // absent.
    ASSERT_EQ(store.WriteString(QString(), "Company", "Acme"), SettingsWriteResult::Ok);
    EXPECT_FALSE(store.ReadDword(QString(), "TempUnit"));
}

TEST_F(SettingsStoreTest, ValuesRoundTripAcrossStores)
{
    {
        SettingsStore store(SettingsPath());
        ASSERT_EQ(store.WriteDword(QString(), "TempUnit", 2), SettingsWriteResult::Ok);
        // All 32 bits set checks that the full unsigned range survives the round trip.
        ASSERT_EQ(store.WriteDword(SettingsStore::LanguageSection(), "Language", 0xFFFFFFFFu), SettingsWriteResult::Ok);
        // Spaces, a semicolon, an equals sign and a backslash must all come back exactly as
        // written.
        ASSERT_EQ(store.WriteString(QString(), "LogoPath", "/data/logo file;with=odd\\chars.bmp"),
                  SettingsWriteResult::Ok);
    }
    SettingsStore again(SettingsPath());
    EXPECT_EQ(again.ReadDword(QString(), "TempUnit"), 2u);
    EXPECT_EQ(again.ReadDword(SettingsStore::LanguageSection(), "Language"), 0xFFFFFFFFu);
    EXPECT_EQ(again.ReadString(QString(), "LogoPath"), QString("/data/logo file;with=odd\\chars.bmp"));
    // The language sits in its own section, apart from the main key's values.
    EXPECT_FALSE(again.ReadDword(QString(), "Language"));
}

TEST_F(SettingsStoreTest, NonNumericDwordReadsAsAbsent)
{
    WriteFile("config/Tolvane/Orvalen Report Writer.conf", "[General]\nTempUnit=warm\n");
    EXPECT_FALSE(SettingsStore(SettingsPath()).ReadDword(QString(), "TempUnit"));
}

TEST_F(SettingsStoreTest, WriteFailuresSayWhichStepFailed)
{
    // A folder in the path is a regular file: the key cannot be created (root cannot bypass this).
    WriteFile("blocker", "not a folder");
    SettingsStore blocked(PathOf("blocker/Tolvane/settings.conf"));
    // Both kinds of write report KeyFailed when the folder for the file cannot be created.
    EXPECT_EQ(blocked.WriteDword(QString(), "TempUnit", 1), SettingsWriteResult::KeyFailed);
    EXPECT_EQ(blocked.WriteString(QString(), "Company", "x"), SettingsWriteResult::KeyFailed);

    // The settings file itself is a folder.
    QDir().mkpath(PathOf("folder.conf"));
    SettingsStore folder(PathOf("folder.conf"));
    // Here the path up to the file exists, so the failure comes at writing the value.
    EXPECT_EQ(folder.WriteDword(QString(), "TempUnit", 1), SettingsWriteResult::ValueFailed);
}
