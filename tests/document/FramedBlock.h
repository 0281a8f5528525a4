#pragma once
// An extension block framed as a file carries it (magic, little-endian length, JSON), for tests that
// write blocks the program itself would not.
#include "document/ExtensionBlock.h"

#include <QByteArray>
#include <QtEndian>

#include <string>

namespace orvalen::test {

inline QByteArray FramedBlock(const std::string& json)
{
    QByteArray b(kExtensionMagic, 8);
    char length[4];
    qToLittleEndian<quint32>(quint32(json.size()), length);
    b.append(length, 4);
    b.append(json.data(), qsizetype(json.size()));
    return b;
}

} // namespace orvalen::test
