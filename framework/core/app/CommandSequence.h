#pragma once
// Commands: units of work that may finish later than they start (an animation, a wait, a
// dialog). A CommandSequence chains them so that each starts when its predecessor has finished;
// Join makes several run side by side (a CommandGroup) and the chain goes on once all of them
// have finished. A sequence is itself a command and can be nested in another.
//
// A command that finishes inside its own Start lets the chain go on at once, inside that call.
// The sequence owns the commands appended to it; a command must not finish after its sequence
// has been destroyed.
#include <functional>
#include <memory>
#include <vector>

namespace vantor {

class CommandNode {
public:
    // Told when a command has finished, with that command.
    using CommandNodeEvent = std::function<void(CommandNode& finished)>;

    virtual ~CommandNode() = default;

    void SetCommandNodeEventListener(CommandNodeEvent listener) { m_OnCommandComplate = std::move(listener); }
    const std::shared_ptr<CommandNode>& nextCommand() const { return m_NextCommand; }
    void setNextCommand(std::shared_ptr<CommandNode> next) { m_NextCommand = std::move(next); }

    // Starts the work; does nothing by default. Overrides call FinishCommand when done.
    virtual void Start() {}

protected:
    // Tells the listener, when one is set, that this command has finished.
    virtual void FinishCommand();

private:
    CommandNodeEvent m_OnCommandComplate;
    std::shared_ptr<CommandNode> m_NextCommand;
};

// Commands that run side by side; the group finishes when every one of them has finished.
// A group can be started again; each start resets the count.
class CommandGroup : public CommandNode {
public:
    void Add(std::shared_ptr<CommandNode> command);
    // An empty group finishes at once.
    void Start() override;

private:
    void OnChildComplete(CommandNode& finished);

    std::vector<std::shared_ptr<CommandNode>> m_GuideCommandList;
    int m_ComplateCommandCount = 0;  // commands not yet finished in the current run
};

class CommandSequence : public CommandNode {
public:
    // Chains command after the current element.
    CommandSequence& Append(std::shared_ptr<CommandNode> command);
    // Runs command side by side with the current element (turning it into a group if needed).
    CommandSequence& Join(std::shared_ptr<CommandNode> command);
    // Runs the chain; an empty sequence finishes at once.
    void Start() override;

private:
    void OnStep(CommandNode& finished);
    CommandNodeEvent StepHandler() {
        return [this](CommandNode& finished) { OnStep(finished); };
    }

    std::shared_ptr<CommandNode> m_FirstCommand;
    std::shared_ptr<CommandNode> m_CurrentCommand;  // last element appended (command or group)
    std::shared_ptr<CommandNode> m_PreCommand;      // element appended before the current one
    std::shared_ptr<CommandNode> m_RuntimeCurrentNode;
};

}  // namespace vantor
