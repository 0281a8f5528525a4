#pragma once
// `krptool dump` then `krptool pack` must give a project file back byte for byte.
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

namespace orvalen::test {

// The project, turned into the dump's JSON and packed again, writes exactly these bytes.
inline ::testing::AssertionResult PacksToTheSameBytes(const ReportProject& project, const QByteArray& bytes)
{
    ReportProject packed;
    std::string error;
    if (!ProjectFromJson(ProjectToJson(project), packed, error))
        return ::testing::AssertionFailure() << "the dump does not read back: " << error;
    if (WriteKrpProject(packed) != bytes)
        return ::testing::AssertionFailure() << "the packed file differs from the original";
    return ::testing::AssertionSuccess();
}

} // namespace orvalen::test
