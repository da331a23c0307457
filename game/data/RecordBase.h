#pragma once
// The bases of the saved player records: every record of the saved document holds the one
// shared dirty recorder, so a change anywhere marks the whole document for the next save.
// Records bind to the player document's recorder when they are made (the JSON reader's records
// included).
#include "framework/core/serialization/DataClass.h"

namespace gin {

using DataDirtyRecorder = vantor::DataDirtyRecorder;

// The one recorder of the player's saved document.
DataDirtyRecorder* PlayerDataRecorder();

class DataDirtyHandler : public vantor::DataDirtyHandler {
public:
    DataDirtyHandler() : vantor::DataDirtyHandler(PlayerDataRecorder()) {}
};

class IDataClass : public vantor::IDataClass {
public:
    IDataClass() : vantor::IDataClass(PlayerDataRecorder()) {}
};

}  // namespace gin
