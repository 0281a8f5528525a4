#pragma once
// Base fixture: every test gets its own temporary folder and its own settings file inside it,
// so settings never leak between tests or into the user's configuration.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // Absolute path of a file name inside the test's folder.
    QString PathOf(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    // The settings file this test uses (not created until something is written).
    QString SettingsPath() const { return PathOf("config/Tolvane/Orvalen Report Writer.conf"); }
    // Writes bytes to a file in the test's folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir Dir;
};
