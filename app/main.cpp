#include "engine/platform/PlatformLog.h"

int main() {
    engine::PlatformLog::Info("Gin Rummy: start-up");
    return 0;
}
