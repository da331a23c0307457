#pragma once
// The bases of the saved player records: every record of the saved document holds the one
// shared dirty recorder, so a change anywhere marks the whole document for the next save.
#include <memory>

namespace gin {

// The shared changed-flag of one saved document.
class DataDirtyRecorder {
public:
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    bool GetIsDirty() const { return m_IsDirty; }

private:
    bool m_IsDirty = false;
};

// The one recorder of the player's saved document; every record binds to it when made.
DataDirtyRecorder* PlayerDataRecorder();

class DataDirtyHandler {
public:
    DataDirtyHandler() : m_Recorder(PlayerDataRecorder()) {}
    virtual ~DataDirtyHandler() = default;
    DataDirtyHandler(const DataDirtyHandler&) = default;
    DataDirtyHandler& operator=(const DataDirtyHandler&) = default;

    void SetDirtyRecorder(DataDirtyRecorder* recorder) { m_Recorder = recorder; }
    void SetDataDirty() {
        if (m_Recorder) m_Recorder->SetIsDirty(true);
    }
    bool GetIsDataDirty() const { return m_Recorder && m_Recorder->GetIsDirty(); }
    void ResetDataDirty() {
        if (m_Recorder) m_Recorder->SetIsDirty(false);
    }

protected:
    DataDirtyRecorder* m_Recorder = nullptr;  // not part of the saved content
};

class IDataClass : public DataDirtyHandler {
public:
    // Fills a newly created record with its defaults.
    virtual void InitWithEmptyData() {}
    // Repairs or completes a record after it was loaded or created.
    virtual void OnDataLoadFinish() {}
};

}  // namespace gin
