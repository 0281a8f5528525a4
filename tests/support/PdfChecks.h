#pragma once
// Structural check of every report PDF a test writes: qpdf reads the whole file (cross-reference
// table, objects, streams, attachments) and must find nothing wrong.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

inline void ExpectQpdfClean(const QString& pdf)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(qpdf.waitForFinished(120000)) << "qpdf did not finish on " << pdf.toStdString();
    const QString output = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    // 0: no errors, 2: errors, 3: warnings only (also a fault in a file we write).
    EXPECT_EQ(qpdf.exitCode(), 0) << pdf.toStdString() << ":\n" << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No syntax or stream encoding errors found"))) << output.toStdString();
}
