// Archives written entry by entry must read back whole with a standard reader, and a device the
// writer cannot use must fail the archive rather than leave a broken one looking complete.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/ZipStream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

using namespace orvalen;
using namespace orvalen::test;

class ZipStreamTest : public TempDirTest {};

TEST_F(ZipStreamTest, EntriesReadBackWithTheirNamesAndBytes)
{
    QByteArray picture(3 * 1024 * 1024, Qt::Uninitialized); // stored, as pictures are
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 7919) >> 5);
    const QByteArray xml = QByteArray("<w:p>caf\xc3\xa9</w:p>").repeated(5000); // deflated
    const QString path = PathOf(QStringLiteral("out.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    {
        ZipStream zip(file);
        EXPECT_TRUE(zip.Add(QStringLiteral("[Content_Types].xml"), xml, true));
        EXPECT_TRUE(zip.Add(QStringLiteral("word/media/bild-ä.png"), picture, false));
        EXPECT_TRUE(zip.Add(QStringLiteral("empty.xml"), QByteArray(), true));
        EXPECT_TRUE(zip.Ok());
        EXPECT_TRUE(zip.Finish());
    }
    file.close();
    EXPECT_LT(QFileInfo(path).size(), picture.size() + xml.size() / 10); // the XML was packed

    const QString listing = RunTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("import hashlib, sys, zipfile\n"
                                                    "z = zipfile.ZipFile(sys.argv[1])\n"
                                                    "assert z.testzip() is None\n"
                                                    "for i in z.infolist(): print(i.filename, i.compress_type, hashlib.sha1(z.read(i)).hexdigest())\n"),
                                     path});
    const auto sha1 = [](const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); };
    EXPECT_EQ(listing,
              QStringLiteral("[Content_Types].xml 8 %1\nword/media/bild-ä.png 0 %2\nempty.xml 8 %3\n")
                  .arg(QString::fromLatin1(sha1(xml)), QString::fromLatin1(sha1(picture)), QString::fromLatin1(sha1({}))));
}

TEST_F(ZipStreamTest, ADeviceItCannotWriteOrGoBackInFailsTheArchive)
{
    // Open for reading only.
    const QString path = WriteFile(QStringLiteral("read-only.zip"), QByteArray("x"));
    QFile readOnly(path);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    ZipStream toReadOnly(readOnly);
    EXPECT_FALSE(toReadOnly.Add(QStringLiteral("a.xml"), QByteArray("<a/>"), true));
    EXPECT_FALSE(toReadOnly.Ok());
    EXPECT_FALSE(toReadOnly.Finish());

    // A pipe: each entry's header is filled in after its data, which a pipe cannot do.
    QProcess cat;
    cat.start(QStringLiteral("/bin/cat"), {});
    ASSERT_TRUE(cat.waitForStarted());
    ZipStream toPipe(cat);
    EXPECT_FALSE(toPipe.Add(QStringLiteral("a.xml"), QByteArray("<a/>"), true));
    EXPECT_FALSE(toPipe.Finish());
    cat.closeWriteChannel();
    cat.waitForFinished();
}

namespace {

// A disk that fills up: writes past Room bytes fail.
class FillingBuffer : public QBuffer {
public:
    explicit FillingBuffer(qint64 room)
        : Room(room)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > Room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 Room;
};

} // namespace

TEST_F(ZipStreamTest, ADeviceThatFillsUpFailsTheArchiveWhereverItStops)
{
    // Where the device fills up: within the first entry's data, at the next entry's header, or at
    // the directory. Every entry is added as far as the archive lets it, and whatever minizip holds
    // for an entry it could not start must be given back (the sanitizer build checks).
    const QByteArray first(4000, 'a'), second(100, 'b');
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
    qint64 afterFirst = 0, afterSecond = 0;
    {
        ZipStream zip(whole);
        ASSERT_TRUE(zip.Add(QStringLiteral("first.bin"), first, false));
        afterFirst = whole.pos();
        ASSERT_TRUE(zip.Add(QStringLiteral("word/media/second.bin"), second, false));
        afterSecond = whole.pos();
        ASSERT_TRUE(zip.Finish());
    }
    const struct {
        const char* Where;
        qint64 Room;
        int EntriesWritten;
    } cases[] = {
        {"in the first entry's data", 2000, 0},
        {"at the second entry's header", afterFirst + 10, 1},
        {"at the directory", afterSecond + 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        FillingBuffer device(c.Room);
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        ZipStream zip(device);
        EXPECT_EQ(zip.Add(QStringLiteral("first.bin"), first, false), c.EntriesWritten >= 1);
        EXPECT_EQ(zip.Add(QStringLiteral("word/media/second.bin"), second, false), c.EntriesWritten >= 2);
        EXPECT_FALSE(zip.Add(QStringLiteral("third.bin"), second, false));
        EXPECT_FALSE(zip.Finish());
        EXPECT_FALSE(zip.Ok());
    }
}
