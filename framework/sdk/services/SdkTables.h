#pragma once
// The two data tables of the SDK layer: the inactive-player notification texts and the map from
// the system's event ids to attribution tokens. Both are preloaded at start with the game's
// tables and follow the shared table contract (metaData(), Parse/Reload, count(), dataList(),
// GetData(key)).
#include <string>

#include "framework/res/TableBase.h"

namespace vantor {

class TDInactivePushMsg : public TableRow<TDInactivePushMsg> {
public:
    int id() const { return m_Id; }
    int startDays() const { return m_StartDays; }
    int endDays() const { return m_EndDays; }
    const std::string& title() const { return m_Title; }
    const std::string& msg() const { return m_Msg; }
    const std::string& imageUrl() const { return m_ImageUrl; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("StartDays", s.m_StartDays);
        f("EndDays", s.m_EndDays);
        f("Title", s.m_Title);
        f("Msg", s.m_Msg);
        f("ImageUrl", s.m_ImageUrl);
    }

private:
    int m_Id = 0, m_StartDays = 0, m_EndDays = 0;
    std::string m_Title, m_Msg, m_ImageUrl;
};

class TDInactivePushMsgTable : public TableBase<TDInactivePushMsgTable, TDInactivePushMsg, int> {
public:
    static constexpr const char* kFileName = "InactivePushMsg";
    static constexpr const char* kTableClass = "TDInactivePushMsgTable";
    static constexpr const char* kRowClass = "TDInactivePushMsg";
    static int KeyOf(const TDInactivePushMsg& row) { return row.id(); }
};

class TDEventToken : public TableRow<TDEventToken> {
public:
    const std::string& eventID() const { return m_EventID; }
    const std::string& adjustToken() const { return m_AdjustToken; }
    void Reset() {}

    // The file's columns and the members they fill.
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("EventID", s.m_EventID);
        f("AdjustToken", s.m_AdjustToken);
    }

private:
    std::string m_EventID, m_AdjustToken;
};

class TDEventTokenTable : public TableBase<TDEventTokenTable, TDEventToken, std::string> {
public:
    static constexpr const char* kFileName = "eventToken";
    static constexpr const char* kTableClass = "TDEventTokenTable";
    static constexpr const char* kRowClass = "TDEventToken";
    static std::string KeyOf(const TDEventToken& row) { return row.eventID(); }
};

}  // namespace vantor
