/*
 * Reads and writes the KRP project file as one little-endian stream of values. ArchiveReader walks
 * a byte span with a cursor and a count of bytes left, and each read checks that count first, so a
 * short file makes it return false instead of reading past the end. ReadKrpProject reads the
 * format mark, the six title fields, the selection list and the inspection list in that fixed
 * order, then passes the remaining bytes to ReadExtensionBlock. WriteKrpProject uses ArchiveWriter
 * to append the same fields in the same order, so a change to one side must be made to the other
 * as well. Every read failure goes through a single path that clears both lists and records the
 * kind of error.
 */
#include "document/KrpCodec.h"

#include "document/ExtensionBlock.h"
#include "platform/FsPath.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvalen {
namespace {

// Wide-string mark and the length escapes of the archive's string form.
constexpr std::uint8_t kByteEscape = 0xFF;
constexpr std::uint16_t kWideMark = 0xFFFE;
constexpr std::uint16_t kWordEscape = 0xFFFF;
constexpr std::uint32_t kDwordEscape = 0xFFFFFFFF;
// The longest length accepted from a dword or qword prefix; anything above it makes the string
// read fail.
constexpr std::uint64_t kMaxStringLength = 0x7FFFFFFF;

// A pen stroke is six 32-bit fields: two end points, a width and a colour.
constexpr std::size_t kStrokeBytes = 6 * 4;

// Bytes 0x80..0x9F of Windows-1252; 0xA0..0xFF equal Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

class ArchiveReader {
public:
    // A null data pointer is taken as an empty span, so every read on it fails at once.
    ArchiveReader(const char* data, std::size_t size)
        : Next(reinterpret_cast<const std::uint8_t*>(data)), Remaining(data ? size : 0)
    {
    }

    bool Byte(std::uint8_t& value)
    {
        if (Remaining < 1)
            return false;
        value = *Next;
        Skip(1);
        return true;
    }

    std::size_t Left() const { return Remaining; }
    const char* Position() const { return reinterpret_cast<const char*>(Next); }

    bool Word(std::uint16_t& value) { return Fixed(value); }
    bool Dword(std::uint32_t& value) { return Fixed(value); }
    bool Qword(std::uint64_t& value) { return Fixed(value); }

    bool Int32(std::int32_t& value)
    {
        std::uint32_t bits = 0;
        if (!Dword(bits))
            return false;
        value = std::int32_t(bits);
        return true;
    }

