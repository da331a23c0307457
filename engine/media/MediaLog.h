#pragma once
// Reports of the media stand-ins that must not flood the log: a missing clip, state or skin is
// asked for every time an effect plays, so each distinct report is written once per process.
#include <string>

namespace engine::media_detail {

// Writes `message` as a warning the first time it is seen; later identical reports are dropped.
void WarnOnce(const std::string& message);
// Tests: forget what was reported, so a report can be expected again.
void ForgetReportsForTests();

}  // namespace engine::media_detail
