/*
 * Each record sits behind its own unique_ptr, so erasing from or growing the vector moves only
 * pointers and the records keep their addresses. An index out of range makes a get return null and
 * a remove do nothing; Values and Assign exchange deep copies of the whole list.
 */
#include "document/InspectionRecordList.h"

namespace orvalen {

InspectionRecord* InspectionRecordList::GetInspectionRecord(int index)
{
    if (index < 0 || index >= GetInspectionRecordCount())
        return nullptr;
    return Records[std::size_t(index)].get();
}

const InspectionRecord* InspectionRecordList::GetInspectionRecord(int index) const
{
    // Reuses the non-const lookup, which only reads and changes nothing.
    return const_cast<InspectionRecordList*>(this)->GetInspectionRecord(index);
}

void InspectionRecordList::AppendInspectionRecord(std::unique_ptr<InspectionRecord> record)
{
    if (record)
        Records.push_back(std::move(record));
}

void InspectionRecordList::RemoveInspectionRecord(int index)
{
    if (index < 0 || index >= GetInspectionRecordCount())
        return;
    Records.erase(Records.begin() + index);
}

void InspectionRecordList::RemoveAllInspectionRecords()
{
    Records.clear();
}

std::vector<InspectionRecord> InspectionRecordList::Values() const
{
    std::vector<InspectionRecord> values;
    values.reserve(Records.size());
    for (const auto& record : Records)
        values.push_back(*record);
    return values;
}

void InspectionRecordList::Assign(const std::vector<InspectionRecord>& records)
{
    // Every earlier record is destroyed first, so a pointer kept from GetInspectionRecord no
    // longer points at a record after this.
    RemoveAllInspectionRecords();
    Records.reserve(records.size());
    for (const InspectionRecord& record : records)
        Records.push_back(std::make_unique<InspectionRecord>(record));
}

} // namespace orvalen
