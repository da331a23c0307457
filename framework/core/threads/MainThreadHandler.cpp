/*
 * Drains the process-wide main-thread loop, actions before tasks, so a task posted by an action
 * runs in the same Update.
 */
#include "framework/core/threads/MainThreadHandler.h"

namespace vantor {

const std::shared_ptr<TaskLoop>& MainThreadHandler::SharedLoop() {
    static auto* loop = new std::shared_ptr<TaskLoop>(std::make_shared<TaskLoop>());  // lives for the whole run
    return *loop;
}

void MainThreadHandler::Update() {
    m_TaskLoop->OnceActionLoop();
    m_TaskLoop->OnceTaskLoop();
}

}  // namespace vantor
