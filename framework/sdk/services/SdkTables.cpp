/*
 * Maps each table's column names to field numbers and fills a row one field at a time from a data
 * stream. The numbers in GetFieldHeadIndex and the cases in ReadField must agree: "Title" is 3 in
 * the map, and case 3 stores m_Title.
 */
#include "framework/sdk/services/SdkTables.h"

namespace vantor {

const FieldHeadIndex& TDInactivePushMsg::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"Id", 0}, {"StartDays", 1}, {"EndDays", 2}, {"Title", 3}, {"Msg", 4}, {"ImageUrl", 5}};
    return map;
}

void TDInactivePushMsg::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_Id = r.ReadInt(); break;
        case 1: m_StartDays = r.ReadInt(); break;
        case 2: m_EndDays = r.ReadInt(); break;
        case 3: m_Title = r.ReadString(); break;
        case 4: m_Msg = r.ReadString(); break;
        case 5: m_ImageUrl = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

const FieldHeadIndex& TDEventToken::GetFieldHeadIndex() {
    static const FieldHeadIndex map{{"EventID", 0}, {"AdjustToken", 1}};
    return map;
}

// Both columns are text, and the event id is also the key of TDEventTokenTable.
void TDEventToken::ReadField(DataStreamReader& r, int field) {
    switch (field) {
        case 0: m_EventID = r.ReadString(); break;
        case 1: m_AdjustToken = r.ReadString(); break;
        default: r.SkipField(); break;
    }
}

}  // namespace vantor
