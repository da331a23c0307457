#pragma once
// Staged processes that may take several frames.
//
// An ExecuteNode is one step: it begins (OnBegin), is ticked once per frame (OnExecute) until it
// sets its finish flag, and ends (OnEnd). ExecuteNodeContainer runs its nodes one after another,
// reports the overall progress between 0 and 1 and passes each node's tip text on; the
// application's start-up chain is such a process.
//
// Tick order: every node gets at least one OnExecute, even when it finished in OnBegin; the
// next node begins in the tick in which its predecessor finished, and gets its first OnExecute
// in the following tick.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Run.h"

namespace vantor {

class ExecuteNode {
public:
    virtual ~ExecuteNode() = default;

    // The step's own progress, 0 to 1 by convention.
    virtual float progress() const { return m_Progress; }
    virtual void set_progress(float p) { m_Progress = p; }
    // The text describing the step.
    virtual const std::string& tips() const { return m_Tips; }
    virtual void set_tips(std::string t) { m_Tips = std::move(t); }

    bool isFinish() const { return m_IsFinish; }

    virtual void OnBegin() {}
    virtual void OnExecute() {}
    virtual void OnEnd() {}

protected:
    // Only the node itself declares that it is done.
    void set_isFinish(bool f) { m_IsFinish = f; }

    std::string m_Tips = "Default";
    float m_Progress = 0;
    bool m_IsFinish = false;
};

class ExecuteNodeContainer {
public:
    // Listeners chain themselves on and off these directly.
    Run<float> On_ExecuteScheduleEvent;      // total progress after every tick
    Run<std::string> On_ExecuteTipsEvent;    // tips of each node as it begins
    Run<> On_ExecuteContainerBeginEvent;     // once, when the first node has begun
    Run<> On_ExecuteContainerEndEvent;       // once, when the list is exhausted; then cleared

    // Appends a step (an empty pointer is ignored); nodes appended while the container runs are
    // reached in turn. The container shares ownership so that a caller may keep its own handle
    // on a node. Nodes stay alive as long as the container.
    void Append(std::shared_ptr<ExecuteNode> item);
    // Moves to the first node (requires at least one Append; without nodes it ends at once).
    void Start();
    // One tick; nothing when there is no current node.
    void Update();

    ExecuteNode* currentNode() const { return m_CurrentNode; }
    float totalSchedule() const { return m_TotalSchedule; }

private:
    void MoveToNext();

    std::vector<std::shared_ptr<ExecuteNode>> m_NodeList;
    int m_CurrentIndex = -1;
    ExecuteNode* m_CurrentNode = nullptr;
    float m_TotalSchedule = 0;
};

}  // namespace vantor