    bool Float(float& value)
    {
        std::uint32_t bits = 0;
        if (!Dword(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    bool Double(double& value)
    {
        std::uint64_t bits = 0;
        if (!Qword(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    bool Bool(bool& value)
    {
        std::uint8_t b = 0;
        if (!Byte(b))
            return false;
        value = b != 0;
        return true;
    }

    bool Date(OleDateTime& value)
    {
        // An OleDateTime is stored as its 32-bit status followed by the 64-bit day value.
        return Int32(value.Status) && Double(value.Days);
    }

    bool String(QString& value)
    {
        bool wide = false;
        std::uint64_t length = 0;
        if (!StringLength(wide, length))
            return false;
        if (wide) {
            // The length is checked against the bytes left before the QString is allocated, so a
            // huge prefix in a short file fails without allocating; dividing Remaining instead of
            // doubling length avoids overflow.
            if (length > Remaining / 2)
                return false;
            value = QString(qsizetype(length), Qt::Uninitialized);
            QChar* out = value.data();
            for (std::uint64_t i = 0; i < length; ++i)
                out[i] = QChar(char16_t(Next[2 * i] | (Next[2 * i + 1] << 8)));
            Skip(std::size_t(2 * length));
        } else {
            if (length > Remaining)
                return false;
            value = DecodeWindows1252(reinterpret_cast<const char*>(Next), std::size_t(length));
            Skip(std::size_t(length));
        }
        return true;
    }

    bool Strokes(std::vector<PenStroke>& strokes)
    {
        std::int32_t count = 0;
        if (!Int32(count))
            return false;
        // A count of zero or below leaves strokes untouched and counts as success.
        if (count <= 0)
            return true;
        // The flag lets ReadKrpProject report TooMany rather than a plain archive error, because
        // this failure sits inside ReadSelection.
        if (count > KrpMaxCount) {
            TooMany = true;
            return false;
        }
        // Each stroke needs 24 bytes, so once the count fits in what is left, none of the six
        // Int32 reads below can run short, and their results need no check.
        if (std::uint64_t(count) > Remaining / kStrokeBytes)
            return false;
        strokes.resize(std::size_t(count));
        for (PenStroke& s : strokes) {
            Int32(s.X1);
            Int32(s.Y1);
            Int32(s.X2);
            Int32(s.Y2);
            Int32(s.Width);
            Int32(s.Colour);
        }
        return true;
    }

private:
    template <typename T>
    bool Fixed(T& value)
    {
        if (Remaining < sizeof(T))
            return false;
        // Decodes little-endian whatever the host's byte order is.
        value = qFromLittleEndian<T>(Next);
        Skip(sizeof(T));
        return true;
    }

    void Skip(std::size_t n)
    {
        Next += n;
        Remaining -= n;
    }

    // The length prefix: a byte below 0xFF is a narrow length; FF FE FF marks a wide string whose
    // length follows in the same escalating forms (byte, word, dword, qword).
    bool StringLength(bool& wide, std::uint64_t& length)
    {
        std::uint8_t b = 0;
        if (!Byte(b))
            return false;
        // A lone byte below 0xFF is the whole length: "05" is narrow length 5. "FF 2C 01" is
        // narrow length 300, and "FF FE FF 05" is wide length 5.
        if (b < kByteEscape) {
            length = b;
            return true;
        }
        std::uint16_t w = 0;
        if (!Word(w))
            return false;
        if (w == kWideMark) {
            wide = true;
            if (!Byte(b))
                return false;
            if (b < kByteEscape) {
                length = b;
                return true;
            }
            if (!Word(w))
                return false;
        }
        // Past the wide mark the same escalation carries on: "FF FE FF FF 2C 01" is a wide string
        // of 300 units, and a word of 0xFFFF means a dword follows.
        if (w < kWordEscape) {
            length = w;
            return true;
        }
        std::uint32_t d = 0;
        if (!Dword(d))
            return false;
        if (d < kDwordEscape) {
            length = d;
            return length <= kMaxStringLength;
        }
        std::uint64_t q = 0;
        if (!Qword(q))
            return false;
        length = q;
        return length <= kMaxStringLength;
    }

public:
    // Entries a list of count blocks of at least minBytes each can really hold: a count is only
    // reserved for as far as the bytes left can back it.
    std::size_t Backed(std::int32_t count, std::size_t minBytes) const
    {
        // minBytes must be nonzero. For example, a count of 100000 inspection records with 500
        // bytes left reserves only 500 / 63 = 7 entries; the count still drives the read loop,
        // which fails at the first block that does not fit.
        return std::min<std::size_t>(std::size_t(count), Remaining / minBytes);
    }
    bool TooMany = false; // a count beyond KrpMaxCount was met

private:
    const std::uint8_t* Next;
    std::size_t Remaining;
};

// The fewest bytes a block can take: every string in the one-byte narrow form, no pen lines.
constexpr std::size_t kMinSelectionBytes = 1 + 1 + 4;
// Twelve one-byte strings, the priority, three dates of 4 + 8 bytes, three flags and two cursors:
// 63 bytes. A selection needs two one-byte strings and its stroke count: 6 bytes.
constexpr std::size_t kMinInspectionBytes = 12 * 1 + 4 + 3 * 12 + 3 + 4 + 4;

bool ReadSelection(ArchiveReader& in, SelectionRecord& s)
{
    // && stops at the first field that fails, leaving the later fields at their defaults; the
    // caller then discards the record.
    return in.String(s.SnapshotPath) && in.String(s.PhotoPath) && in.Strokes(s.Strokes);
}

bool ReadInspection(ArchiveReader& in, InspectionRecord& r)
{
    return in.String(r.Name) && in.String(r.Operator) && in.String(r.Location) && in.String(r.Equipment)
        && in.String(r.Comment) && in.String(r.MeasuredLoad) && in.String(r.RatedLoad)
        && in.String(r.LoadPercent) && in.Int32(r.Priority) && in.String(r.FaultAction)
        && in.Date(r.InspectedDate) && in.Date(r.RepairedDate) && in.Date(r.ReinspectedDate)
        && in.Bool(r.InspectedHasDate) && in.Bool(r.RepairedHasDate) && in.Bool(r.ReinspectedHasDate)
        && in.String(r.InspectedInitials) && in.String(r.RepairedInitials)
        && in.String(r.ReinspectedInitials) && in.Int32(r.FirstCursor) && in.Int32(r.SecondCursor);
}

// Reads the title fields one by one; a field reaches the title only once read completely.
bool ReadTitle(ArchiveReader& in, TitlePageData& title, int& fieldsRead)
{
    // Each field is read into a temporary first, so a field cut off part-way never reaches the
    // title; fieldsRead ends between 0 and 6.
    QString text;
    bool flag = false;
    OleDateTime date;
    if (!in.String(text))
        return false;
    title.LogoPath = text;
    ++fieldsRead;
    if (!in.String(text))
        return false;
    title.Company = text;
    ++fieldsRead;
    if (!in.String(text))
        return false;
    title.Author = text;
    ++fieldsRead;
    if (!in.Bool(flag))
        return false;
    title.HasDate = flag;
    ++fieldsRead;
    if (!in.Date(date))
        return false;
    title.ReportDate = date;
    ++fieldsRead;
    if (!in.String(text))
        return false;
    title.GeneralComments = text;
    ++fieldsRead;
    return true;
}

class ArchiveWriter {
public:
    explicit ArchiveWriter(QByteArray& out) : Out(out) {}

    void Byte(std::uint8_t v) { Out.append(char(v)); }
    void Word(std::uint16_t v) { Fixed(v); }
    void Dword(std::uint32_t v) { Fixed(v); }
    void Qword(std::uint64_t v) { Fixed(v); }
    void Int32(std::int32_t v) { Dword(std::uint32_t(v)); }
    void Bool(bool v) { Byte(v ? 1 : 0); }

    void Float(float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Dword(bits);
    }

    void Double(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Qword(bits);
    }

    void Date(const OleDateTime& d)
    {
        Int32(d.Status);
        Double(d.Days);
    }

    void String(const QString& s)
    {
        const std::uint64_t length = std::uint64_t(s.size());
        // Strings are always written in the wide form: FF FE FF, then the length escalating
        // through byte, word, dword and qword. A 300-unit string gets FF FE FF FF 2C 01 and then
        // 600 bytes of text.
        Byte(kByteEscape);
        Word(kWideMark);
        if (length < kByteEscape) {
            Byte(std::uint8_t(length));
        } else {
            Byte(kByteEscape);
            if (length < kWideMark) {
                Word(std::uint16_t(length));
            } else {
                Word(kWordEscape);
                if (length < kDwordEscape) {
                    Dword(std::uint32_t(length));
                } else {
                    Dword(kDwordEscape);
                    Qword(length);
                }
            }
        }
        // The buffer grows once for all units, and each unit is then written as two bytes, low
        // byte first.
        const qsizetype at = Out.size();
        Out.resize(at + 2 * s.size());
        char* next = Out.data() + at;
        for (QChar c : s) {
            qToLittleEndian<quint16>(c.unicode(), next);
            next += 2;
        }
    }

private:
    template <typename T>
    void Fixed(T v)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(v, bytes);
        Out.append(bytes, sizeof(T));
    }

    QByteArray& Out;
};

} // namespace

std::vector<int> KrpReadResult::ErrorStringIds() const
{
    // Each error kind maps to its text ids; None gives an empty list.
    switch (Error) {
    case KrpReadError::Archive:
        return {ids::ErrorReadingKrp};
    case KrpReadError::CountMismatch:
        return {ids::KrpFileError, ids::SelectionCountMismatch};
    case KrpReadError::TooMany:
        return {ids::ErrorReadingKrp, ids::KrpCountTooLarge};
    case KrpReadError::None:
        break;
    }
    return {};
}

QString DecodeWindows1252(const char* data, std::size_t size)
{
    QString text(qsizetype(size), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = std::uint8_t(data[i]);
        // Only bytes 0x80 to 0x9F go through the table, so byte 0x85 maps to kCp1252High[5]; every
        // other byte becomes the code point of the same value.
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

KrpReadResult ReadKrpProject(const char* data, std::size_t size)
{
    KrpReadResult result;
    ArchiveReader in(data, size);
    // Clears both lists so that a failed result never carries part of them, but keeps any title
    // fields and format mark already read.
    auto fail = [&result](KrpReadError error) {
        result.Error = error;
        result.Project.Selections.clear();
        result.Project.Records.clear();
        return result;
    };

    // Any float is accepted as the mark; FormatMarkRead tells callers it was present even if a
    // later read fails.
    if (!in.Float(result.FormatMark))
        return fail(KrpReadError::Archive);
    result.FormatMarkRead = true;
    if (!ReadTitle(in, result.Project.Title, result.TitleFieldsRead))
        return fail(KrpReadError::Archive);

    // Counts are signed; zero or below is an empty list. Every block consumes bytes or fails, so a
    // huge count in a short file ends at the first block that does not fit.
    std::vector<SelectionRecord> selections;
    std::int32_t count = 0;
    if (!in.Int32(count))
        return fail(KrpReadError::Archive);
    // Refused before anything is reserved or read for the list.
    if (count > KrpMaxCount)
        return fail(KrpReadError::TooMany);
    if (count > 0)
        selections.reserve(in.Backed(count, kMinSelectionBytes));
    for (std::int32_t i = 0; i < count; ++i) {
        SelectionRecord s;
        if (!ReadSelection(in, s))
            return fail(in.TooMany ? KrpReadError::TooMany : KrpReadError::Archive);
        selections.push_back(std::move(s));
    }

    std::vector<InspectionRecord> records;
    if (!in.Int32(count))
        return fail(KrpReadError::Archive);
    if (count > KrpMaxCount)
        return fail(KrpReadError::TooMany);
    if (count > 0)
        records.reserve(in.Backed(count, kMinInspectionBytes));
    for (std::int32_t i = 0; i < count; ++i) {
        InspectionRecord r;
        if (!ReadInspection(in, r))
            return fail(KrpReadError::Archive);
        records.push_back(std::move(r));
    }

    // Selections and inspection records pair one to one, so differing counts reject the whole file
    // even when both lists were read.
    if (selections.size() != records.size())
        return fail(KrpReadError::CountMismatch);
    result.Project.Selections = std::move(selections);
    result.Project.Records = std::move(records);
    // A damaged block that gave no message still gets "unreadable", so ExtrasDamaged() is true;
    // the lists read above are kept either way.
    if (ReadExtensionBlock(in.Position(), in.Left(), result.Project, result.ExtrasProblem) == ExtensionBlockRead::Damaged
        && result.ExtrasProblem.empty())
        result.ExtrasProblem = "unreadable";
    return result;
}

KrpReadResult ReadKrpProject(const QByteArray& bytes)
{
    return ReadKrpProject(bytes.constData(), std::size_t(bytes.size()));
}

FileReadInfo ReadKrpFileBytes(const QString& path, QByteArray& bytes)
{
    // The size limit is handed to ReadRegularFile, so an oversized file is refused before its
    // bytes are read.
    return ReadRegularFile(FsPath(path), bytes, KrpMaxFileSize);
}

QByteArray WriteKrpProject(const ReportProject& project)
{
    QByteArray bytes;
    ArchiveWriter out(bytes);
    // Writes KrpFormatMark whatever mark the project was read with.
    out.Float(KrpFormatMark);

    const TitlePageData& t = project.Title;
    out.String(t.LogoPath);
    out.String(t.Company);
    out.String(t.Author);
    out.Bool(t.HasDate);
    out.Date(t.ReportDate);
    out.String(t.GeneralComments);

    // Each count comes before its list, as the reader expects, and the size is cast to int32
    // without any check.
    out.Int32(std::int32_t(project.Selections.size()));
    for (const SelectionRecord& s : project.Selections) {
        out.String(s.SnapshotPath);
        out.String(s.PhotoPath);
        out.Int32(std::int32_t(s.Strokes.size()));
        for (const PenStroke& p : s.Strokes) {
            out.Int32(p.X1);
            out.Int32(p.Y1);
            out.Int32(p.X2);
            out.Int32(p.Y2);
            out.Int32(p.Width);
            out.Int32(p.Colour);
        }
    }

    out.Int32(std::int32_t(project.Records.size()));
    for (const InspectionRecord& r : project.Records) {
        out.String(r.Name);
        out.String(r.Operator);
        out.String(r.Location);
        out.String(r.Equipment);
        out.String(r.Comment);
        out.String(r.MeasuredLoad);
        out.String(r.RatedLoad);
        out.String(r.LoadPercent);
        out.Int32(r.Priority);
        out.String(r.FaultAction);
        out.Date(r.InspectedDate);
        out.Date(r.RepairedDate);
        out.Date(r.ReinspectedDate);
        out.Bool(r.InspectedHasDate);
        out.Bool(r.RepairedHasDate);
        out.Bool(r.ReinspectedHasDate);
        out.String(r.InspectedInitials);
        out.String(r.RepairedInitials);
        out.String(r.ReinspectedInitials);
        out.Int32(r.FirstCursor);
        out.Int32(r.SecondCursor);
    }
    // The extension block goes after the last record, where ReadKrpProject looks for it in the
    // bytes left over.
    AppendExtensionBlock(bytes, project);
    return bytes;
}

} // namespace orvalen
