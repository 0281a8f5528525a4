// The records of a new inspection and the list the details page keeps them in.
#include "document/InspectionRecordList.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Builds an owned record that carries only a name, so Names can tell records apart.
std::unique_ptr<InspectionRecord> Named(const char* name)
{
    auto r = std::make_unique<InspectionRecord>();
    r->Name = QString::fromLatin1(name);
    return r;
}

QStringList Names(const InspectionRecordList& list)
{
    QStringList names;
    for (int i = 0; i < list.GetInspectionRecordCount(); ++i)
        names << list.GetInspectionRecord(i)->Name;
    return names;
}

} // namespace

// A new record stores zero dates marked Valid, so only the three HasDate flags say that no date is
// set. Both cursors start at -1.
TEST(InspectionRecord, NewInspectionHasNoPriorityNoCursorChoiceAndNoDates)
{
    const InspectionRecord r;
    EXPECT_EQ(r.Priority, 0);
    EXPECT_EQ(r.FirstCursor, -1);
    EXPECT_EQ(r.SecondCursor, -1);
    for (const OleDateTime& d : {r.InspectedDate, r.RepairedDate, r.ReinspectedDate})
        EXPECT_EQ(d, (OleDateTime{0.0, OleDateTime::Valid}));
    EXPECT_FALSE(r.InspectedHasDate || r.RepairedHasDate || r.ReinspectedHasDate);
    EXPECT_TRUE(r.Name.isEmpty() && r.Comment.isEmpty() && r.ReinspectedInitials.isEmpty());
}

TEST(InspectionRecordList, AppendGetAndRemoveKeepOrderAndIgnoreBadIndices)
{
    InspectionRecordList list;
    EXPECT_EQ(list.GetInspectionRecordCount(), 0);
    EXPECT_EQ(list.GetInspectionRecord(0), nullptr);

    list.AppendInspectionRecord(Named("a"));
    // Appending a null pointer is ignored: the names below run a, b, c with nothing in between.
    list.AppendInspectionRecord(nullptr);
    list.AppendInspectionRecord(Named("b"));
    list.AppendInspectionRecord(Named("c"));
    EXPECT_EQ(Names(list), (QStringList{"a", "b", "c"}));

    // The pointer is kept to check that removing another record leaves this one at the same
    // address.
    InspectionRecord* c = list.GetInspectionRecord(2);
    for (int bad : {-1, 3, 100})
        EXPECT_EQ(list.GetInspectionRecord(bad), nullptr) << bad;
    // Indices outside 0 to count - 1 remove nothing, as the unchanged count of 3 shows.
    list.RemoveInspectionRecord(-1);
    list.RemoveInspectionRecord(3);
    EXPECT_EQ(list.GetInspectionRecordCount(), 3);

    list.RemoveInspectionRecord(1);
    EXPECT_EQ(Names(list), (QStringList{"a", "c"}));
    EXPECT_EQ(list.GetInspectionRecord(1), c); // records do not move when others go

    list.RemoveAllInspectionRecords();
    EXPECT_EQ(list.GetInspectionRecordCount(), 0);
}

TEST(InspectionRecordList, AssignReplacesTheRecordsAndValuesReadsThemAsTheyAreNow)
{
    InspectionRecordList list;
    list.AppendInspectionRecord(Named("old"));
    InspectionRecord x, y;
    x.Name = "x";
    y.Priority = 5;
    // Assign drops the record "old" and holds copies of x and y in their given order.
    list.Assign({x, y});
    EXPECT_EQ(list.Values(), (std::vector<InspectionRecord>{x, y}));

    // An edit through the list shows in the next Values; an edit of a taken copy does not.
    list.GetInspectionRecord(0)->Name = "changed";
    // Values returns copies. It shows the edit made through the list's pointer, while editing the
    // copy leaves the list's Priority at 5.
    std::vector<InspectionRecord> taken = list.Values();
    EXPECT_EQ(taken[0].Name, QStringLiteral("changed"));
    taken[1].Priority = 1;
    EXPECT_EQ(list.GetInspectionRecord(1)->Priority, 5);
}
