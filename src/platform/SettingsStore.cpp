#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orvalen {
namespace {

QString KeyOf(const QString& section, const QString& name)
{
    // Top-level values live in QSettings' [General] group.
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

} // namespace

SettingsStore::SettingsStore(QString filePath)
    : Path(std::move(filePath))
{
}

int SettingsStore::ReadTempUnit() const
{
    const std::optional<std::uint32_t> value = ReadDword(QString(), QStringLiteral("TempUnit"));
    if (!value)
        return 0;
    return *value > 2 ? 1 : static_cast<int>(*value);
}

QString SettingsStore::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tolvane/Orvalen Report Writer.conf");
}

std::optional<QString> SettingsStore::Read(const QString& section, const QString& name) const
{
    if (!QFileInfo(Path).isFile())
        return std::nullopt;
    QSettings settings(Path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = settings.value(KeyOf(section, name));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<std::uint32_t> SettingsStore::ReadDword(const QString& section, const QString& name) const
{
    const std::optional<QString> text = Read(section, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->trimmed().toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    // Negative numbers are the two's complement DWORD, as a signed write would have stored them.
    return static_cast<std::uint32_t>(value);
}

std::optional<QString> SettingsStore::ReadString(const QString& section, const QString& name) const
{
    return Read(section, name);
}

SettingsWriteResult SettingsStore::Write(const QString& section, const QString& name, const QString& text)
{
    // The folder stands for the key: it must exist or be creatable. Anything after that is a
    // failure to write the value.
    const QFileInfo info(Path);
    if (!QDir().mkpath(info.absolutePath()))
        return SettingsWriteResult::KeyFailed;
    if (info.exists() && !info.isFile())
        return SettingsWriteResult::ValueFailed;
    {
        // QSettings reports a file it cannot open only vaguely; find out first.
        QFile probe(Path);
        if (!probe.open(QIODevice::ReadWrite))
            return SettingsWriteResult::ValueFailed;
    }
    QSettings settings(Path, QSettings::IniFormat);
    settings.setValue(KeyOf(section, name), text);
    settings.sync();
    return settings.status() == QSettings::NoError ? SettingsWriteResult::Ok : SettingsWriteResult::ValueFailed;
}

SettingsWriteResult SettingsStore::WriteDword(const QString& section, const QString& name, std::uint32_t value)
{
    return Write(section, name, QString::number(static_cast<std::int32_t>(value)));
}

SettingsWriteResult SettingsStore::WriteString(const QString& section, const QString& name, const QString& value)
{
    return Write(section, name, value);
}

} // namespace orvalen
