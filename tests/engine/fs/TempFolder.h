#pragma once
// The tests' temporary folder (support/TempFolder.h) under the engine tests' name.
#include "support/TempFolder.h"

namespace enginetest {
using TempFolder = testsupport::TempFolder;
}  // namespace enginetest
