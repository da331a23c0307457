#pragma once
// The tests' temporary folder (support/TempFolder.h) under the framework tests' name.
#include "support/TempFolder.h"

namespace vantor::test {
using TempDir = testsupport::TempFolder;
}  // namespace vantor::test
