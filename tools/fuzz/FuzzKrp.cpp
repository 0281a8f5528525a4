// libFuzzer target for project files: the reader must survive any bytes, and whatever it accepts
// must survive write -> read and dump -> pack -> read unchanged. The same input is also fed to the
// JSON reader of krptool pack.
//
// Seeds are made by code: with ORVALEN_FUZZ_SEED_DIR set, the seeds are written into that folder
// before fuzzing starts, e.g.  ORVALEN_FUZZ_SEED_DIR=corpus ./FuzzKrp corpus
#include "KrpFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QByteArray dir = qgetenv("ORVALEN_FUZZ_SEED_DIR");
    if (dir.isEmpty())
        return 0;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    int n = 0;
    for (const QByteArray& seed : orvalen::fuzz::MakeKrpSeeds()) {
        QFile file(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("seed-%1").arg(n++)));
        if (file.open(QIODevice::WriteOnly))
            file.write(seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = orvalen::fuzz::CheckKrpInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "FuzzKrp: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
