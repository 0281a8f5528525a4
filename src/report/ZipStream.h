#pragma once
// A zip archive written entry by entry onto a device as the entries come (minizip), so a
// document's pictures go out while its later sections are still being made, and nothing but the
// entry in hand is held in memory. The device must be open for writing and seekable: each entry's
// sizes and checksum are filled into its header once its data is written.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace orvalen {

class ZipStream {
public:
    explicit ZipStream(QIODevice& device);
    ~ZipStream(); // an unfinished archive is left as far as it got
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

    // Adds an entry named name (UTF-8), deflated at the fastest level or stored as it is (for
    // data compressed already). False once anything failed.
    bool Add(const QString& name, const QByteArray& bytes, bool compress);
    // Writes the archive's directory; false when it or anything before failed.
    bool Finish();
    // Whether everything so far was written.
    bool Ok() const { return !Failed && !Out.Failed; }

    // What minizip writes through: the device, and whether a write to it has failed.
    struct Output {
        QIODevice* Device = nullptr;
        bool Failed = false;
    };

private:
    Output Out;
    void* Zip = nullptr; // minizip's zipFile
    bool Failed = false;
};

} // namespace orvalen
