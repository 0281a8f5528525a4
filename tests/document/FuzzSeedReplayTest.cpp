// Replays the KRP fuzz target's seed corpus through the same check the fuzzer runs.
#include "../../tools/fuzz/KrpFuzzCheck.h"

#include <gtest/gtest.h>

TEST(KrpFuzzSeeds, EverySeedPassesTheFuzzCheck)
{
    const std::vector<QByteArray> seeds = orvalen::fuzz::MakeKrpSeeds();
    ASSERT_GE(seeds.size(), 8u);
    int accepted = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const QByteArray& s = seeds[i];
        EXPECT_EQ(orvalen::fuzz::CheckKrpInput(reinterpret_cast<const std::uint8_t*>(s.constData()), std::size_t(s.size())), "")
            << "seed " << i;
        accepted += orvalen::ReadKrpProject(s).Ok() ? 1 : 0;
    }
    // The corpus must hold files that read, or the round trips are never exercised.
    EXPECT_GE(accepted, 4);
}
