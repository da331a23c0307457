#include "framework/core/threads/ThreadMgr.h"

namespace vantor {

void ThreadMgr::OnSingletonInit() {
    MainThreadHandler::S();  // the per-frame drain of the main queue
    m_MainThread = std::make_unique<MainQueue>(MainThreadHandler::SharedLoop());
    m_WorkThread = std::make_unique<ThreadHandler>("WorkThread");
}

}  // namespace vantor
